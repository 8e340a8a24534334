/*
 * Swaps single bytes in a copy of the text, so its length and its other bytes stay as they were.
 */
#include "DisplayText.h"

namespace vcl {

std::string PrepareForDisplay(std::string_view cp1251, char paragraphBreak) {
    std::string text(cp1251);
    for (char& c : text) {
        if (c == '\n')
            c = paragraphBreak;
        else if (c == '\0')
            c = ' ';
    }
    return text;
}

}  // namespace vcl
