/*
 * Builds a fixed-size Qt window from a form spec and keeps its controls and their tab order.
 * Controls enter through Place, which names each widget after its numeric ID; Control finds the
 * widget again by that name, so the tab order can work with plain IDs. RunHandler runs an event
 * handler and keeps its exceptions from passing into Qt.
 */
#include "TForm.h"

#include <QPalette>

#include <vector>

#include "FormImpl.h"
#include "QtText.h"
#include "TApplication.h"

namespace vcl {

TForm::TForm(const TFormSpec& spec) : font_(spec.font), impl_(std::make_unique<Impl>(spec)) {}

TForm::~TForm() = default;

void TForm::Show() { impl_->Show(); }

TForm::Impl::Impl(const TFormSpec& spec) : window_(std::make_unique<QWidget>()) {
    // A dialog frame: a title and a close box, nothing to minimise, maximise or resize.
    window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    window_->setWindowTitle(FromCp1251(spec.caption));
    window_->setFixedSize(spec.clientWidth, spec.clientHeight);
    window_->move(spec.left, spec.top);
    window_->setFont(ToQFont(spec.font));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, ToQColor(spec.color));
    palette.setColor(QPalette::WindowText, ToQColor(spec.font.Color));
    palette.setColor(QPalette::ButtonText, ToQColor(spec.font.Color));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
}

void TForm::Impl::Show() {
    window_->show();
    window_->activateWindow();
    const std::vector<int> ids = tabOrder_.Ids();
    // An empty chain has no front, so a form without controls just shows.
    if (!ids.empty()) Control(ids.front())->setFocus(Qt::TabFocusReason);
}

QWidget* TForm::Impl::Control(int id) const {
    return window_->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void TForm::Impl::Place(QWidget& control, const ControlSpec& spec) {
    control.setParent(window_.get());
    // Parent and name must both be set before the tab loop below, since Control searches the
    // window's direct children by name.
    control.setObjectName(QString::number(spec.id));
    control.setGeometry(spec.left, spec.top, spec.width, spec.height);
    control.setFocusPolicy(Qt::StrongFocus);
    tabOrder_.Place(spec.id, spec.tabOrder);
    // Tab follows the chain first to last, and Qt closes it into a ring.
    const std::vector<int> ids = tabOrder_.Ids();
    // With IDs 3, 1, 2 in the chain, this links 3 to 1, then 1 to 2.
    for (std::size_t i = 1; i < ids.size(); ++i) QWidget::setTabOrder(Control(ids[i - 1]), Control(ids[i]));
    // The ID is captured by value, as the spec may be gone when the control is destroyed.
    QObject::connect(&control, &QObject::destroyed, window_.get(), [this, id = spec.id] { tabOrder_.Remove(id); });
    control.show();
}

void RunHandler(const std::function<void()>& handler) {
    // Calling an empty std::function would throw, so an event without a handler is skipped.
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        Application.HandleException();
    }
}

}  // namespace vcl
