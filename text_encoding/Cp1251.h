#pragma once

// Fixed texts are written in the source as UTF-8 and turned into the
// Windows-1251 bytes that files and the display use, at compile time.
// A character that Windows-1251 cannot hold stops the build, by a call to a
// function that is not constexpr, whose name then shows in the error: the
// library is also built without exceptions, where a throw would not compile.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "CodePages.h"

namespace korvimo {

template <std::size_t Capacity>
struct Cp1251Text {
    char bytes[Capacity]{};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes, size}; }
    constexpr operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
};

namespace cp1251_detail {

void UnsupportedUtf8Sequence();
void CharacterHasNoWindows1251Byte();

// Windows-1251's upper half, from the code pages' one table.
inline constexpr const char32_t (&UpperHalf)[128] = SingleByteCodePages[0].upperHalf;
constexpr char32_t CyrillicBlock = 0x0410;  // U+0410..U+044F, at 0xC0..0xFF

// The bytes of the Cyrillic block are worked out, not looked up, in the
// conversions below.
consteval bool CyrillicBlockAtTheTop() {
    for (int b = 0xC0; b <= 0xFF; ++b)
        if (UpperHalf[b - 0x80] != CyrillicBlock + (b - 0xC0)) return false;
    return true;
}
static_assert(CyrillicBlockAtTheTop(), "Windows-1251's 0xC0..0xFF are not U+0410..U+044F in the table");

struct ByteOfCodePoint {
    char32_t cp;
    int byte;
};

// The bytes 0x80..0xBF turned round and sorted by code point, for converting
// text in bulk: punctuation and Ё are looked up in a few steps.
consteval std::size_t CharactersBelowTheBlock() {
    std::size_t count = 0;
    for (int i = 0; i < 0x40; ++i) count += UpperHalf[i] != 0;
    return count;
}

consteval std::array<ByteOfCodePoint, CharactersBelowTheBlock()> SortedByCodePoint() {
    std::array<ByteOfCodePoint, CharactersBelowTheBlock()> sorted{};
    std::size_t size = 0;
    for (int i = 0; i < 0x40; ++i)
        if (UpperHalf[i] != 0) sorted[size++] = {UpperHalf[i], 0x80 + i};
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.cp < b.cp; });
    return sorted;
}

inline constexpr auto ByCodePoint = SortedByCodePoint();

}  // namespace cp1251_detail

// The Windows-1251 byte of a code point, or -1 when it has none.
constexpr int Cp1251ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= cp1251_detail::CyrillicBlock && cp < cp1251_detail::CyrillicBlock + 0x40)
        return static_cast<int>(0xC0 + (cp - cp1251_detail::CyrillicBlock));
    const auto& table = cp1251_detail::ByCodePoint;
    const auto found =
        std::lower_bound(table.begin(), table.end(), cp, [](const auto& entry, char32_t c) { return entry.cp < c; });
    return found != table.end() && found->cp == cp ? found->byte : -1;
}

// The code point of a Windows-1251 byte; 0 for the one unassigned byte, 0x98.
constexpr char32_t Cp1251CodePoint(unsigned char byte) {
    return byte < 0x80 ? byte : cp1251_detail::UpperHalf[byte - 0x80];
}

// Cp1251(u8"Вопрос ") gives the seven bytes C2 EE EF F0 EE F1 20.
template <std::size_t N>
consteval Cp1251Text<N> Cp1251(const char8_t (&utf8)[N]) {
    Cp1251Text<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {  // the last element is the terminating NUL
        const unsigned lead = utf8[i];
        char32_t cp = 0;
        int extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else
            cp1251_detail::UnsupportedUtf8Sequence();
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += 1 + extra;
        const int byte = Cp1251ByteOf(cp);
        if (byte < 0) cp1251_detail::CharacterHasNoWindows1251Byte();
        out.bytes[out.size++] = static_cast<char>(byte);
    }
    return out;
}

}  // namespace korvimo
