#pragma once

#include <memory>
#include <string>

#include "TColor.h"
#include "TFont.h"

namespace vcl {

struct TFormSpec {
    std::wstring className;  // the window class, registered on first use
    std::string caption;     // Windows-1251
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    TColor color = clBtnFace;
    TFont font;  // for every control that has no font of its own
};

// A top-level window holding controls, of fixed size, with a caption and a
// system menu but no minimise or maximise (the one border style we need). Each control passes the commands it
// sends back to its own handler; an exception from a handler is shown by
// Application and goes no further.
class TForm {
public:
    explicit TForm(const TFormSpec& spec);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void Show();
    const TFont& Font() const { return font_; }

    // The window system's side of the form, which only the layer's back end
    // knows; its controls and dialogs reach their form through it.
    class Impl;
    Impl& Backend() const { return *impl_; }

private:
    TFont font_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vcl
