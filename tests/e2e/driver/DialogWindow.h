#pragma once

#include <windows.h>

#include <string>

#include "Wait.h"

namespace korvimo::e2e {

// A modal box of the program under test, worked through its controls.
class DialogWindow {
public:
    explicit DialogWindow(HWND dialog) : dialog_(dialog) {}

    HWND Handle() const { return dialog_; }
    std::wstring Caption() const;
    bool HasItem(int id) const { return GetDlgItem(dialog_, id) != nullptr; }
    HWND Item(int id) const;
    std::wstring ItemText(int id) const;
    // A message box's text.
    std::wstring MessageText() const { return ItemText(0xFFFF); }
    // Caption and message, for failure messages.
    std::string Describe() const;

    // Presses one of its buttons, as a click on it would.
    void Press(int buttonId) const;
    void WaitClosed(Millis timeout = DefaultTimeout) const;
    // Presses the button and waits for the box to close.
    void Close(int buttonId) const;

    // Sends a message, failing rather than hanging if the box stops answering.
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    HWND dialog_;
};

}  // namespace korvimo::e2e
