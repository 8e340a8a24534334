/*
 * Owns a GDI brush for one TColor, resolved to RGB when the brush is made.
 */
#include "SolidBrush.h"

#include "Exception.h"

namespace vcl {

SolidBrush::SolidBrush(TColor color) : brush_(CreateSolidBrush(ColorToRGB(color))) {
    if (!brush_) ThrowLastError(L"A brush could not be created");
}

SolidBrush::~SolidBrush() { DeleteObject(brush_); }

}  // namespace vcl
