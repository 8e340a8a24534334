/*
 * Reads an archive in separate passes, each over the whole result of the one before: bytes to
 * UTF-8 text, text to lines, lines to the question field or heading they belong to, and only then
 * those lines to blocks. Reading holds the state between lines: whether a question is open,
 * whether its field has an open handout, and which heading takes lines otherwise. Its Line must
 * see all lines in order before Finish fills the pack, because a later line can still add to a
 * field or heading.
 */
#include "ReferenceArchiveRead.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ArchiveLabels.h"
#include "CharacterReferences.h"
#include "CodePointDecoder.h"
#include "EncodingDetector.h"
#include "MemoryByteSource.h"
#include "Utf8Encoder.h"

namespace korvimo::testing {

namespace {

using Lines = std::vector<std::string>;

std::string Trim(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string Join(const Lines& lines, const std::string& glue) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? glue : "") + lines[i];
    return out;
}

// The piece after the last line break counts as a line even when empty: "a\n" gives "a" and "",
// and an empty text gives one empty line.
Lines Split(const std::string& text) {
    Lines lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

// --- paragraphs and blocks

void AddText(const std::string& text, Blocks& out) {
    // Trimming comes before decoding, so blanks that decoding yields are not trimmed away.
    if (!Trim(text).empty())
        out.push_back({.kind = Block::Kind::Paragraph, .text = DecodeCharacterReferences(Trim(text))});
}

// Splits at each "(pic: NAME)" and "(aud: NAME)" with a name that is not
// blank, trying every "(" in turn.
void AddParagraph(const std::string& paragraph, Blocks& out) {
    // from is where the text not yet put out begins. It moves only past a complete tag, so a tag
    // with a blank name stays in the text.
    std::size_t from = 0;
    const std::size_t lastClose = paragraph.rfind(')');
    // Stopping before the last ")" means the search for a closing one below finds it.
    for (std::size_t at = 0; lastClose != std::string::npos && at < lastClose; ++at) {
        for (const auto& [opening, kind] : MediaTags) {
            if (at < from || paragraph.compare(at, opening.size(), opening) != 0) continue;
            const std::size_t close = paragraph.find(')', at);
            const std::string name = Trim(paragraph.substr(at + opening.size(), close - at - opening.size()));
            if (name.empty()) continue;
            // The marks after the tag go to the text before it, and with no text before, nowhere.
            const std::size_t marksEnd = std::min(paragraph.find_first_not_of(".,;:!?", close + 1), paragraph.size());
            // For "See (pic: a.jpg), now" the text before is "See" and the marks are ",": out come
            // the paragraph "See,", the tag's block "a.jpg" and, from the rest, "now".
            const std::string before = Trim(paragraph.substr(from, at - from));
            if (!before.empty()) AddText(before + paragraph.substr(close + 1, marksEnd - close - 1), out);
            out.push_back({.kind = kind, .text = name});
            from = marksEnd;
        }
    }
    AddText(paragraph.substr(from), out);
}

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool StartsParagraph(const std::string& line) {
    std::size_t width = 0;
    // A tab counts as two, so one tab or two spaces begin a paragraph and a single space does not.
    for (std::size_t i = 0; i < line.size() && (line[i] == ' ' || line[i] == '\t'); ++i)
        width += line[i] == ' ' ? 1 : 2;
    if (width >= 2) return true;
    // A numbered item: up to three digits, "." or ")", then a blank or nothing.
    const std::string text = Trim(line);
    const std::size_t mark = text.find_first_of(".)");
    // "12. Text" passes with its mark at 2; "1234. Text" fails with the mark at 4, and "3.5 kg"
    // fails because a digit follows the mark.
    if (mark == std::string::npos || mark > 3 || !IsDigits(text.substr(0, mark))) return false;
    return mark + 1 == text.size() || text[mark + 1] == ' ' || text[mark + 1] == '\t';
}

// A stretch of a field's text outside or inside a handout. Its first line
// begins where the label or a tag ended, so it is no line start.
Blocks Paragraphs(const std::string& text) {
    Blocks blocks;
    std::string paragraph;
    const Lines lines = Split(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        // An empty line ends the paragraph and adds nothing itself; a line that starts a paragraph
        // ends the one before and then opens its own. Other lines are joined on with one space.
        // Repeated empty lines are harmless, as an empty paragraph yields no block.
        if (line.empty() || (i > 0 && StartsParagraph(lines[i]))) {
            AddParagraph(paragraph, blocks);
            paragraph.clear();
        }
        if (!line.empty()) paragraph += (paragraph.empty() ? "" : " ") + line;
    }
    AddParagraph(paragraph, blocks);
    return blocks;
}

// The earliest of tags in text from from on: where it is and how long.
std::pair<std::size_t, std::size_t> Earliest(const std::string& text, std::size_t from,
                                             const std::string_view (&tags)[2]) {
    // A tag that is not found gives npos, which is never less than best, so with neither tag
    // present the result stays npos and 0. At the same place the tag listed first wins.
    std::pair<std::size_t, std::size_t> best{std::string::npos, 0};
    for (const std::string_view tag : tags) {
        const std::size_t at = text.find(tag, from);
        if (at < best.first) best = {at, tag.size()};
    }
    return best;
}

Blocks FieldBlocks(const Lines& lines) {
    const std::string text = Join(lines, "\n");
    Blocks blocks;
    std::size_t from = 0;
    bool inHandout = false;
    while (true) {
        const auto [at, size] = Earliest(text, from, inHandout ? HandoutCloseTags : HandoutOpenTags);
        const Blocks part = Paragraphs(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        // The tags themselves are cut out. A handout with no blocks in it is dropped, and one that
        // is never closed takes the rest of the field.
        if (!inHandout)
            blocks.insert(blocks.end(), part.begin(), part.end());
        else if (!part.empty())
            blocks.push_back({.kind = Block::Kind::Handout, .handout = part});
        if (at == std::string::npos) break;
        from = at + size;
        inHandout = !inHandout;
    }
    return blocks;
}

// --- lines

// Whether a handout is open after a line of a field, given whether one was
// open before it.
bool HandoutOpenAfter(bool open, const std::string& line) {
    // Switches at each tag as FieldBlocks does, but one line at a time, since Line has to know the
    // state before the field's text is complete.
    for (std::size_t from = 0;;) {
        const auto [at, size] = Earliest(line, from, open ? HandoutCloseTags : HandoutOpenTags);
        if (at == std::string::npos) return open;
        from = at + size;
        open = !open;
    }
}

// What a line starts with. A question heading leaves field and heading null; a line with some
// other text before its colon has both null too, though rest is filled, so rest alone says nothing
// about a label.
struct Label {
    bool question = false;
    std::string number;
    const FieldLabel* field = nullptr;
    const HeadingLabel* heading = nullptr;
    std::string rest;
};

Label LabelOf(const std::string& line) {
    Label label;
    const std::string text = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
    const std::string word(QuestionWord);
    if (text.starts_with(word)) {
        // "Вопрос", blanks, digits, then ":" or ".".
        const std::size_t digits = text.find_first_not_of(" \t", word.size());
        const std::size_t mark = text.find_first_of(":.", word.size());
        // At least one blank must follow the word, and only digits may stand before the mark:
        // "Вопрос 12. Text" gives number "12" and rest " Text", while "Вопрос 12 . Text" is no
        // question heading.
        if (digits > word.size() && mark != std::string::npos && digits < mark &&
            IsDigits(text.substr(digits, mark - digits))) {
            label.question = true;
            label.number = text.substr(digits, mark - digits);
            label.rest = text.substr(mark + 1);
            return label;
        }
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return label;
    const std::string before = text.substr(0, colon);
    label.rest = text.substr(colon + 1);
    // A field's label stands at the very start of its line.
    for (const FieldLabel& f : FieldLabels)
        if (before == f.word && text.size() == line.size()) label.field = &f;
    // A heading's label, unlike a field's, may be indented, as text has lost its leading blanks.
    for (const HeadingLabel& h : HeadingLabels)
        if (before == h.word) label.heading = &h;
    return label;
}

// The fields stay in the order of their labels, and one may occur more than once.
struct QuestionLines {
    std::string number;
    int tour = ArchiveQuestion::NoTour;
    std::vector<std::pair<Field, Lines>> fields{};
};

// headingLines has to start with one row, the pack's, and each tour adds a row after it. So tour 0
// is row 1, and the number of tours is the size less one.
struct Reading {
    ArchivePack& pack;
    std::vector<QuestionLines> questions{};
    bool inQuestion = false;
    // Between questions: which scope and heading the lines go to; -1 the pack.
    int scope = -1;
    Heading heading = Heading::Info;
    std::vector<std::vector<Lines>> headingLines;  // [scope + 1][heading]

    Lines& HeadingLines() {
        return headingLines[static_cast<std::size_t>(scope + 1)][static_cast<std::size_t>(heading)];
    }

    void StartHeading(Heading h, int inScope, const std::string& rest) {
        inQuestion = false;
        scope = inScope;
        heading = h;
        HeadingLines().push_back(rest);
    }

    // Whether the field's lines so far left a handout open.
    bool inHandout = false;

    void Line(const std::string& line) {
        Label label = LabelOf(line);
        // In a handout only a question heading counts.
        if (inQuestion && inHandout && !label.question) label = {};
        const int tours = static_cast<int>(headingLines.size()) - 1;
        if (label.question) {
            // A question belongs to the latest tour, with -1 before the first. It gets its Text
            // field at once, so a line without a label has a field to go to.
            questions.push_back({.number = label.number, .tour = tours - 1});
            questions.back().fields.push_back({Field::Text, {label.rest}});
            inQuestion = true;
            inHandout = HandoutOpenAfter(false, label.rest);
        } else if (label.field && inQuestion) {
            questions.back().fields.push_back({label.field->field, {label.rest}});
            inHandout = HandoutOpenAfter(false, label.rest);
        } else if (label.field && label.field->field == Field::Author) {
            // Outside a question the author label is a heading, of the latest tour or, before any
            // tour, of the pack.
            StartHeading(Heading::Author, tours - 1, label.rest);
        } else if (label.heading && (!inQuestion || Trim(label.rest).empty())) {
            // In a question such a label counts only with nothing after its colon; otherwise the
            // line is the question's text. The new row must come before last is worked out: with
            // the first tour the size becomes 2 and last 0. A title that starts no tour goes to
            // the pack even after tours have begun.
            if (label.heading->startsTour) headingLines.emplace_back(HeadingCount);
            const int last = static_cast<int>(headingLines.size()) - 2;
            const bool packTitle = label.heading->heading == Heading::Title && !label.heading->startsTour;
            StartHeading(label.heading->heading, packTitle ? -1 : last, label.rest);
        } else if (inQuestion) {
            questions.back().fields.back().second.push_back(line);
            inHandout = HandoutOpenAfter(inHandout, line);
        } else {
            HeadingLines().push_back(line);
        }
    }

    // Row 0 becomes the pack's headings and the others its tours, in order. A heading given
    // several times has all its lines joined, without the blank ones.
    void Finish() {
        for (std::size_t s = 0; s < headingLines.size(); ++s) {
            Headings headings;
            for (std::size_t h = 0; h < HeadingCount; ++h) {
                Lines kept;
                for (const std::string& line : headingLines[s][h])
                    if (!Trim(line).empty()) kept.push_back(DecodeCharacterReferences(Trim(line)));
                headings.values[h] = Join(kept, "\n");
            }
            if (s == 0)
                pack.headings = headings;
            else
                pack.tours.push_back({.headings = headings});
        }
        for (const QuestionLines& lines : questions) {
            ArchiveQuestion question{.number = lines.number, .tour = lines.tour};
            for (const auto& [field, fieldLines] : lines.fields) {
                const Blocks blocks = FieldBlocks(fieldLines);
                // Each label's lines are made into blocks on their own and a repeated field's are
                // added on, so no paragraph or handout runs across a label.
                question[field].insert(question[field].end(), blocks.begin(), blocks.end());
            }
            pack.questions.push_back(question);
        }
    }
};

// In text mode, as the file's text is read: CRs dropped, a Ctrl-Z ending it.
std::string DecodedText(std::string_view bytes, const DetectedEncoding& detected, bool textMode) {
    // remove_prefix must not be given more than there is.
    bytes.remove_prefix(std::min(detected.byteOrderMarkSize, bytes.size()));
    const CodePointDecoder decoder(detected.encoding);
    std::string text;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        char32_t cp = 0;
        p += decoder.Decode(p, end, true, cp);
        // Tested on the decoded character, so a 0x1A byte that is only part of a longer one does
        // not end the text.
        if (textMode && cp == U'\x1A') break;
        if (!textMode || cp != U'\r') AppendUtf8(text, cp);
    }
    return text;
}

}  // namespace

ArchivePack ReferenceArchiveRead(std::string_view fileBytes, std::string_view fileName) {
    ArchivePack pack;
    MemoryByteSource source(fileBytes);
    const DetectedEncoding detected = EncodingDetector::Detect(source);
    pack.encoding = detected.encoding;
    std::string name(fileName);
    // Both separators count on every platform: "packs\a.txt" and "packs/a.txt" each give "a.txt".
    if (name.find_last_of("/\\") != std::string::npos) name = name.substr(name.find_last_of("/\\") + 1);
    pack.file = DecodedText(name, {.encoding = TextEncoding::Utf8}, false);

    Reading reading{.pack = pack, .headingLines = {std::vector<Lines>(HeadingCount)}};
    const std::string text = DecodedText(fileBytes, detected, true);
    if (!text.empty()) {
        Lines lines = Split(text);
        // A final line break ends the last line and does not begin another, so the empty piece
        // from Split goes.
        if (text.back() == '\n') lines.pop_back();
        for (const std::string& line : lines) reading.Line(line);
    }
    reading.Finish();
    // This has to follow Finish, which sets the pack's headings as a whole. "a.b.txt" gives the
    // title "a.b", and ".txt" keeps its full name.
    if (pack.headings[Heading::Title].empty()) {
        const std::size_t dot = pack.file.rfind('.');
        pack.headings[Heading::Title] = dot == std::string::npos || dot == 0 ? pack.file : pack.file.substr(0, dot);
    }
    return pack;
}

}  // namespace korvimo::testing
