#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace korvimo::e2e {

// The characters of the text that the font the system picks for this face
// and charset draws as an empty box, for lack of a glyph. The driver runs in
// the same Wine as the program, so it gets the same font.
std::wstring MissingGlyphs(const std::wstring& face, BYTE charset, std::wstring_view text);

}  // namespace korvimo::e2e
