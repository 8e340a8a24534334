#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

namespace korvimo::window_tests {

// Works the modal boxes that one action opens, in the order they open:
// each expected box is handed to its step, which must close it. A box that
// nobody expected is cancelled, so a test fails instead of hanging.
class ModalBoxes {
public:
    using Step = std::function<void(QWidget& box)>;

    ModalBoxes& Then(QString what, Step step);
    // Runs the action (a click, a key) and returns once it is over; the
    // problems seen on the way, empty if every box came and went as expected.
    QStringList Run(const std::function<void()>& action);

private:
    struct Expected {
        QString what;
        Step step;
    };
    std::deque<Expected> expected_;
};

}  // namespace korvimo::window_tests
