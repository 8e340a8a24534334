#pragma once

#include <string>

#include "TColor.h"

namespace vcl {

enum TFontStyle : unsigned {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3,
};
// A combination of TFontStyle bits.
using TFontStyles = unsigned;

inline constexpr unsigned char DefaultCharset = 1;
inline constexpr unsigned char RussianCharset = 204;

// A font as a value. Height < 0 is the height of the characters in pixels,
// Height > 0 that of the whole character cell.
struct TFont {
    std::wstring Name = L"MS Sans Serif";
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
    unsigned char Charset = DefaultCharset;

    bool operator==(const TFont&) const = default;
};

}  // namespace vcl
