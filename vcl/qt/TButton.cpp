#include "TButton.h"

#include <QPointer>
#include <QPushButton>

#include "FormImpl.h"
#include "QtText.h"

namespace vcl {

class TButton::Impl {
public:
    QPointer<QPushButton> button;
};

TButton::TButton(TForm& parent, const ControlSpec& spec) : impl_(std::make_unique<Impl>()) {
    auto* button = new QPushButton(FromCp1251(spec.caption));
    // Enter presses the focused button as Space does, on a form as in a dialog.
    button->setAutoDefault(true);
    parent.Backend().Place(*button, spec);
    QObject::connect(button, &QPushButton::clicked, button, [this] { RunHandler(OnClick); });
    impl_->button = button;
}

TButton::~TButton() { delete impl_->button.data(); }

}  // namespace vcl
