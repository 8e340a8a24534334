#pragma once

#include <string>
#include <string_view>

namespace korvimo {

// The archive writes some characters as HTML writes them: "&nbsp;",
// "&eacute;", "&#960;", "&#x3C0;". Each is decoded to its character as a
// browser would: a named one, its ";" needed, from the names of Latin-1, the
// Greek letters and the common typographic marks; a numeric one, decimal or
// hexadecimal, its ";" optional, with 0x80-0x9F taken as Windows-1252 and
// what is no character (zero, a surrogate, past U+10FFFF) as U+FFFD. Any
// other "&" and an unknown name stay as written.
std::string DecodeCharacterReferences(std::string_view text);

}  // namespace korvimo
