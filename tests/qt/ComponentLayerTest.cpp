/*
 * Builds small forms straight from the component classes, shows them and works the Qt widgets
 * behind them. The number given to a component is its widget's object name, which is how the tests
 * find it, and the form's caption is how they find the window, so a form has to be shown before it
 * can be looked up. One test follows how added texts join what the box already holds, the other
 * how an exception leaves a click handler, appears in an error box and lets the next click work.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "ModalBoxes.h"
#include "QtTests.h"
#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TRichEdit.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

vcl::TFormSpec SmallForm() {
    vcl::TFormSpec spec;
    spec.className = L"VclTestForm";
    // ShownWindow looks for this caption, so both tests have to pass the same text.
    spec.caption = "vcl test";
    spec.clientWidth = 300;
    spec.clientHeight = 200;
    return spec;
}

// The component layer's Qt back end on its own, where the trainer's window
// does not reach: lines added after nothing, empty lines or typed text, and
// a handler that throws.
class ComponentLayerTest : public QObject {
    Q_OBJECT

private slots:
    void eachAddedTextStartsANewLine_data() {
        QTest::addColumn<QStringList>("typed");  // typed before, as the user may
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << QStringList() << QStringList{"a"} << QStringLiteral("a");
        // An empty first line still counts as a line: the box looks empty when "b" arrives, yet
        // "b" must go to the second line. Testing for an empty box alone would give "b" without
        // the line feed.
        QTest::newRow("an empty line first") << QStringList() << QStringList{"", "b"} << QStringLiteral("\nb");
        QTest::newRow("empty lines only") << QStringList() << QStringList{"", "", ""} << QStringLiteral("\n\n");
        QTest::newRow("LF inside a text") << QStringList() << QStringList{"a\nb", "c"} << QStringLiteral("a\nb\nc");
        // The text's own LF opens an empty line and the next text starts one further down, hence
        // two line feeds.
        QTest::newRow("a text ending in LF") << QStringList() << QStringList{"a\n", "b"} << QStringLiteral("a\n\nb");
        QTest::newRow("after typed text") << QStringList{"typed"} << QStringList{"added"} << QStringLiteral("typed\nadded");
        // Put in through arg because a plain C string would end at the NUL. The character must
        // come out as a space, with the "b" behind it kept.
        QTest::newRow("a NUL from a damaged file") << QStringList() << QStringList{QStringLiteral("a%1b").arg(QChar(0))}
                                                   << QStringLiteral("a b");
    }
    void eachAddedTextStartsANewLine() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        vcl::TForm form(SmallForm());
        vcl::TRichEdit edit(form, {110, 0, 0, 300, 150, "", 0});
        form.Show();
        auto* box = ShownWindow(QStringLiteral("vcl test"))->findChild<QPlainTextEdit*>(QStringLiteral("110"));
        QVERIFY(box);
        // Every row starts from an empty box, whatever the component put there when it was made.
        edit.Clear();
        for (const auto& t : typed) TrainerWindow::TypeInto(*box, t);
        // The std::string is made from the byte array with its length, so a NUL inside the line
        // gets through to Add.
        for (const auto& line : lines) edit.Add(line.toLatin1().toStdString());
        QCOMPARE(box->toPlainText(), text);
    }

    void anExceptionFromAHandlerIsShownAndTheFormGoesOn() {
        // Application is shared by the whole program. Its title becomes the caption of the error
        // box, so a text of its own shows where the caption came from.
        vcl::Application.Title = "vcl error test";
        vcl::TForm form(SmallForm());
        vcl::TButton failing(form, {201, 0, 0, 80, 25, "1", 0});
        vcl::TButton working(form, {202, 0, 30, 80, 25, "2", 1});
        failing.OnClick = [] { throw std::runtime_error("the disk is full"); };
        bool workingClicked = false;
        working.OnClick = [&] { workingClicked = true; };
        form.Show();
        QWidget* window = ShownWindow(QStringLiteral("vcl test"));
        QVERIFY(window);

        // Both stay empty if no box comes up, or if it is no QMessageBox, and the comparisons
        // below then fail.
        QString caption;
        QString text;
        ModalBoxes boxes;
        boxes.Then(QStringLiteral("error box"), [&](QWidget& box) {
            caption = box.windowTitle();
            if (auto* message = qobject_cast<QMessageBox*>(&box)) {
                text = message->text();
                message->accept();
            }
        });
        // The click doesn't return until the error box is closed, so the step that closes it is
        // queued beforehand and the click runs inside Run.
        QCOMPARE(boxes.Run([&] {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("201")), Qt::LeftButton);
        }),
                 QStringList());
        QCOMPARE(caption, QStringLiteral("vcl error test"));
        // The box adds the full stop: what() gives "the disk is full" without one.
        QCOMPARE(text, QStringLiteral("the disk is full."));

        // A second button on the same form shows that events still reach the handlers after the
        // exception.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("202")), Qt::LeftButton);
        QVERIFY(workingClicked);
        // Takes the test's title off the shared object, so that later tests don't meet it.
        vcl::Application.Title = "Korvimo";
    }
};

}  // namespace

QObject* MakeComponentLayerTest() { return new ComponentLayerTest; }

}  // namespace korvimo::qt_tests

#include "ComponentLayerTest.moc"
