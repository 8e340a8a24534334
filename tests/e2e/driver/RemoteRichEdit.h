#pragma once

#include <windows.h>

#include <string>

namespace korvimo::e2e {

// The program's rich-edit display, read from outside its process.
class RemoteRichEdit {
public:
    struct Format {
        COLORREF color = 0;
        bool uniformColor = false;  // one colour for all the text
        std::wstring face;
        LONG heightTwips = 0;
        BYTE charset = DEFAULT_CHARSET;
    };

    RemoteRichEdit(HWND edit, HANDLE process) : edit_(edit), process_(process) {}

    // With LF line ends, whatever the control uses.
    std::wstring Text() const;
    // The number of the line at the top of the visible part, from 0.
    int FirstVisibleLine() const;
    // Whether the start of the last line lies below the visible part.
    bool LastLineBelowView() const;
    // The character format of all the text; the selection is put back after.
    Format AllTextFormat() const;

private:
    HWND edit_;
    HANDLE process_;
};

}  // namespace korvimo::e2e
