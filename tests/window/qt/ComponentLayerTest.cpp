/*
 * Drives the component layer's form, rich edit and buttons directly through their Qt widgets. The
 * parameterised test checks how added texts are split into lines; the other checks that an
 * exception in a click handler ends in an error box and the form still works afterwards. Forms are
 * found by caption and widgets by their id as object name, so the strings looked up must match the
 * specs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "ModalBoxes.h"
#include "QtDriver.h"
#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TRichEdit.h"

namespace korvimo::window_tests {
namespace {

vcl::TFormSpec SmallForm() {
    vcl::TFormSpec spec;
    spec.className = L"VclTestForm";
    spec.caption = "vcl test";
    spec.clientWidth = 300;
    spec.clientHeight = 200;
    return spec;
}

// The component layer's Qt back end on its own, where the trainer's window
// does not reach: lines added after nothing, empty lines or typed text, and
// a handler that throws.
struct AddedLines {
    // Used as the test's name, so it has to be unique and made of letters and digits.
    const char* what;
    QStringList typed;  // typed before, as the user may
    QStringList lines;
    QString text;
};

class QtRichEdit : public ::testing::TestWithParam<AddedLines> {};

TEST_P(QtRichEdit, EachAddedTextStartsANewLine) {
    const AddedLines& c = GetParam();
    vcl::TForm form(SmallForm());
    vcl::TRichEdit edit(form, {.id = 110, .width = 300, .height = 150});
    form.Show();
    auto* box = ShownWindow(QStringLiteral("vcl test"))->findChild<QPlainTextEdit*>(QStringLiteral("110"));
    ASSERT_TRUE(box);
    edit.Clear();
    for (const auto& t : c.typed) QtDriver::TypeInto(*box, t);
    // Latin-1 gives one byte per character and the length is carried along, so a NUL inside the
    // text reaches Add instead of ending it.
    for (const auto& line : c.lines) edit.Add(line.toLatin1().toStdString());
    EXPECT_EQ(box->toPlainText().toStdString(), c.text.toStdString());
}

// A separator goes before each text but the first, even when the display still looks empty: ""
// then "b" gives "\nb", and three empty texts give two LFs. An LF ending a text adds to the
// separator, so "a\n" then "b" leaves an empty line. Text typed by the user counts as a first
// line, and a NUL shows as a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtRichEdit,
    ::testing::Values(AddedLines{"OneLine", {}, {"a"}, QStringLiteral("a")},
                      AddedLines{"AnEmptyLineFirst", {}, {"", "b"}, QStringLiteral("\nb")},
                      AddedLines{"EmptyLinesOnly", {}, {"", "", ""}, QStringLiteral("\n\n")},
                      AddedLines{"LfInsideAText", {}, {"a\nb", "c"}, QStringLiteral("a\nb\nc")},
                      AddedLines{"ATextEndingInLf", {}, {"a\n", "b"}, QStringLiteral("a\n\nb")},
                      AddedLines{"AfterTypedText", {"typed"}, {"added"}, QStringLiteral("typed\nadded")},
                      AddedLines{
                          "ANulFromADamagedFile", {}, {QStringLiteral("a%1b").arg(QChar(0))}, QStringLiteral("a b")}),
    [](const ::testing::TestParamInfo<AddedLines>& added) { return std::string(added.param.what); });

TEST(QtForm, AnExceptionFromAHandlerIsShownAndTheFormGoesOn) {
    vcl::Application.Title = "vcl error test";
    vcl::TForm form(SmallForm());
    vcl::TButton failing(form, {.id = 201, .width = 80, .height = 25, .caption = "1"});
    // Starting at 30, below the first button's height of 25, keeps the two apart so that each
    // click hits its own button.
    vcl::TButton working(form, {.id = 202, .top = 30, .width = 80, .height = 25, .caption = "2", .tabOrder = 1});
    failing.OnClick = [] { throw std::runtime_error("the disk is full"); };
    bool workingClicked = false;
    working.OnClick = [&] { workingClicked = true; };
    form.Show();
    QWidget* window = ShownWindow(QStringLiteral("vcl test"));
    ASSERT_TRUE(window);

    QString caption;
    QString text;
    ModalBoxes boxes;
    // Queued before the click, because the modal box holds the click up until something closes it.
    // The title is read before the cast, so a dialog of another kind still reports it; this step
    // leaves such a dialog open, and Run rejects it after ten seconds and lists it as a problem.
    boxes.Then(QStringLiteral("error box"), [&](QWidget& box) {
        caption = box.windowTitle();
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
            text = message->text();
            message->accept();
        }
    });
    // An empty list means that one box opened, was closed by the step, and no other followed.
    EXPECT_EQ(
        boxes.Run([&] { QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("201")), Qt::LeftButton); })
            .join(u';')
            .toStdString(),
        "");
    EXPECT_EQ(caption.toStdString(), "vcl error test");
    // The handler's message has no full stop; the box is expected to add it.
    EXPECT_EQ(text.toStdString(), "the disk is full.");

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("202")), Qt::LeftButton);
    EXPECT_TRUE(workingClicked);
    // Application is global, so the title set for this test must not stay for later ones.
    vcl::Application.Title = "Korvimo";
}

}  // namespace
}  // namespace korvimo::window_tests
