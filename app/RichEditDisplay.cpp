/*
 * Passes display calls on to the rich edit box, cutting each text with ExcerptForDisplay first.
 */
#include "RichEditDisplay.h"

#include "DisplayExcerpt.h"

namespace korvimo {

void RichEditDisplay::Clear() { richEdit_.Clear(); }

void RichEditDisplay::SetColor(Color color) {
    // Changes a copy of the current font, so a chosen typeface and size survive.
    vcl::TFont font = richEdit_.Font();
    font.Color = color;
    richEdit_.SetFont(font);
}

void RichEditDisplay::AppendLine(std::string_view cp1251Text) {
    const DisplayExcerpt excerpt = ExcerptForDisplay(cp1251Text);
    richEdit_.Add(excerpt.shown);
    if (!excerpt.notice.empty()) richEdit_.Add(excerpt.notice);
}

}  // namespace korvimo
