#pragma once

#include <windows.h>

#include <optional>

#include "Wait.h"

namespace korvimo::e2e {

// What a window of the program under test answered to a message, or nothing
// if it gave no answer within the timeout. It waits out a slow window: Wine
// takes one whose thread has not looked for messages for five seconds for
// hung, and with SMTO_ABORTIFHUNG refuses at once, which on a busy machine
// fails a program that would answer soon.
std::optional<LRESULT> SentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   Millis timeout = DefaultTimeout);

}  // namespace korvimo::e2e
