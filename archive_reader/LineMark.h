#pragma once

#include <string_view>

#include "ArchiveLabels.h"

namespace korvimo {

// What a line of the text starts with, for the reader's fast path: most
// lines are prose and are told apart by their first byte.
struct LineMark {
    enum class Kind { Text, Question, Field, Heading };

    Kind kind = Kind::Text;
    std::string_view number;    // a question's number
    Field field = Field::Text;  // a field's
    const HeadingLabel* heading = nullptr;
    std::string_view rest;  // what follows the colon, or the question heading
    bool indented = false;  // blanks before the label

    static LineMark Of(std::string_view line);
};

// The blanks the archive indents and pads with.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::string_view Trimmed(std::string_view text);

}  // namespace korvimo
