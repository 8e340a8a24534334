#pragma once

#include <functional>

#include "ChildWindow.h"
#include "ControlSpec.h"

namespace vcl {

class TForm;

// A push button; OnClick runs when it is clicked, by mouse, keyboard or BM_CLICK.
class TButton {
public:
    TButton(TForm& parent, const ControlSpec& spec);

    std::function<void()> OnClick;

private:
    ChildWindow window_;
};

}  // namespace vcl
