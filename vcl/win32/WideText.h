#pragma once

#include <string>
#include <string_view>

namespace vcl {

// The one place where the program's Windows-1251 texts become UTF-16 for the
// window system, so Cyrillic shows whatever the system's own code page is.
std::wstring WideFromCp1251(std::string_view cp1251);

// For messages that the C++ runtime writes in the system's code page.
std::wstring WideFromSystemText(std::string_view text);

std::wstring WideFromUtf8(std::string_view utf8);

std::string Utf8FromWide(std::wstring_view text);

}  // namespace vcl
