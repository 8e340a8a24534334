/*
 * Adds a period only where a non-empty text lacks one; an empty text stays empty.
 */
#include "ErrorText.h"

namespace vcl {

std::string AsSentence(std::string_view text) {
    std::string sentence(text);
    if (!sentence.empty() && sentence.back() != '.') sentence += '.';
    return sentence;
}

}  // namespace vcl
