#include "TButton.h"

#include "Win32.h"

namespace vcl {

TButton::TButton(TForm& parent, const ControlSpec& spec) : window_(parent, L"Button", BS_PUSHBUTTON, 0, spec) {
    window_.OnCommand = [this](unsigned notifyCode) {
        if (notifyCode == BN_CLICKED && OnClick) OnClick();
    };
}

}  // namespace vcl
