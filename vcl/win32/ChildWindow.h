#pragma once

#include <functional>

#include "BoundWindow.h"
#include "ControlSpec.h"

namespace vcl {

class TForm;

// The window of one control on a form: created from its ControlSpec with the
// form's font and placed in the form's tab order.
class ChildWindow : public BoundWindow {
public:
    ChildWindow(TForm& parent, const wchar_t* className, unsigned long style, unsigned long exStyle,
                const ControlSpec& spec);

    // Called with the notification code of each WM_COMMAND the control sends.
    std::function<void(unsigned notifyCode)> OnCommand;
    // Changes what the control answers to WM_GETDLGCODE, the keys it asks
    // the dialog manager to leave to it; key is the message being asked about.
    std::function<LRESULT(LRESULT code, const MSG* key)> AdjustDialogCode;
    // Called with the ID of each WM_TIMER; true when the timer was the
    // owner's own, so the control's timers still reach the control.
    std::function<bool(UINT_PTR timerId)> OnTimer;

    // The ChildWindow behind a control's window, or null for any other window.
    static ChildWindow* FromHandle(HWND window);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace vcl
