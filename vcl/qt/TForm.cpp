#include "TForm.h"

#include <QPalette>

#include <algorithm>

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
    if (!tabOrder_.empty()) tabOrder_.front().second->setFocus(Qt::TabFocusReason);
}

void TForm::Impl::Place(QWidget& control, const ControlSpec& spec) {
    control.setParent(window_.get());
    control.setObjectName(QString::number(spec.id));
    control.setGeometry(spec.left, spec.top, spec.width, spec.height);
    control.setFocusPolicy(Qt::StrongFocus);
    auto after = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                              [&](const auto& entry) { return entry.first > spec.tabOrder; });
    tabOrder_.insert(after, {spec.tabOrder, &control});
    // Tab follows the chain first to last, and Qt closes it into a ring.
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1].second, tabOrder_[i].second);
    QObject::connect(&control, &QObject::destroyed, window_.get(), [this, widget = &control] {
        std::erase_if(tabOrder_, [&](const auto& entry) { return entry.second == widget; });
    });
    control.show();
}

void RunHandler(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        Application.HandleException();
    }
}

}  // namespace vcl
