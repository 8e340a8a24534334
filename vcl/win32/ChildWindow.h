#pragma once

#include <functional>

#include "ControlSpec.h"
#include "Handles.h"

namespace vcl {

class TForm;

// The window of one control on a form: created from its ControlSpec with the
// form's font, placed in the form's tab order, and destroyed with this object
// unless the form's window took it along first.
class ChildWindow {
public:
    ChildWindow(TForm& parent, const wchar_t* className, unsigned long style, unsigned long exStyle,
                const ControlSpec& spec);
    ~ChildWindow();
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;

    // Null once the window is gone.
    WindowHandle Handle() const;

    // Called with the notification code of each WM_COMMAND the control sends.
    std::function<void(unsigned notifyCode)> OnCommand;

    // The ChildWindow behind a control's window, or null for any other window.
    static ChildWindow* FromHandle(WindowHandle window);

private:
    WindowHandle handle_;
};

}  // namespace vcl
