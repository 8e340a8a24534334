#pragma once

#include <filesystem>
#include <string>

namespace korvimo {

// A path as the terminal shows it: UTF-8 on Windows, the bytes as given on POSIX.
inline std::string Utf8Path(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace korvimo
