#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "ControlSpec.h"
#include "TForm.h"
#include "TabOrder.h"

namespace vcl {

// The form's top-level widget and its tab order. Controls are its child
// widgets; whichever of a control and its form goes first takes the widget
// with it.
class TForm::Impl {
public:
    explicit Impl(const TFormSpec& spec);

    void Show();
    QWidget& Window() { return *window_; }

    // Puts a new control's widget at its place and size, with the form's
    // font, into the tab order. Its object name is the control's ID, by which the
    // tests find it.
    void Place(QWidget& control, const ControlSpec& spec);

private:
    // The control with this ID.
    QWidget* Control(int id) const;

    // Before the window, so that it is still there while the window's
    // children go and leave it.
    TabOrder tabOrder_;
    std::unique_ptr<QWidget> window_;
};

// Runs a handler of the program's; what it throws is shown by Application
// and goes no further, since nothing may unwind through Qt's event loop.
void RunHandler(const std::function<void()>& handler);

}  // namespace vcl
