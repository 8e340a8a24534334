#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvimo {

// What the command line asks for. Arguments come as paths so file names
// keep their bytes on POSIX and their wide characters on Windows.
struct PackOptions {
    bool help = false;
    bool version = false;
    std::filesystem::path folder;  // empty: the current directory
    std::vector<std::filesystem::path> files;
    std::string error;  // set when the command line cannot be used

    static PackOptions Parse(const std::vector<std::filesystem::path>& args);
};

}  // namespace korvimo
