/*
 * Selects a font made from a face and charset into the screen's device context, and collects the
 * characters it has no glyph for.
 */
#include "FontGlyphs.h"

#include <vector>

#include "DriverError.h"

namespace korvimo::e2e {

std::wstring MissingGlyphs(const std::wstring& face, BYTE charset, std::wstring_view text) {
    LOGFONTW description{};
    description.lfHeight = -16;
    description.lfCharSet = charset;
    // The structure is zeroed, so copying at most 31 characters keeps the name terminated.
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&description);
    HDC screen = GetDC(nullptr);
    if (!font || !screen) throw DriverError("cannot make the font " + std::to_string(charset) + ": " + LastErrorText());
    HGDIOBJ previous = SelectObject(screen, font);
    std::vector<WORD> glyphs(text.size());
    const DWORD found = GetGlyphIndicesW(screen, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                         GGI_MARK_NONEXISTING_GLYPHS);
    // A font still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    if (found == GDI_ERROR) throw DriverError("cannot look up the glyphs of a font");
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] == 0xFFFF) missing += text[i];
    return missing;
}

}  // namespace korvimo::e2e
