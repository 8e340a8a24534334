#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvimo {

// What the command line asks for. Arguments come as paths so file names
// keep their bytes on POSIX and their wide characters on Windows.
struct PackOptions {
    // A question file, or a list of them (--files-from) read in its place.
    struct Input {
        std::filesystem::path name;
        bool isList = false;
    };

    bool help = false;
    bool version = false;
    bool game = false;             // the game page rather than the HTML pack
    std::filesystem::path folder;  // empty: the current directory
    std::vector<Input> inputs;     // in the order given
    std::string error;             // set when the command line cannot be used

    static PackOptions Parse(const std::vector<std::filesystem::path>& args);
};

}  // namespace korvimo
