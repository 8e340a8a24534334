#include "SearchLines.h"

#include <array>

#include "Cp1251.h"

namespace korvimo {

namespace {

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

using SearchBytes = std::array<char, Tabled>;

const SearchBytes& TabledSearchBytes() {
    static const SearchBytes table = [] {
        SearchBytes t{};
        for (char32_t cp = 0; cp < Tabled; ++cp) t[cp] = SearchByte(cp);
        return t;
    }();
    return table;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

void AppendSearchText(std::string& out, std::string_view text, const SearchBytes& bytes) {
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
        *to++ = cp < Tabled ? bytes[cp] : SearchByte(cp);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void AppendSearchBlocks(std::string& out, const Blocks& blocks, const SearchBytes& bytes) {
    for (const Block& block : blocks) {
        if (block.kind == Block::Kind::Paragraph) {
            AppendSearchText(out, block.text, bytes);
            out += ' ';
        } else if (block.kind == Block::Kind::Handout) {
            AppendSearchBlocks(out, block.handout, bytes);
        }
    }
}

}  // namespace

std::string SearchLines(const ArchivePack& pack) {
    const SearchBytes& tables = TabledSearchBytes();
    std::string out;
    for (const ArchiveQuestion& question : pack.questions) {
        AppendSearchBlocks(out, question[Field::Theme], tables);
        AppendSearchBlocks(out, question[Field::Text], tables);
        out += '\n';
    }
    return out;
}

}  // namespace korvimo
