/*
 * Moves the focus to a control of another thread's window and types keys through the system's
 * input queue. SendInput names no target, so the keys go wherever the focus is and Focus has to
 * come first.
 */
#include "Keyboard.h"

#include <vector>

#include "DriverError.h"

namespace korvimo::e2e {

void Keyboard::Focus(DWORD guiThread, HWND window, HWND control) {
    // Sharing the window thread's input state lets this thread set its focus.
    if (!AttachThreadInput(GetCurrentThreadId(), guiThread, TRUE))
        throw DriverError("cannot share the program's input state: " + LastErrorText());
    SetForegroundWindow(window);
    SetFocus(control);
    // Detaches again so that the two threads share input state only while the focus moves.
    AttachThreadInput(GetCurrentThreadId(), guiThread, FALSE);
}

HWND Keyboard::FocusOf(DWORD guiThread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Null means either that no control has the focus or that the thread could not be queried.
    return GetGUIThreadInfo(guiThread, &info) ? info.hwndFocus : nullptr;
}

void Keyboard::Press(WORD key, bool withShift, bool extended) { PressWith(withShift ? VK_SHIFT : 0, key, extended); }

void Keyboard::PressWithCtrl(WORD key) { PressWith(VK_CONTROL, key, false); }

void Keyboard::PressWith(WORD modifier, WORD key, bool extended) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD k, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = k;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    // The modifier encloses the key: Ctrl+Z becomes Ctrl down, Z down, Z up, Ctrl up, sent in one
    // call so that no other input falls between.
    if (modifier) add(modifier, 0);
    const DWORD keyFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    add(key, keyFlags);
    add(key, keyFlags | KEYEVENTF_KEYUP);
    if (modifier) add(modifier, KEYEVENTF_KEYUP);
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        throw DriverError("cannot type a key: " + LastErrorText());
}

}  // namespace korvimo::e2e
