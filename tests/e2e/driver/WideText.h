#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvimo::e2e {

// The program shows Windows-1251 texts as UTF-16; the tests compare UTF-8,
// which GoogleTest prints readably when a check fails. The driver converts on
// its own rather than with the program's code, so a fault there shows.
std::wstring FromCp1251(std::string_view bytes);
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);
std::string Cp1251ToUtf8(std::string_view bytes);

// CR LF and a lone CR (a rich edit's paragraph end) both become LF.
std::wstring WithLfLineEnds(std::wstring_view text);

// A path as Windows sees it; a Unix path from the build becomes one on
// Wine's Z: drive, which maps the Unix root.
std::filesystem::path WindowsPath(std::string_view path);

}  // namespace korvimo::e2e
