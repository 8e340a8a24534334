#pragma once

#include <string>
#include <string_view>

namespace korvimo {

// UTF-8 text, such as the system's words for an error, as the Windows-1251
// bytes the window shows: a character Windows-1251 has no byte for, and
// bytes that are no UTF-8, become '?'.
std::string Utf8ToCp1251(std::string_view utf8);

}  // namespace korvimo
