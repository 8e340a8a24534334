/*
 * Copies a window's rectangle off the screen into memory as 24-bit BGR rows, which can then be
 * written out as a BMP file or tested for being one flat colour. The constructor does all the
 * capturing and throws DriverError when it fails, so the const methods work on finished pixels.
 * One header layout and one row length serve the capture, the file and the test alike.
 */
#include "Screenshot.h"

#include <algorithm>
#include <fstream>

#include "DriverError.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

// Rounds up to a multiple of 4: a width of 5 gives 15 + 3 = 18, and clearing the low two bits
// leaves 16.
LONG RowBytes(LONG width) { return (width * 3 + 3) & ~3; }

BITMAPINFOHEADER BottomUpBgr(LONG width, LONG height) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A positive height puts the bottom row first.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    return header;
}

}  // namespace

Screenshot::Screenshot(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) throw DriverError("cannot find where the window is: " + LastErrorText());
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;

    // The source is the whole screen, so anything lying over the window is captured with it.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const BOOL copied = BitBlt(memory, 0, 0, width_, height_, screen, rect.left, rect.top, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context.
    SelectObject(memory, previous);

    BITMAPINFOHEADER header = BottomUpBgr(width_, height_);
    pixels_.resize(static_cast<size_t>(RowBytes(width_) * height_));
    const int rows = copied ? GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels_.data(),
                                        reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS)
                            : 0;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows != height_) throw DriverError("cannot copy the window from the screen: " + LastErrorText());
}

void Screenshot::SaveBmp(const std::filesystem::path& file) const {
    const BITMAPINFOHEADER info = BottomUpBgr(width_, height_);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    // The pixels follow both headers directly, at 14 + 40 = 54 bytes.
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = static_cast<DWORD>(header.bfOffBits + pixels_.size());

    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(pixels_.data()), static_cast<std::streamsize>(pixels_.size()));
    if (!out) throw DriverError("cannot write the screenshot " + ToUtf8(file.wstring()));
}

bool Screenshot::HasDetail() const {
    const auto rowBytes = static_cast<size_t>(RowBytes(width_));
    for (size_t row = 0; row < static_cast<size_t>(height_); ++row) {
        for (size_t x = 0; x < static_cast<size_t>(width_); ++x) {
            const unsigned char* pixel = &pixels_[row * rowBytes + x * 3];
            // The reference is the first pixel stored, the bottom left one; x stops at the width,
            // so padding is never compared.
            if (!std::equal(pixel, pixel + 3, pixels_.data())) return true;
        }
    }
    return false;
}

}  // namespace korvimo::e2e
