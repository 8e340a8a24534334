/*
 * Answers modal boxes while the action that opens them is still blocked, using a timer that fires
 * inside the boxes' own event loops. Then queues the steps in the order the boxes should open; Run
 * gives each new box to the next step and returns the problems, an empty list if all went as
 * planned.
 */
#include "ModalBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace korvimo::window_tests {

ModalBoxes& ModalBoxes::Then(QString what, Step step) {
    expected_.push_back({std::move(what), std::move(step)});
    return *this;
}

QStringList ModalBoxes::Run(const std::function<void()>& action) {
    QStringList problems;
    // Turns null when the box is destroyed, so a later box at the same address still counts as
    // new.
    QPointer<QWidget> handled;
    QElapsedTimer sinceLast;
    sinceLast.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == handled || !box->isVisible()) {
            // Closing a stuck box lets the action return instead of hanging the test.
            if (box && sinceLast.elapsed() > 10000) {
                problems << QStringLiteral("a box stayed open: ") + box->windowTitle();
                if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
            }
            return;
        }
        handled = box;
        sinceLast.restart();
        if (expected_.empty()) {
            problems << QStringLiteral("an unexpected box: ") + box->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
            return;
        }
        // Outside this poll, so that it keeps watching for a box that the
        // step itself opens.
        QTimer::singleShot(0, box, [box, step = expected_.front().step] { step(*box); });
        // The scheduled call holds its own copy of the step, so the entry can go before it runs.
        expected_.pop_front();
    });
    poll.start();
    action();
    poll.stop();
    for (const auto& e : expected_) problems << QStringLiteral("never opened: ") + e.what;
    expected_.clear();
    return problems;
}

}  // namespace korvimo::window_tests
