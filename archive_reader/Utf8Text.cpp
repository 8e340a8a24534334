#include "Utf8Text.h"

#include <array>

#include "CodePointDecoder.h"

namespace korvimo {

namespace {

constexpr char32_t CarriageReturn = U'\r';
constexpr char32_t CtrlZ = U'\x1A';

bool SingleByte(TextEncoding encoding) {
    return encoding == TextEncoding::Windows1251 || encoding == TextEncoding::Koi8R ||
           encoding == TextEncoding::Cp866;
}

// A single-byte code page's characters as UTF-8, taken from the decoder
// once per byte value rather than once per byte of the file.
struct ByteTable {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> sizes{};

    explicit ByteTable(TextEncoding encoding) {
        const CodePointDecoder decoder(encoding);
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            char32_t cp = 0;
            decoder.Decode(&byte, &byte + 1, true, cp);
            std::string utf8;
            AppendUtf8(utf8, cp);
            for (std::size_t i = 0; i < utf8.size(); ++i) bytes[b][i] = utf8[i];
            sizes[b] = static_cast<unsigned char>(utf8.size());
        }
    }
};

std::string FromSingleByte(std::string_view bytes, TextEncoding encoding) {
    static const ByteTable tables[] = {ByteTable(TextEncoding::Windows1251), ByteTable(TextEncoding::Koi8R),
                                       ByteTable(TextEncoding::Cp866)};
    const ByteTable& table = tables[encoding == TextEncoding::Windows1251 ? 0 : encoding == TextEncoding::Koi8R ? 1 : 2];
    std::string out(bytes.size() * 3, '\0');
    char* to = out.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            if (c == '\r') continue;
            if (c == '\x1A') break;
            *to++ = c;
            continue;
        }
        const auto& utf8 = table.bytes[byte];
        to[0] = utf8[0];
        to[1] = utf8[1];
        to[2] = utf8[2];
        to += table.sizes[byte];
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string FromMultiByte(std::string_view bytes, TextEncoding encoding) {
    const CodePointDecoder decoder(encoding);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        char32_t cp = 0;
        p += decoder.Decode(p, end, true, cp);
        if (cp == CarriageReturn) continue;
        if (cp == CtrlZ) break;
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8Text(std::string_view bytes, TextEncoding encoding, std::size_t skip) {
    bytes.remove_prefix(std::min(skip, bytes.size()));
    return SingleByte(encoding) ? FromSingleByte(bytes, encoding) : FromMultiByte(bytes, encoding);
}

}  // namespace korvimo
