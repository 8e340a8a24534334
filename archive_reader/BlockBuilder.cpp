/*
 * Turns the lines of a field into paragraphs, pictures, sounds and handouts. Start sets the list
 * to fill; Line splits a line at handout tags and gives the pieces to Segment, which gathers them
 * in paragraph_. When a paragraph ends, AppendParagraph cuts it at its media tags. current_
 * differs from top_ just while a handout is open. Finish must come before the next Start, which
 * would drop the text still gathered.
 */
#include "BlockBuilder.h"

#include <algorithm>
#include <cstring>

#include "ArchiveLabels.h"
#include "CharacterReferences.h"
#include "LineMark.h"

namespace korvimo {

namespace {

constexpr std::size_t IndentWidth = 2;
constexpr std::size_t TabWidth = 2;
// Keeps a year from passing for an item: "2004. " flows on, while "100. " starts a paragraph.
constexpr std::size_t MostItemDigits = 3;
constexpr std::string_view SentenceMarks = ".,;:!?";

bool Indented(std::string_view line) {
    std::size_t width = 0;
    for (const char c : line) {
        if (c == ' ')
            width += 1;
        else if (c == '\t')
            width += TabWidth;
        else
            break;
    }
    return width >= IndentWidth;
}

// "1. ", "12) " or such at the start of a trimmed line, or alone on it.
bool NumberedItem(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits > MostItemDigits || digits == text.size()) return false;
    if (text[digits] != '.' && text[digits] != ')') return false;
    // "12) text" and a lone "12." are items; "3.14" is not, as a digit follows the dot.
    return digits + 1 == text.size() || IsBlank(text[digits + 1]);
}

struct Tag {
    std::size_t at = std::string_view::npos;
    std::size_t size = 0;
};

// The earliest of the tags in text, if any.
template <std::size_t N>
Tag FindTag(std::string_view text, const std::string_view (&tags)[N]) {
    Tag found;
    for (const std::string_view tag : tags) {
        const std::size_t at = text.find(tag);
        // A miss is npos, which is never less than found.at, so only real hits replace it.
        if (at < found.at) found = {.at = at, .size = tag.size()};
    }
    return found;
}

// Each tag starts with "<" or with the first byte of "‹", so most lines are
// passed over with one search.
bool MayHoldTag(std::string_view line) {
    return std::memchr(line.data(), '<', line.size()) || std::memchr(line.data(), '\xE2', line.size());
}

void AppendText(std::string_view text, Blocks& out) {
    text = Trimmed(text);
    // Decoded last, after media tags are cut out, so "&#40;pic: 1.jpg)" stays text.
    if (!text.empty()) out.push_back({.kind = Block::Kind::Paragraph, .text = DecodeCharacterReferences(text)});
}

}  // namespace

// "A (pic: 1.jpg), B" gives the paragraph "A,", the picture "1.jpg" and the paragraph "B".
void AppendParagraph(std::string_view text, Blocks& out) {
    std::size_t from = 0;  // where the text not yet given out starts
    std::size_t search = 0;
    while (true) {
        const std::size_t open = text.find('(', search);
        if (open == std::string_view::npos) break;
        search = open + 1;
        const auto tag = std::find_if(std::begin(MediaTags), std::end(MediaTags),
                                      [&](const MediaTag& t) { return text.substr(open).starts_with(t.opening); });
        if (tag == std::end(MediaTags)) continue;
        const std::size_t nameStart = open + tag->opening.size();
        const std::size_t close = text.find(')', nameStart);
        // With no ")" left, no later tag can close either, so the rest is text.
        if (close == std::string_view::npos) break;
        const std::string_view name = Trimmed(text.substr(nameStart, close - nameStart));
        // from stays put, so "(pic: )" remains in the text around it.
        if (name.empty()) continue;
        // Marks right after the tag end the sentence before it: "see (pic: 1.jpg)." is "see." and
        // the picture, not a paragraph of "." after it. With no text before, they go.
        const std::size_t marksEnd = std::min(text.find_first_not_of(SentenceMarks, close + 1), text.size());
        const std::string_view before = Trimmed(text.substr(from, open - from));
        if (!before.empty()) AppendText(std::string(before).append(text.substr(close + 1, marksEnd - close - 1)), out);
        out.push_back({.kind = tag->kind, .text = std::string(name)});
        from = search = marksEnd;
    }
    AppendText(text.substr(from), out);
}

// Only the address is kept, so the list must not move before Finish. ArchiveParser therefore ends
// a question before it adds another to the vector.
void BlockBuilder::Start(Blocks& out) {
    top_ = current_ = &out;
    paragraph_.clear();
}

// A second call in a row does nothing: paragraph_ is empty and both pointers are null. StartField
// relies on this.
void BlockBuilder::Finish() {
    EndParagraph();
    if (current_ != top_) CloseHandout();
    top_ = current_ = nullptr;
}

void BlockBuilder::Line(std::string_view line, bool atLineStart) {
    if (!MayHoldTag(line)) {
        Segment(line, atLineStart);
        return;
    }
    while (true) {
        const bool inHandout = current_ != top_;
        // Only the tag that can come next is looked for, so handouts do not nest and a stray tag
        // stays text.
        const Tag tag = inHandout ? FindTag(line, HandoutCloseTags) : FindTag(line, HandoutOpenTags);
        if (tag.at == std::string_view::npos) break;
        Segment(line.substr(0, tag.at), atLineStart);
        if (inHandout)
            CloseHandout();
        else
            OpenHandout();
        line.remove_prefix(tag.at + tag.size);
        atLineStart = false;
    }
    Segment(line, atLineStart);
}

void BlockBuilder::Segment(std::string_view text, bool atLineStart) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty()) {
        EndParagraph();
        return;
    }
    if (atLineStart && (Indented(text) || NumberedItem(trimmed))) EndParagraph();
    if (!paragraph_.empty()) paragraph_ += ' ';
    // Joining lines with one blank also makes a media tag wrapped over two lines whole before it
    // is searched for.
    paragraph_ += trimmed;
}

void BlockBuilder::EndParagraph() {
    if (paragraph_.empty()) return;
    AppendParagraph(paragraph_, *current_);
    paragraph_.clear();
}

void BlockBuilder::OpenHandout() {
    EndParagraph();
    top_->push_back({.kind = Block::Kind::Handout});
    // Stays valid while the handout is open, because new blocks then go to current_ and top_ does
    // not grow.
    current_ = &top_->back().handout;
}

void BlockBuilder::CloseHandout() {
    // Must come before the test for emptiness, since the last paragraph may be the handout's only
    // content.
    EndParagraph();
    // A handout with nothing in it says nothing.
    if (current_->empty()) top_->pop_back();
    current_ = top_;
}

}  // namespace korvimo
