#pragma once

#include <cstdint>
#include <string_view>

namespace korvimo {

// Colours as the window system stores them: 0x00BBGGRR.
using Color = std::uint32_t;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clRed = 0x0000FF;

// Where the trainer shows questions, answers and notices.
class Display {
public:
    virtual ~Display() = default;
    virtual void Clear() = 0;
    // The colour of everything shown after it.
    virtual void SetColor(Color color) = 0;
    // Windows-1251 bytes; a text with LF breaks shows as several lines.
    virtual void AppendLine(std::string_view cp1251Text) = 0;
};

}  // namespace korvimo
