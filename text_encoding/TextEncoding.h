#pragma once

#include <string_view>

namespace korvimo {

// The encodings a question file may be read in. The trainer's reader turns
// each into Windows-1251, the game page's reader into UTF-8.
enum class TextEncoding {
    Windows1251,
    Utf8,
    Utf16Le,
    Utf16Be,
    Koi8R,
    Cp866,
};

// The name people know the encoding by; a single-byte code page's is in
// its table (CodePages.h).
std::string_view EncodingName(TextEncoding encoding);

}  // namespace korvimo
