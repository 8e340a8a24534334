/*
 * Types into the display of a real trainer window and sends Ctrl+Z to see how far an undo reaches:
 * typed letters must go, and text put there by a command must stay. Each test makes its own window
 * and takes the display's text as the state to return to.
 */
#include <QTest>

#include "FixedTexts.h"
#include "QtTests.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

void Type(QWidget& widget, const QString& text) {
    widget.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&widget, text);
}

void Undo(QWidget& widget) { QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier); }

// What the user types into the display, undone with Ctrl+Z.
class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void typingIsUndoneWithCtrlZ_data() {
        QTest::addColumn<int>("commands");
        QTest::newRow("into the initial lines") << 0;
        QTest::newRow("into a question just loaded") << 1;
        QTest::newRow("into an answer") << 2;
    }
    void typingIsUndoneWithCtrlZ() {
        QFETCH(int, commands);
        TrainerWindow window;
        // The rows build on each other: 0 leaves the window as it started, 1 loads a file, and 2
        // also asks for the answer.
        if (commands >= 1) QCOMPARE(window.Load({e2e::FirstFile()}), QStringList());
        if (commands >= 2) window.Click(e2e::AnswerButton);
        const QString shown = window.DisplayText();
        Type(window.Display(), QStringLiteral("abc"));
        // Nothing moves the cursor before the typing, so this also holds it to the start of the
        // text.
        QCOMPARE(window.DisplayText(), QStringLiteral("abc") + shown);
        Undo(window.Display());
        QCOMPARE(window.DisplayText(), shown);
        // Nothing typed is left to undo, so a second Ctrl+Z must not take away the program's own
        // text.
        Undo(window.Display());
        QCOMPARE(window.DisplayText(), shown);
    }

    void anUndoDoesNotReachBackAcrossACommand() {
        TrainerWindow window;
        QCOMPARE(window.Load({e2e::FirstFile()}), QStringList());
        Type(window.Display(), QStringLiteral("abc"));
        window.Click(e2e::NextButton);
        // Read after the command, so the undo below may bring back neither "abc" nor the question
        // it was typed into.
        const QString shown = window.DisplayText();
        QCOMPARE(shown, Shows({FromMarker(e2e::FirstFile().questions[1].question), AnswerHint}));
        Undo(window.Display());
        QCOMPARE(window.DisplayText(), shown);
    }
};

}  // namespace

QObject* MakeUndoTest() { return new UndoTest; }

}  // namespace korvimo::qt_tests

#include "UndoTest.moc"
