/*
 * Creates a control's window on its form and lets the control's owner step in on timers and dialog
 * codes through callbacks.
 */
#include "ChildWindow.h"

#include "FormImpl.h"
#include "WideText.h"

namespace vcl {

ChildWindow::ChildWindow(TForm& parent, const wchar_t* className, unsigned long style, unsigned long exStyle,
                         const ControlSpec& spec) {
    Bind(CreateWindowExW(exStyle, className, WideFromCp1251(spec.caption).c_str(),
                         style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, spec.left, spec.top, spec.width, spec.height,
                         parent.Backend().Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                         GetModuleHandleW(nullptr), nullptr),
         L"The control " + std::to_wstring(spec.id));
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(parent.Backend().FontHandle()), FALSE);
    parent.Backend().PlaceInTabOrder(Handle(), spec.tabOrder);
}

ChildWindow* ChildWindow::FromHandle(HWND window) {
    // Forms are bound the same way, so the cast is what turns a form's window into null.
    return dynamic_cast<ChildWindow*>(BoundWindow::FromHandle(window));
}

LRESULT ChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // An unset callback or a false answer lets the timer go on to the control.
    if (message == WM_TIMER && OnTimer && OnTimer(wParam)) return 0;
    const LRESULT result = Default(message, wParam, lParam);
    // The control answers first, so the callback can adjust its flags. The MSG pointer may be
    // null, when no particular key is being asked about.
    if (message == WM_GETDLGCODE && AdjustDialogCode)
        return AdjustDialogCode(result, reinterpret_cast<const MSG*>(lParam));
    return result;
}

}  // namespace vcl
