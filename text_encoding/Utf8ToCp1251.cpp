/*
 * Converts UTF-8 to Windows-1251 one decoded character at a time, each adding exactly one byte to
 * the result.
 */
#include "Utf8ToCp1251.h"

#include "CodePointDecoder.h"
#include "Cp1251.h"

namespace korvimo {

std::string Utf8ToCp1251(std::string_view utf8) {
    const CodePointDecoder decoder(TextEncoding::Utf8);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    std::string out;
    out.reserve(utf8.size());
    while (p < end) {
        char32_t cp = 0;
        // The whole text is already here, so the decoder is told that no more bytes follow.
        p += decoder.Decode(p, end, true, cp);
        const int byte = cp == CodePointDecoder::Replacement ? -1 : Cp1251ByteOf(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

}  // namespace korvimo
