#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string_view>

#include "TFont.h"

namespace vcl {

// The one place where the program's Windows-1251 texts become Qt's UTF-16.
QString FromCp1251(std::string_view cp1251);

// A TColor as Qt draws it, system colours taken from the palette.
QColor ToQColor(TColor color);

// Height < 0 is the characters' own height in pixels, which is what Qt's
// pixel size means; a face the system lacks falls back to one of the same
// kind (sans-serif for all of ours).
QFont ToQFont(const TFont& font);
// Face, size in pixels and style; the colour and charset are not Qt's to say.
TFont FromQFont(const QFont& font, TColor color, unsigned char charset);

}  // namespace vcl
