#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvimo {

// A list of question file names for --files-from: one name a line, LF or
// CR LF at its end, the last line's end optional, empty lines skipped. The
// names are bytes on POSIX and UTF-8 on Windows. "-" is standard input.
class NameList {
public:
    // Longer than any name a file system takes; a longer line means the
    // file is no list, and it is not read on without end.
    static constexpr std::size_t MaxLineBytes = 64 * 1024;

    // Appends the names in the list to names. False, with error set to a
    // sentence for the user, when the list cannot be read or holds no names
    // (a NUL byte, a line longer than any name, or text that is not UTF-8
    // on Windows).
    static bool Read(const std::filesystem::path& list, std::vector<std::filesystem::path>& names, std::string& error);
};

}  // namespace korvimo
