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

// The name people know the encoding by.
constexpr std::string_view EncodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Windows1251: return "Windows-1251";
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf16Le: return "UTF-16LE";
        case TextEncoding::Utf16Be: return "UTF-16BE";
        case TextEncoding::Koi8R: return "KOI8-R";
        case TextEncoding::Cp866: return "CP866";
    }
    return "";
}

}  // namespace korvimo
