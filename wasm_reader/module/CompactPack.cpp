#include "CompactPack.h"

#include "Cp1251.h"

namespace korvimo {

namespace {

constexpr char Hex[] = "0123456789abcdef";

// The code point at text[at] and its length in bytes; the reader writes
// valid UTF-8 only.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (at + extra >= text.size()) extra = static_cast<int>(text.size() - at - 1);
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(at + k) & 0x3F);
    at += 1 + extra;
    return cp;
}

void AppendEscape(std::string& out, char32_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(unit >> shift) & 0xF];
}

char32_t SmallLetter(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
    if (cp == 0x0401 || cp == 0x0451) return U'е';
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
    if (cp == 0x0490) return 0x0491;
    return cp;
}

void AppendSearchText(std::string& out, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const int byte = Cp1251ByteOf(SmallLetter(NextCodePoint(text, at)));
        out += byte < 0x20 || (byte >= 0x80 && byte < 0xA0) ? ' ' : static_cast<char>(byte);
    }
}

void AppendSearchBlocks(std::string& out, const Blocks& blocks) {
    for (const Block& block : blocks) {
        if (block.kind == Block::Kind::Paragraph) {
            AppendSearchText(out, block.text);
            out += ' ';
        } else if (block.kind == Block::Kind::Handout) {
            AppendSearchBlocks(out, block.handout);
        }
    }
}

}  // namespace

std::string Windows1251Json(std::string_view utf8Json) {
    std::string out;
    out.reserve(utf8Json.size());
    for (std::size_t at = 0; at < utf8Json.size();) {
        const char32_t cp = NextCodePoint(utf8Json, at);
        const int byte = Cp1251ByteOf(cp);
        if (byte >= 0 && byte != 0x98) {
            out += static_cast<char>(byte);
        } else if (cp > 0xFFFF) {
            AppendEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
            AppendEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            AppendEscape(out, cp);
        }
    }
    return out;
}

std::string SearchLines(const ArchivePack& pack) {
    std::string out;
    for (const ArchiveQuestion& question : pack.questions) {
        AppendSearchBlocks(out, question[Field::Theme]);
        AppendSearchBlocks(out, question[Field::Text]);
        out += '\n';
    }
    return out;
}

}  // namespace korvimo
