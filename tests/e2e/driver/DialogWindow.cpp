/*
 * Works a dialog from outside through messages to it and its controls. Reads go through
 * WindowText, while a press is posted and its effect is then awaited by polling the window handle.
 * Failures quote the box's own caption and message.
 */
#include "DialogWindow.h"

#include "DriverError.h"
#include "SentMessage.h"
#include "WideText.h"

namespace korvimo::e2e {
namespace {

std::wstring WindowText(HWND window) {
    // Starts empty, so a window that does not answer gives an empty string; longer text is cut at
    // 2047 characters.
    wchar_t text[2048] = L"";
    SentMessage(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

std::wstring DialogWindow::Caption() const { return WindowText(dialog_); }

HWND DialogWindow::Item(int id) const {
    HWND item = GetDlgItem(dialog_, id);
    if (!item) throw DriverError(Describe() + " has no control with ID " + std::to_string(id));
    return item;
}

std::wstring DialogWindow::ItemText(int id) const { return WindowText(Item(id)); }

std::string DialogWindow::Describe() const {
    std::string description = "the box \"" + ToUtf8(Caption()) + "\"";
    // Item() calls Describe() when a control is missing, so without this check a box with no
    // message text would recurse endlessly.
    if (HasItem(0xFFFF)) description += " saying \"" + ToUtf8(MessageText()) + "\"";
    return description;
}

void DialogWindow::Press(int buttonId) const {
    // Posted, not sent, so the call returns even while the button's handler is still busy.
    if (!PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(Item(buttonId))))
        throw DriverError("cannot press button " + std::to_string(buttonId) + " of " + Describe());
}

void DialogWindow::WaitClosed(Millis timeout) const {
    if (!WaitUntil([&] { return !IsWindow(dialog_); }, timeout)) throw DriverError(Describe() + " did not close");
}

void DialogWindow::Close(int buttonId) const {
    Press(buttonId);
    WaitClosed();
}

LRESULT DialogWindow::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    const auto result = SentMessage(window, message, wParam, lParam);
    if (!result)
        throw DriverError(Describe() + " did not answer message " + std::to_string(message) + " in " +
                          std::to_string(DefaultTimeout.count() / 1000) + " s");
    return *result;
}

}  // namespace korvimo::e2e
