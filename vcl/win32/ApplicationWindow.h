#pragma once

#include <string_view>

#include "BoundWindow.h"

namespace vcl {

// The program's own window, the one the taskbar lists: it carries the
// taskbar button under the application's title and owns every form, so that
// no form gets a button of its own. It is shown, since the taskbar lists only
// shown windows, but has no size, so nothing of it is seen; whatever
// activates it (its taskbar button) passes that on to the main form.
class ApplicationWindow : public BoundWindow {
public:
    // The one of the program, made on first use.
    static ApplicationWindow& Get();
    // Gone with the forms, at the end of the message loop.
    static void Destroy();

    ~ApplicationWindow() = default;

    // A Windows-1251 title.
    void SetTitle(std::string_view title);
    void Show();

private:
    ApplicationWindow();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace vcl
