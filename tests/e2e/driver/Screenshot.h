#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

namespace korvimo::e2e {

// What the screen shows of a window, frame included.
class Screenshot {
public:
    explicit Screenshot(HWND window);

    // As a 24-bit BMP file.
    void SaveBmp(const std::filesystem::path& file) const;
    // Whether anything but one flat colour was captured.
    bool HasDetail() const;

private:
    LONG width_ = 0;
    LONG height_ = 0;
    std::vector<unsigned char> pixels_;  // bottom-up rows of BGR, each padded to 4 bytes
};

}  // namespace korvimo::e2e
