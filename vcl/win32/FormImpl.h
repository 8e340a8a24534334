#pragma once

#include <cstdint>
#include <memory>

#include "BoundWindow.h"
#include "FontConversion.h"
#include "SolidBrush.h"
#include "TForm.h"
#include "TabOrder.h"
#include "Win32.h"

namespace vcl {

// The form's window, its font and background brush, and its tab order.
class TForm::Impl : public BoundWindow {
public:
    explicit Impl(const TFormSpec& spec);

    void Show();

    // For the message loop: Tab and Shift+Tab move between the controls,
    // Enter and Space press the focused button. True if the message was
    // handled so.
    bool PreTranslateMessage(MSG& message);

    // For the controls, as they are created.
    HFONT FontHandle() const { return fontHandle_.Get(); }
    void PlaceInTabOrder(HWND control, int tabOrder);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetClientSize(int width, int height);
    void FocusControl();

    vcl::FontHandle fontHandle_;
    SolidBrush background_;
    TabOrder tabOrder_;
    // The control that had the focus when the form was last deactivated.
    HWND lastFocus_ = nullptr;
};

}  // namespace vcl
