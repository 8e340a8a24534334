/*
 * Fonts are converted to the two structures Windows takes, LOGFONTW and CHARFORMAT2W, and colours
 * to plain RGB values. The first conversion is checked by a round trip, the second field by field,
 * and the system colours against what Windows reports.
 */
#include "FontConversion.h"

#include <gtest/gtest.h>

namespace {

using vcl::TFont;

TEST(FontConversion, LogFontKeepsEveryPartOfTheFont) {
    // Each style is tried alone, so that two swapped flags would show, and then all together.
    const vcl::TFontStyles styles[] = {0,
                                       vcl::fsBold,
                                       vcl::fsItalic,
                                       vcl::fsUnderline,
                                       vcl::fsStrikeOut,
                                       vcl::fsBold | vcl::fsItalic | vcl::fsUnderline | vcl::fsStrikeOut};
    for (const vcl::TFontStyles style : styles) {
        SCOPED_TRACE(style);
        const TFont font{
            .Name = L"Verdana", .Height = -17, .Style = style, .Color = 0x0000FF, .Charset = vcl::RussianCharset};
        const LOGFONTW logFont = vcl::ToLogFont(font);
        EXPECT_EQ(logFont.lfHeight, -17);
        EXPECT_EQ(logFont.lfCharSet, RUSSIAN_CHARSET);
        // LOGFONTW has no room for a colour, so it has to be passed in again on the way back.
        EXPECT_EQ(vcl::FromLogFont(logFont, 0x0000FF), font);
    }
}

TEST(FontConversion, CharFormatGivesTheSizeInTwipsAndOneColour) {
    const TFont font{.Name = L"Verdana",
                     .Height = -17,
                     .Style = vcl::fsBold | vcl::fsItalic,
                     .Color = 0x008000,
                     .Charset = vcl::RussianCharset};
    const CHARFORMAT2W format = vcl::ToCharFormat(font);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    // A twip is 1/1440 inch, so the pixel height depends on the screen: at 96 dpi, 17 pixels are
    // 17 * 1440 / 96 = 255 twips. The sign of the height is dropped.
    EXPECT_EQ(format.yHeight, MulDiv(17, 1440, dpi));
    EXPECT_EQ(format.crTextColor, 0x008000u);
    // With CFE_AUTOCOLOR set, Windows would ignore crTextColor.
    EXPECT_EQ(format.dwEffects & CFE_AUTOCOLOR, 0u) << "the colour must be the font's, not the system's";
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), static_cast<DWORD>(CFE_BOLD | CFE_ITALIC));
    EXPECT_EQ(format.bCharSet, RUSSIAN_CHARSET);
    EXPECT_STREQ(format.szFaceName, L"Verdana");
}

TEST(FontConversion, SystemColoursAreLookedUp) {
    EXPECT_EQ(vcl::ColorToRGB(vcl::clWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clBtnFace), GetSysColor(COLOR_BTNFACE));
    // A plain colour passes through unchanged; only the system colours need a lookup.
    EXPECT_EQ(vcl::ColorToRGB(0x0000FF), 0x0000FFu);
}

}  // namespace
