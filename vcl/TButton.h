#pragma once

#include <functional>
#include <memory>

#include "ControlSpec.h"

namespace vcl {

class TForm;

// A push button; OnClick runs when it is clicked, by mouse, keyboard or BM_CLICK.
class TButton {
public:
    TButton(TForm& parent, const ControlSpec& spec);
    ~TButton();
    TButton(const TButton&) = delete;
    TButton& operator=(const TButton&) = delete;

    std::function<void()> OnClick;

    // The back end's control.
    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vcl
