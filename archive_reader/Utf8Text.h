#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "TextEncoding.h"

namespace korvimo {

// A file's text as UTF-8, read the way the trainer reads a file: CRs are
// dropped and the first Ctrl-Z ends it. Bytes that are not valid in the
// encoding become U+FFFD. skip is the byte-order mark's size.
std::string Utf8Text(std::string_view bytes, TextEncoding encoding, std::size_t skip);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace korvimo
