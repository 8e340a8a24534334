/*
 * Tells by its beginning whether a line is a question heading, a labelled field or heading, or
 * plain text. LineMark::Of skips the blanks, drops most prose by its first byte, tries
 * QuestionHeading, and then looks up the text before the colon in the two label tables. The number
 * and the rest are views into the line and last only as long as its characters do.
 */
#include "LineMark.h"

namespace korvimo {

namespace {

// The longest label, "Комментарий", is 22 bytes of UTF-8.
constexpr std::size_t LongestWord = 22;
// Every Cyrillic capital in UTF-8 starts with this byte; "URL" is the only
// Latin label.
constexpr char CyrillicCapitalLead = '\xD0';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "Вопрос 12:" or "Вопрос 12." at the start of text, blanks after the word.
bool QuestionHeading(std::string_view text, LineMark& mark) {
    if (!text.starts_with(QuestionWord)) return false;
    std::size_t at = QuestionWord.size();
    const std::size_t blanks = at;
    while (at < text.size() && IsBlank(text[at])) ++at;
    // "Вопрос12:" is no heading: at least one blank must part the word from the number.
    if (at == blanks) return false;
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == digits || at == text.size() || (text[at] != ':' && text[at] != '.')) return false;
    mark.kind = LineMark::Kind::Question;
    // The number stays text, so leading zeros are kept and its length has no limit.
    mark.number = text.substr(digits, at - digits);
    mark.rest = text.substr(at + 1);
    return true;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    // Stopping at start makes a text of nothing but blanks an empty view.
    std::size_t end = text.size();
    while (end > start && IsBlank(text[end - 1])) --end;
    return text.substr(start, end - start);
}

LineMark LineMark::Of(std::string_view line) {
    LineMark mark;
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    const std::string_view text = line.substr(start);
    mark.indented = start > 0;
    if (text.empty() || (text[0] != CyrillicCapitalLead && text[0] != 'U')) return mark;
    if (QuestionHeading(text, mark)) return mark;
    // One byte more than the longest label leaves room for its colon; a colon further on belongs
    // to prose.
    const std::size_t colon = text.substr(0, LongestWord + 1).find(':');
    if (colon == std::string_view::npos) return mark;
    const std::string_view word = text.substr(0, colon);
    mark.rest = text.substr(colon + 1);
    for (const FieldLabel& label : FieldLabels) {
        if (label.word == word) {
            mark.kind = Kind::Field;
            mark.field = label.field;
            return mark;
        }
    }
    for (const HeadingLabel& label : HeadingLabels) {
        if (label.word == word) {
            mark.kind = Kind::Heading;
            mark.heading = &label;
            return mark;
        }
    }
    // An unknown word before a colon is prose, so the rest set before the lookup is taken back.
    mark.rest = {};
    return mark;
}

}  // namespace korvimo
