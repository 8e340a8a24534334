#pragma once

#include <windows.h>

#include "Wait.h"

namespace korvimo::e2e {

// Finds the modal box (a #32770 window) that the program has open over its
// main window: message box, file chooser or font chooser.
class DialogFinder {
public:
    DialogFinder(DWORD processId, HWND owner) : processId_(processId), owner_(owner) {}

    // The box open now, or null.
    HWND Find() const;
    // Throws if none opens in time.
    HWND WaitFor(Millis timeout = DefaultTimeout) const;

private:
    DWORD processId_;
    HWND owner_;
};

}  // namespace korvimo::e2e
