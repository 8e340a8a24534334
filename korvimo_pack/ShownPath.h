#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvimo {

// A path as korvimo-pack prints it: UTF-8 on Windows, the bytes as given on
// POSIX, with every control character, and every byte that is no part of a
// UTF-8 character, shown escaped (\n, \t, \r, \xHH; \u{HHHH} for half a
// UTF-16 pair on Windows), so no name can end a line early, forge another
// line or send the terminal an escape sequence.
std::string ShownPath(const std::filesystem::path& path);

// The same for text already in UTF-8 (or in bytes) form.
std::string ShownText(std::string_view text);

}  // namespace korvimo
