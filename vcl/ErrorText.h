#pragma once

#include <string>
#include <string_view>

namespace vcl {

// For the back ends: an error text as the error box shows it, a sentence
// that ends in a period. The text may be UTF-8 or in a Windows code page:
// the period is the same byte in each.
std::string AsSentence(std::string_view text);

}  // namespace vcl
