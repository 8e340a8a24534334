#pragma once

// Between TFont and the window system's font descriptions.

#include "TFont.h"
#include "Win32.h"

namespace vcl {

LOGFONTW ToLogFont(const TFont& font);
TFont FromLogFont(const LOGFONTW& logFont, COLORREF color);

// Face, size, style, charset and colour, for a rich edit control.
CHARFORMAT2W ToCharFormat(const TFont& font);

// An HFONT made from a TFont, deleted with this object.
class FontHandle {
public:
    explicit FontHandle(const TFont& font);
    ~FontHandle();
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;

    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

}  // namespace vcl
