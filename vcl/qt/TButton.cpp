#include "TButton.h"

#include <QPushButton>

#include "FormImpl.h"
#include "QtText.h"

namespace vcl {

class TButton::Impl {
public:
    // The form's widget owns it, and deletes it with itself.
    QPushButton* button = nullptr;
};

TButton::TButton(TForm& parent, const ControlSpec& spec) : impl_(std::make_unique<Impl>()) {
    auto* button = new QPushButton(FromCp1251(spec.caption));
    // Enter presses the focused button as Space does, on a form as in a dialog.
    button->setAutoDefault(true);
    parent.Backend().Place(*button, spec);
    QObject::connect(button, &QPushButton::clicked, button, [this] { RunHandler(OnClick); });
    impl_->button = button;
}

TButton::~TButton() = default;

}  // namespace vcl
