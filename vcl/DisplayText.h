#pragma once

#include <string>
#include <string_view>

namespace vcl {

// For the back ends: a Windows-1251 text as a multi-line text box takes it.
// Its LF breaks become the box's own paragraph break; a NUL, which a damaged
// file may hold and which would end the box's text, becomes a blank.
std::string PrepareForDisplay(std::string_view cp1251, char paragraphBreak);

}  // namespace vcl
