/*
 * Translates TFont to and from GDI's LOGFONTW and into the rich edit control's CHARFORMAT2W, and
 * owns the HFONT made from a TFont. Height passes unchanged between TFont and LOGFONTW, sign
 * included, while the rich edit format needs it converted by the screen's resolution. LOGFONTW has
 * no colour, so FromLogFont takes it separately.
 */
#include "FontConversion.h"

#include <cwchar>

#include "Exception.h"

namespace vcl {

namespace {

// Falls back to 96 without a screen DC or on a reading that is not positive, so ToCharFormat never
// divides by zero.
int ScreenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

template <std::size_t N>
void CopyFaceName(const std::wstring& name, wchar_t (&face)[N]) {
    // wcsncpy adds no NUL when the name fills the space, hence the next line. Longer names are cut
    // to N - 1 characters.
    std::wcsncpy(face, name.c_str(), N - 1);
    face[N - 1] = L'\0';
}

}  // namespace

LOGFONTW ToLogFont(const TFont& font) {
    LOGFONTW logFont{};
    logFont.lfHeight = font.Height;
    logFont.lfWeight = (font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = (font.Style & fsItalic) ? TRUE : FALSE;
    logFont.lfUnderline = (font.Style & fsUnderline) ? TRUE : FALSE;
    logFont.lfStrikeOut = (font.Style & fsStrikeOut) ? TRUE : FALSE;
    logFont.lfCharSet = font.Charset;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    CopyFaceName(font.Name, logFont.lfFaceName);
    return logFont;
}

TFont FromLogFont(const LOGFONTW& logFont, COLORREF color) {
    TFont font;
    font.Name = logFont.lfFaceName;
    font.Height = logFont.lfHeight;
    // Weights survive only as bold or not: 600 is below FW_BOLD (700), so it would go back out as
    // FW_NORMAL.
    font.Style = (logFont.lfWeight >= FW_BOLD ? fsBold : 0u) | (logFont.lfItalic ? fsItalic : 0u) |
                 (logFont.lfUnderline ? fsUnderline : 0u) | (logFont.lfStrikeOut ? fsStrikeOut : 0u);
    font.Color = color & 0x00FFFFFF;
    font.Charset = logFont.lfCharSet;
    return font;
}

CHARFORMAT2W ToCharFormat(const TFont& font) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    // An effect named in the mask but absent from dwEffects is switched off, so a plain font also
    // clears earlier bold or italic.
    format.dwMask =
        CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    // A rich edit control measures in twips, 1/1440 inch.
    const int pixels = font.Height < 0 ? -font.Height : font.Height;
    // At 96 pixels per inch, a Height of -16 gives 16 * 1440 / 96 = 240 twips, or 12 points.
    format.yHeight = MulDiv(pixels, 1440, ScreenPixelsPerInch());
    format.dwEffects = ((font.Style & fsBold) ? CFE_BOLD : 0u) | ((font.Style & fsItalic) ? CFE_ITALIC : 0u) |
                       ((font.Style & fsUnderline) ? CFE_UNDERLINE : 0u) |
                       ((font.Style & fsStrikeOut) ? CFE_STRIKEOUT : 0u);
    format.crTextColor = ColorToRGB(font.Color);
    format.bCharSet = font.Charset;
    CopyFaceName(font.Name, format.szFaceName);
    return format;
}

FontHandle::FontHandle(const TFont& font) {
    const LOGFONTW logFont = ToLogFont(font);
    font_ = CreateFontIndirectW(&logFont);
    // Throwing from the constructor means the destructor never runs without a font.
    if (!font_) ThrowLastError(L"The font \"" + font.Name + L"\" could not be created");
}

FontHandle::~FontHandle() { DeleteObject(font_); }

}  // namespace vcl
