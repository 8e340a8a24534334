/*
 * Resolves a color: 0xFF00000F asks GetSysColor for index 15, 0x00123456 passes unchanged.
 */
#include "TColor.h"

#include "Win32.h"

namespace vcl {

std::uint32_t ColorToRGB(TColor color) {
    if ((color & 0xFF000000) == 0xFF000000) return GetSysColor(static_cast<int>(color & 0xFF));
    return color & 0x00FFFFFF;
}

}  // namespace vcl
