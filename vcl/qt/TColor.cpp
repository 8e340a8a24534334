#include "TColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {

namespace {

// The system colours the program names, by their Win32 index, and where
// Qt's palette keeps the same colour.
struct SystemColour {
    std::uint32_t index;
    QPalette::ColorRole role;
};
constexpr SystemColour SystemColours[] = {
    {5, QPalette::Base},         // COLOR_WINDOW
    {8, QPalette::WindowText},   // COLOR_WINDOWTEXT
    {15, QPalette::Button},      // COLOR_BTNFACE
    {18, QPalette::ButtonText},  // COLOR_BTNTEXT
};

}  // namespace

std::uint32_t ColorToRGB(TColor color) {
    if ((color & 0xFF000000) != 0xFF000000) return color & 0x00FFFFFF;
    const QPalette palette = QGuiApplication::palette();
    QColor qcolor = palette.color(QPalette::WindowText);
    for (const auto& c : SystemColours)
        if (c.index == (color & 0xFF)) qcolor = palette.color(c.role);
    return static_cast<std::uint32_t>(qcolor.red()) | static_cast<std::uint32_t>(qcolor.green()) << 8 |
           static_cast<std::uint32_t>(qcolor.blue()) << 16;
}

}  // namespace vcl
