#pragma once

#include <string_view>

namespace korvimo {

// The encodings a question file may be read in. Every text the set stores is
// Windows-1251 whatever the file's encoding was.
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
