#pragma once

#include <string>
#include <string_view>

#include "ArchivePack.h"
#include "BlockBuilder.h"
#include "LineMark.h"

namespace korvimo {

// Reads the archive's text, decoded to UTF-8, a line at a time into a pack.
// The parser is either in a question, adding to one of its fields, or
// between questions, adding to a heading of the pack or of the tour on hand.
class ArchiveParser {
public:
    explicit ArchiveParser(ArchivePack& pack) : pack_(pack) {}

    // One line, without its LF.
    void Line(std::string_view line);
    // After the last line.
    void Finish();

private:
    void StartQuestion(const LineMark& mark);
    void StartField(Field field, std::string_view rest);
    void StartHeading(Heading heading, bool startsTour, std::string_view rest);
    void EndQuestion();
    Headings& Scope();

    ArchivePack& pack_;
    bool inQuestion_ = false;
    BlockBuilder blocks_;
    // Between questions: the heading the text goes to.
    std::string* heading_ = nullptr;
};

// Adds one line of a heading's value: trimmed, blank lines left out.
void AppendHeadingLine(std::string& value, std::string_view line);

}  // namespace korvimo
