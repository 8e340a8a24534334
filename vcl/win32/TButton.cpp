/*
 * A push button that turns the BN_CLICKED notification of its window into a call of OnClick.
 */
#include "TButton.h"

#include "ChildWindow.h"
#include "Win32.h"

namespace vcl {

class TButton::Impl {
public:
    Impl(TForm& parent, const ControlSpec& spec) : window(parent, L"Button", BS_PUSHBUTTON, 0, spec) {}
    ChildWindow window;
};

TButton::TButton(TForm& parent, const ControlSpec& spec) : impl_(std::make_unique<Impl>(parent, spec)) {
    // The handler holds this, so the button must stay at its address.
    impl_->window.OnCommand = [this](unsigned notifyCode) {
        if (notifyCode == BN_CLICKED && OnClick) OnClick();
    };
}

TButton::~TButton() = default;

}  // namespace vcl
