#include "CompactPack.h"

#include <array>
#include <cstdint>

#include "Cp1251.h"

namespace korvimo {

namespace {

constexpr char Hex[] = "0123456789abcdef";
// Code points below this are looked up in a table; beyond it (dashes,
// quotes, №) Cp1251ByteOf searches.
constexpr char32_t Tabled = 0x800;

// The code point of the multi-byte UTF-8 sequence at p (the reader writes
// valid UTF-8 only), and its length.
char32_t DecodeMultiByte(const unsigned char* p, const unsigned char* end, std::size_t& length) {
    const unsigned lead = p[0];
    if (lead < 0xE0 && end - p >= 2) {
        length = 2;
        return ((lead & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    }
    std::size_t extra = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (extra >= static_cast<std::size_t>(end - p)) extra = static_cast<std::size_t>(end - p) - 1;
    char32_t cp = lead & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (p[k] & 0x3Fu);
    length = 1 + extra;
    return cp;
}

char32_t SmallLetter(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
    if (cp == 0x0401 || cp == 0x0451) return U'е';
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
    if (cp == 0x0490) return 0x0491;
    return cp;
}

// A search line's byte for a code point: its small letter's Windows-1251
// byte, or a blank for a control, a byte 0x80..0x9F, or none.
char SearchByte(char32_t cp) {
    const int byte = Cp1251ByteOf(SmallLetter(cp));
    return byte < 0x20 || (byte >= 0x80 && byte < 0xA0) ? ' ' : static_cast<char>(byte);
}

struct Tables {
    std::array<std::int16_t, Tabled> byteOf{};  // Cp1251ByteOf, -1 for none
    std::array<char, Tabled> searchByte{};
};

const Tables& Table() {
    static const Tables tables = [] {
        Tables t;
        for (char32_t cp = 0; cp < Tabled; ++cp) {
            t.byteOf[cp] = static_cast<std::int16_t>(Cp1251ByteOf(cp));
            t.searchByte[cp] = SearchByte(cp);
        }
        return t;
    }();
    return tables;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

void AppendSearchText(std::string& out, std::string_view text, const Tables& tables) {
    // One byte for each character, never more than the text's.
    const std::size_t at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    const unsigned char* p = Bytes(text);
    const unsigned char* const end = p + text.size();
    while (p < end) {
        std::size_t length = 1;
        const char32_t cp = *p < 0x80 ? *p : DecodeMultiByte(p, end, length);
        p += length;
        *to++ = cp < Tabled ? tables.searchByte[cp] : SearchByte(cp);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void AppendSearchBlocks(std::string& out, const Blocks& blocks, const Tables& tables) {
    for (const Block& block : blocks) {
        if (block.kind == Block::Kind::Paragraph) {
            AppendSearchText(out, block.text, tables);
            out += ' ';
        } else if (block.kind == Block::Kind::Handout) {
            AppendSearchBlocks(out, block.handout, tables);
        }
    }
}

}  // namespace

std::string Windows1251Json(std::string_view utf8Json) {
    const Tables& tables = Table();
    // At most an escape of six bytes for each two; written by pointer, then cut to size.
    std::string out(utf8Json.size() * 3, '\0');
    char* to = out.data();
    const auto escape = [&to](char32_t unit) {
        *to++ = '\\';
        *to++ = 'u';
        for (int shift = 12; shift >= 0; shift -= 4) *to++ = Hex[(unit >> shift) & 0xF];
    };
    const unsigned char* p = Bytes(utf8Json);
    const unsigned char* const end = p + utf8Json.size();
    while (p < end) {
        if (*p < 0x80) {
            *to++ = static_cast<char>(*p++);
            continue;
        }
        std::size_t length = 0;
        const char32_t cp = DecodeMultiByte(p, end, length);
        p += length;
        const int byte = cp < Tabled ? tables.byteOf[cp] : Cp1251ByteOf(cp);
        if (byte >= 0 && byte != 0x98) {
            *to++ = static_cast<char>(byte);
        } else if (cp > 0xFFFF) {
            escape(0xD800 + ((cp - 0x10000) >> 10));
            escape(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            escape(cp);
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string SearchLines(const ArchivePack& pack) {
    const Tables& tables = Table();
    std::string out;
    for (const ArchiveQuestion& question : pack.questions) {
        AppendSearchBlocks(out, question[Field::Theme], tables);
        AppendSearchBlocks(out, question[Field::Text], tables);
        out += '\n';
    }
    return out;
}

}  // namespace korvimo
