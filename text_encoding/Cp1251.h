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

// Code points of 0x80..0xBF in Windows-1251, indexed by byte - 0x80 (0 for
// the one unassigned byte); 0xC0..0xFF are the Cyrillic block U+0410..U+044F.
inline constexpr char32_t UpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

struct ByteOfCodePoint {
    char32_t cp;
    int byte;
};

// The same table turned round and sorted by code point, for converting text
// in bulk: punctuation and Ё are looked up in a few steps.
consteval std::array<ByteOfCodePoint, 63> SortedByCodePoint() {
    std::array<ByteOfCodePoint, 63> sorted{};
    std::size_t size = 0;
    for (int i = 0; i < 64; ++i)
        if (UpperHalf[i] != 0) sorted[size++] = {UpperHalf[i], 0x80 + i};
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.cp < b.cp; });
    return sorted;
}

inline constexpr auto ByCodePoint = SortedByCodePoint();

}  // namespace cp1251_detail

// The Windows-1251 byte of a code point, or -1 when it has none.
constexpr int Cp1251ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
    const auto& table = cp1251_detail::ByCodePoint;
    const auto found =
        std::lower_bound(table.begin(), table.end(), cp, [](const auto& entry, char32_t c) { return entry.cp < c; });
    return found != table.end() && found->cp == cp ? found->byte : -1;
}

// The code point of a Windows-1251 byte; 0 for the one unassigned byte, 0x98.
constexpr char32_t Cp1251CodePoint(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return cp1251_detail::UpperHalf[byte - 0x80];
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
        if (lead < 0x80) { cp = lead; }
        else if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1F; extra = 1; }
        else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0F; extra = 2; }
        else cp1251_detail::UnsupportedUtf8Sequence();
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += 1 + extra;
        const int byte = Cp1251ByteOf(cp);
        if (byte < 0) cp1251_detail::CharacterHasNoWindows1251Byte();
        out.bytes[out.size++] = static_cast<char>(byte);
    }
    return out;
}

}  // namespace korvimo
