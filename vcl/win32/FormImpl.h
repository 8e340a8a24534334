#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "FontConversion.h"
#include "TForm.h"
#include "Win32.h"

namespace vcl {

// The form's window, its font and background brush, and its tab order.
class TForm::Impl {
public:
    explicit Impl(const TFormSpec& spec);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Show();
    // Null once the window is closed.
    HWND Handle() const { return handle_; }

    // For the message loop: Tab and Shift+Tab move between the controls,
    // Enter and Space press the focused button. True if the message was
    // handled so.
    bool PreTranslateMessage(MSG& message);

    // For the controls, as they are created.
    HFONT FontHandle() const { return fontHandle_.Get(); }
    void PlaceInTabOrder(HWND control, int tabOrder);

private:
    friend struct FormWindowProcedure;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void SetClientSize(int width, int height);
    void FocusControl();

    HWND handle_ = nullptr;
    vcl::FontHandle fontHandle_;
    HBRUSH background_ = nullptr;
    std::vector<std::pair<int, HWND>> tabOrder_;
    // The control that had the focus when the form was last deactivated.
    HWND lastFocus_ = nullptr;
};

}  // namespace vcl
