#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvimo::e2e {

// An executable mapped for reading only: what it imports, which icons and
// which manifest it carries. Nothing of it runs.
class ExecutableImage {
public:
    struct IconFormat {
        int width;
        int height;
        int colors;  // 0 for 256 or more
        int bitsPerPixel;
    };

    explicit ExecutableImage(const std::filesystem::path& file);
    ~ExecutableImage();
    ExecutableImage(const ExecutableImage&) = delete;
    ExecutableImage& operator=(const ExecutableImage&) = delete;

    // Names of the DLLs it links to, in lower case.
    std::vector<std::string> ImportedDlls() const;
    // The formats of its first icon.
    std::vector<IconFormat> IconFormats() const;
    // The manifest Windows reads when it starts the program, empty if none.
    std::string Manifest() const;

private:
    HMODULE module_;
};

}  // namespace korvimo::e2e
