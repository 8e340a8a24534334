/*
 * Puts a trainer window through its load, next, previous and answer buttons and compares the
 * display's text and colour, and the messages that come up, with what each click should give. Each
 * test builds its own TrainerWindow, so no loaded set or colour passes from one to the next. Files
 * and dialogs are handled by the window's helpers or by a ModalBoxes queue set up before the click
 * that opens them. Clicks and loads hand back a list of problems, and an empty list means the step
 * went as planned.
 */
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

#include "FixedTexts.h"
#include "QtTests.h"
#include "Scenarios.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

using e2e::AnswerButton;
using e2e::FirstFile;
using e2e::NextButton;
using e2e::PreviousButton;
using e2e::QuestionsOf;
using e2e::SecondFile;

const QString Black = ColorName(0x000000);
const QString Green = ColorName(0x008000);
// The red part is the lowest byte, as in a Windows colour value: 0x0000FF is red, not blue.
const QString Red = ColorName(0x0000FF);

// The training commands through the window's buttons, from start-up on.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheFiveInitialLinesInBlackVerdana() {
        TrainerWindow window;
        // The expected text goes through Cp1251 first, like the other Cyrillic texts that are
        // compared by way of Text.
        QCOMPARE(window.DisplayText(), Text(Cp1251(u8"© 2026 Korvimo\n\n\n"
                                                   u8"Для того, чтобы начать тренировку, загрузите список вопросов и \n"
                                                   u8"ответов, щелкнув на кнопке выше.")));
        QCOMPARE(window.DisplayColor(), Black);
        const QFont font = window.Display().font();
        // QFont gives back the family that was asked for, so this holds even where the system
        // lacks Verdana. The face really used comes from QFontInfo.
        QCOMPARE(font.family(), QStringLiteral("Verdana"));
        // pixelSize is -1 for a font set in points, so this also demands that the size was set in
        // pixels.
        QCOMPARE(font.pixelSize(), 17);
        QCOMPARE(font.bold(), false);
        // Where Verdana is missing, a sans-serif face stands in.
        const QString shown = QFontInfo(font).family();
        QVERIFY2(shown == QStringLiteral("Verdana") || QFont(shown).styleHint() != QFont::Serif, qPrintable(shown));
    }

    // Both buttons are paired with both ways of closing the message, so neither OK nor Cancel may
    // make a difference. The button travels as an int and is turned back into a Control in the
    // test.
    void nextAndPreviousBeforeAnyLoadShowTheMessage_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("withOk");
        QTest::newRow("Next, OK") << int(NextButton) << true;
        QTest::newRow("Previous, Cancel") << int(PreviousButton) << false;
        QTest::newRow("Next, Cancel") << int(NextButton) << false;
        QTest::newRow("Previous, OK") << int(PreviousButton) << true;
    }
    void nextAndPreviousBeforeAnyLoadShowTheMessage() {
        QFETCH(int, button);
        QFETCH(bool, withOk);
        TrainerWindow window;
        // Taken before the click, to show that the message comes in a box of its own and leaves
        // the display alone.
        const QString initial = window.DisplayText();
        QCOMPARE(window.MessageAfterClick(Control(button), withOk), Text(NotLoadedMessage));
        QCOMPARE(window.DisplayText(), initial);
    }

    void showAnswerBeforeAnyLoadShowsTheRedNotice() {
        TrainerWindow window;
        // The second press must give the same notice again, not add a second one below the first.
        for (int press = 1; press <= 2; ++press) {
            window.Click(AnswerButton);
            QCOMPARE(window.DisplayText(), Shows({NotLoadedNotice}));
            QCOMPARE(window.DisplayColor(), Red);
        }
    }

    void loadOfTwoFilesNumbersTheQuestionsOnInTheOrderChosen_data() {
        QTest::addColumn<bool>("firstFileFirst");
        QTest::newRow("первый.txt chosen first") << true;
        QTest::newRow("второй.txt chosen first") << false;
    }
    void loadOfTwoFilesNumbersTheQuestionsOnInTheOrderChosen() {
        QFETCH(bool, firstFileFirst);
        const std::vector<QuestionFile> files =
            firstFileFirst ? std::vector{FirstFile(), SecondFile()} : std::vector{SecondFile(), FirstFile()};
        TrainerWindow window;
        QCOMPARE(window.Load(files), QStringList());
        // The questions of both files in the order chosen, so questions[0] belongs to whichever
        // file came first.
        const auto questions = QuestionsOf(files);
        QCOMPARE(window.DisplayText(), Shows({questions[0].question, AnswerHint}));
        QCOMPARE(window.DisplayColor(), Black);
        // Starts at 1 because the load itself already shows question 0. Asking for the answer in
        // each round must not move the position, or the next round would be off.
        for (size_t i = 1; i < questions.size(); ++i) {
            window.Click(NextButton);
            QCOMPARE(window.DisplayText(), Shows({FromMarker(questions[i].question), AnswerHint}));
            window.Click(AnswerButton);
            QCOMPARE(window.DisplayText(), Shows({questions[i].answer}));
            QCOMPARE(window.DisplayColor(), Green);
        }
    }

    void loadShowsQuestionOneInFullWhileNextAndPreviousStartAtTheWord() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile()}), QStringList());
        // The question ends in a line feed of its own, so this second one leaves an empty line
        // before the hint.
        const QString hint = u'\n' + Text(AnswerHint);
        // Spelled out instead of built with Shows and FromMarker, so that the two leading spaces
        // are really checked: they are there after a load and gone once the question is reached by
        // a button.
        QCOMPARE(window.DisplayText(), QString::fromUtf8(u8"  Вопрос 1: Столица Франции?\n") + hint);
        window.Click(NextButton);
        window.Click(PreviousButton);
        QCOMPARE(window.DisplayText(), QString::fromUtf8(u8"Вопрос 1: Столица Франции?\n") + hint);
        // Goes back past question 1 and returns, so the short form must also come up when the wrap
        // from the last question leads there.
        window.Click(PreviousButton);
        window.Click(NextButton);
        QCOMPARE(window.DisplayText(), QString::fromUtf8(u8"Вопрос 1: Столица Франции?\n") + hint);
    }

    void nextAndPreviousWrapAroundAtBothEnds() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile()}), QStringList());
        const auto questions = FirstFile().questions;
        int step = 0;
        for (const auto& s : e2e::WrapAroundSteps) {
            ++step;
            window.Click(s.button);
            // The steps count questions from 1 and the vector from 0, hence the minus 1. QVERIFY2
            // is used so that a failure names the step.
            QVERIFY2(window.DisplayText() == Shows({FromMarker(questions[s.shows - 1].question), AnswerHint}),
                     qPrintable(QStringLiteral("step %1: expected question %2").arg(step).arg(s.shows)));
        }
    }

    void withOneQuestionNextAndPreviousKeepShowingIt() {
        // The text starts at the marker word, so its full and its shortened form are the same and
        // FromMarker isn't needed below.
        const QuestionFile single{L"один.txt", {}, {{Cp1251(u8"Вопрос 1: Без ответа?\n").str(), {}}}};
        TrainerWindow window;
        QCOMPARE(window.Load({single}), QStringList());
        for (const Control button : {NextButton, PreviousButton, NextButton}) {
            window.Click(button);
            QCOMPARE(window.DisplayText(), Shows({single.questions[0].question, AnswerHint}));
        }
        window.Click(AnswerButton);
        // A question without an answer gives an empty display, still in the answer's green, and no
        // notice.
        QCOMPARE(window.DisplayText(), QString());
        QCOMPARE(window.DisplayColor(), Green);
    }

    void showAnswerShowsTheCurrentAnswerInGreenAndStaysThere() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile()}), QStringList());
        const auto questions = FirstFile().questions;
        window.Click(NextButton);
        for (int press = 1; press <= 2; ++press) {
            window.Click(AnswerButton);
            QCOMPARE(window.DisplayText(), Shows({questions[1].answer}));
            QCOMPARE(window.DisplayColor(), Green);
        }
        // Question index 2 must follow index 1: two presses of the answer button haven't moved the
        // position.
        window.Click(NextButton);
        QCOMPARE(window.DisplayText(), Shows({FromMarker(questions[2].question), AnswerHint}));
        QCOMPARE(window.DisplayColor(), Black);
    }

    // A cancelled chooser still drops the loaded set. The old question stays in view, but every
    // command after it behaves as before any load.
    void cancelledLoadLeavesAnEmptySetAndTheDisplayAsItWas() {
        TrainerWindow window;
        QCOMPARE(window.Load({FirstFile()}), QStringList());
        window.Click(NextButton);
        const QString shown = window.DisplayText();
        ModalBoxes cancel;
        cancel.Then(QStringLiteral("file chooser"), [](QWidget& box) {
            auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // Inside the lambda a failed QVERIFY returns from the lambda alone. The failure is
            // recorded, but the test function itself goes on.
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        QCOMPARE(window.Click(e2e::LoadButton, cancel), QStringList());
        QCOMPARE(window.DisplayText(), shown);
        // The set is gone although its question is still displayed, so the buttons answer with the
        // message.
        QCOMPARE(window.MessageAfterClick(NextButton), Text(NotLoadedMessage));
        QCOMPARE(window.MessageAfterClick(PreviousButton), Text(NotLoadedMessage));
        window.Click(AnswerButton);
        QCOMPARE(window.DisplayText(), Shows({NotLoadedNotice}));
        QCOMPARE(window.DisplayColor(), Red);
    }

    void loadBeyondTheQuestionLimitKeepsTheFirst1023AndSaysSo() {
        QuestionFile many{L"много.txt", {}, {}};
        // Seven questions more than the 1023 that are kept, each with its number in the text, so
        // the display tells which one is last.
        for (int i = 1; i <= 1030; ++i) {
            const std::string number = std::to_string(i);
            many.questions.push_back(
                {Cp1251(u8"Вопрос ").str() + number + ":\n", Cp1251(u8"Ответ: ").str() + number + "\n"});
        }
        TrainerWindow window;
        window.Write(many);
        QString message;
        ModalBoxes boxes;
        // The steps are queued in the order in which the boxes open: the chooser first, then the
        // message about the limit. Both lambdas run during the click below, while window and
        // message are still alive.
        boxes.Then(QStringLiteral("file chooser"),
                   [&](QWidget& box) { TrainerWindow::ChooseFiles(box, window.QuestionFolder(), {QString::fromUtf8(u8"много.txt")}); })
            .Then(QStringLiteral("message box"), TrainerWindow::CloseMessageBox(message));
        QCOMPARE(window.Click(e2e::LoadButton, boxes), QStringList());
        QCOMPARE(message, Text(QuestionLimitMessage));
        QCOMPARE(window.DisplayText(), Shows({many.questions[0].question, AnswerHint}));
        // Going back from question 1 wraps to the last one kept. That is index 1022, question
        // 1023; had all been kept, question 1030 would show.
        window.Click(PreviousButton);
        QCOMPARE(window.DisplayText(), Shows({many.questions[1022].question, AnswerHint}));
    }

    void longQuestionsAndAnswersAreShownFromTheirFirstLine() {
        std::string longText;
        for (int i = 1; i <= 60; ++i) longText += Cp1251(u8"строка ").str() + std::to_string(i) + "\n";
        TrainerWindow window;
        QCOMPARE(window.Load({QuestionFile{L"long.txt", {}, {{Cp1251(u8"Вопрос 1:\n").str() + longText,
                                                                Cp1251(u8"Ответ:\n").str() + longText}}}}),
                 QStringList());
        const QScrollBar& bar = *window.Display().verticalScrollBar();
        // Guards the checks below: with no range to scroll, the bar would stand at 0 whatever the
        // window did.
        QVERIFY2(bar.maximum() > 0, "the text fits: nothing to scroll");
        QCOMPARE(bar.value(), 0);
        window.Click(AnswerButton);
        QCOMPARE(bar.value(), 0);
        // With a single question this wraps onto the same one, so the long question replaces the
        // long answer and must again start at the top.
        window.Click(NextButton);
        QCOMPARE(bar.value(), 0);
    }
};

}  // namespace

// The class is in the unnamed namespace, so main can reach it just through this function. The
// object has no parent, so nothing in Qt deletes it for the caller.
QObject* MakeCommandsTest() { return new CommandsTest; }

}  // namespace korvimo::qt_tests

#include "CommandsTest.moc"
