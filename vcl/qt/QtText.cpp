/*
 * Converts the layer's texts, colours and fonts to Qt's types, and a chosen font back. A font's
 * colour and charset have no place in a QFont, so FromQFont takes them as arguments. Sizes travel
 * as pixels, with the sign of Height lost on the way out and set to negative on the way back.
 */
#include "QtText.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Cp1251.h"

namespace vcl {

QString FromCp1251(std::string_view cp1251) {
    QString text;
    text.reserve(static_cast<qsizetype>(cp1251.size()));
    for (const char byte : cp1251) {
        const auto b = static_cast<unsigned char>(byte);
        // The one unassigned byte, 0x98, stays U+0098, as Windows reads it.
        const char32_t cp = korvimo::Cp1251CodePoint(b);
        text.append(QChar(static_cast<char16_t>(cp ? cp : b)));
    }
    return text;
}

QColor ToQColor(TColor color) {
    const std::uint32_t rgb = ColorToRGB(color);
    // Red sits in the low byte, so 0x000080 becomes QColor(128, 0, 0).
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont ToQFont(const TFont& font) {
    QFont qfont(QString::fromStdWString(font.Name));
    qfont.setStyleHint(QFont::SansSerif);
    // Qt refuses a pixel size of 0 or less, so a Height of 0 becomes 1.
    qfont.setPixelSize(std::max(1, std::abs(font.Height)));
    qfont.setBold((font.Style & fsBold) != 0);
    qfont.setItalic((font.Style & fsItalic) != 0);
    qfont.setUnderline((font.Style & fsUnderline) != 0);
    qfont.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return qfont;
}

TFont FromQFont(const QFont& qfont, TColor color, unsigned char charset) {
    TFont font;
    font.Name = qfont.family().toStdWString();
    // Qt answers -1 here when the size was set in points.
    int pixels = qfont.pixelSize();
    if (pixels <= 0) {
        // A size chosen in points, as the font chooser offers them.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        // A point is 1/72 inch: 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels.
        pixels = static_cast<int>(std::lround(qfont.pointSizeF() * dpi / 72.0));
    }
    // Negative, as Qt's pixel size means the characters' height and not the cell's.
    font.Height = -std::max(1, pixels);
    font.Style = (qfont.bold() ? fsBold : 0u) | (qfont.italic() ? fsItalic : 0u) |
                 (qfont.underline() ? fsUnderline : 0u) | (qfont.strikeOut() ? fsStrikeOut : 0u);
    font.Color = color;
    font.Charset = charset;
    return font;
}

}  // namespace vcl
