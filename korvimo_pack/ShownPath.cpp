#include "ShownPath.h"

#include <cstdint>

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

// The length of the well-formed UTF-8 character at the start of text, and
// the character; 0 when the first byte starts none.
std::size_t DecodeUtf8(std::string_view text, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                     : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (size == 0 || size > text.size()) return 0;
    c = size == 1 ? lead : lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, UTF-16 halves and code points past U+10FFFF are no characters.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[size] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return 0;
    return size;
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
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t size = DecodeUtf8(text, c);
        if (size == 0 || IsControl(c)) {
            // Every byte escaped on its own, so the escapes give back the bytes.
            for (std::size_t i = 0; i < (size ? size : 1); ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
            text.remove_prefix(size ? size : 1);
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
