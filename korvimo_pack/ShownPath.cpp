#include "ShownPath.h"

#include <cstdint>

#include "CodePointDecoder.h"
#include "Utf8Encoder.h"

namespace korvimo {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void AppendEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        case '\r': out += "\\r"; return;
        default:
            out += "\\x";
            out += HexDigits[byte >> 4];
            out += HexDigits[byte & 0xF];
    }
}

#ifdef _WIN32
// Converted by hand: a half of a UTF-16 pair, which Windows allows in a
// name, has no UTF-8 form and would stop the library's conversion.
std::string ShownWide(const std::wstring& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char16_t>(text[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            out += "\\u{";
            for (int shift = 12; shift >= 0; shift -= 4) out += HexDigits[(c >> shift) & 0xF];
            out += "}";
            continue;
        }
        std::string character;
        AppendUtf8(character, c);
        out += ShownText(character);
    }
    return out;
}
#endif

}  // namespace

std::string ShownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const CodePointDecoder utf8(TextEncoding::Utf8);
    while (!text.empty()) {
        const auto* start = reinterpret_cast<const unsigned char*>(text.data());
        char32_t c = 0;
        const std::size_t size = utf8.Decode(start, start + text.size(), true, c);
        // The decoder gives bytes that are no character as the replacement
        // character; one written out as itself is shown as it is.
        const bool broken = c == CodePointDecoder::Replacement && text.substr(0, size) != "\xEF\xBF\xBD";
        if (broken || IsControl(c)) {
            // Every byte escaped on its own, so the escapes give back the bytes.
            for (std::size_t i = 0; i < size; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
            text.remove_prefix(size);
        } else {
            out.append(text.substr(0, size));
            text.remove_prefix(size);
        }
    }
    return out;
}

std::string ShownPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return ShownWide(path.native());
#else
    return ShownText(path.native());
#endif
}

}  // namespace korvimo
