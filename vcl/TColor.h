#pragma once

#include <cstdint>

namespace vcl {

// 0x00BBGGRR, or a system colour: the high byte 0xFF and the system's colour
// index in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clBtnFace = 0xFF00000F;

// The plain 0x00BBGGRR value, looking system colours up.
std::uint32_t ColorToRGB(TColor color);

}  // namespace vcl
