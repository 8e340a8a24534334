#pragma once

#include <windows.h>

namespace korvimo::e2e {

// Keys typed as a user types them, into the window that has the focus.
class Keyboard {
public:
    // Gives the program's window the focus on one of its controls, as a
    // user's click would.
    static void Focus(DWORD guiThread, HWND window, HWND control);
    // The control with the keyboard focus in the program's window thread.
    static HWND FocusOf(DWORD guiThread);
    // An extended key: one of the number pad's Enter, or of the arrows and
    // the block above them.
    static void Press(WORD key, bool withShift = false, bool extended = false);
    // The key with Ctrl held down, as in Ctrl+Z.
    static void PressWithCtrl(WORD key);

private:
    // modifier 0: none.
    static void PressWith(WORD modifier, WORD key, bool extended);
};

}  // namespace korvimo::e2e
