#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace vcl {

// The files in what an Explorer-style file chooser wrote into its buffer:
// one full path, or the folder followed by the names in it, each ending in
// NUL, with an empty name at the end. fileOffset is where the (first) name
// starts. The order is the chooser's.
std::vector<std::filesystem::path> ChosenFiles(std::wstring_view buffer, unsigned fileOffset);

}  // namespace vcl
