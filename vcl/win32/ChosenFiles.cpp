/*
 * Splits a file chooser's result buffer into full paths, telling one file from several by the
 * character before fileOffset.
 */
#include "ChosenFiles.h"

#include <string>

namespace vcl {

namespace {

std::wstring_view UpToNul(std::wstring_view text, std::size_t from) {
    if (from >= text.size()) return {};
    const std::wstring_view rest = text.substr(from);
    // Without a NUL, find gives npos and the rest of the buffer is taken.
    return rest.substr(0, rest.find(L'\0'));
}

}  // namespace

std::vector<std::filesystem::path> ChosenFiles(std::wstring_view buffer, unsigned fileOffset) {
    const std::wstring_view first = UpToNul(buffer, 0);
    // A single file comes as one full path, its name behind a separator.
    if (fileOffset == 0 || fileOffset > buffer.size() || buffer[fileOffset - 1] != L'\0')
        return {std::filesystem::path(first)};
    const std::filesystem::path folder(first);
    std::vector<std::filesystem::path> files;
    // For folder "C:\d" with a.txt and b.txt, the names start at 5 and 11, and the empty one at 17
    // ends the loop.
    for (std::size_t at = fileOffset;;) {
        const std::wstring_view name = UpToNul(buffer, at);
        if (name.empty()) break;
        files.push_back(folder / name);
        at += name.size() + 1;
    }
    return files;
}

}  // namespace vcl
