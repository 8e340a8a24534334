/*
 * Makes 200 random clicks on one window and keeps a model of what it should show. Each round picks
 * a button, ClickAndFollow queues the dialog steps, updates the model and clicks, and the
 * display's text and colour are then compared with the model. All random choices come from one
 * generator, so the seed printed with a failure brings back the same run. At the end, each button
 * must have been tried both with and without a loaded set.
 */
#include <QDialogButtonBox>
#include <QTest>

#include <random>
#include <set>
#include <utility>

#include "FixedTexts.h"
#include "QtTests.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

using namespace e2e;

// What the window should show, kept alongside it as the clicks go.
struct ExpectedState {
    std::vector<FixtureQuestion> questions;  // empty: nothing loaded
    // Has a meaning just while questions isn't empty, and goes back to 0 with each successful
    // load.
    size_t current = 0;                      // 0-based
    QString display;
    QString color = ColorName(0x000000);
};

// Closes the box in any case: if it has no such button it is rejected, since an open modal box
// would hold up the click that opened it.
void ClickButtonOf(QWidget& box, QDialogButtonBox::StandardButton which) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(which)) QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    else if (auto* dialog = qobject_cast<QDialog*>(&box)) dialog->reject();
}

// Every button in every state, in an order of chance, against a model of
// what each click should show.
class RobustnessTest : public QObject {
    Q_OBJECT

    static unsigned Seed() {
        const QByteArray given = qgetenv("KORVIMO_E2E_SEED");
        // An unset and an empty variable both give the fixed seed, so plain runs repeat. Text that
        // is no number gives 0.
        return given.isEmpty() ? 20260101u : given.toUInt();
    }

    // One click and what it should have done; the problems seen, if any.
    QStringList ClickAndFollow(TrainerWindow& window, Control button) {
        ModalBoxes boxes;
        switch (button) {
            case LoadButton: {
                const std::vector<std::vector<QuestionFile>> choices = {
                    {FirstFile()}, {SecondFile()}, {FirstFile(), SecondFile()}, {SecondFile(), FirstFile()}};
                // One value more than there are choices: with four of them, 0 to 3 load files and
                // 4 stands for Cancel, which leaves names empty.
                const size_t choice = random_() % (choices.size() + 1);
                QStringList names;
                if (choice < choices.size())
                    for (const auto& file : choices[choice]) names << QString::fromStdWString(file.name);
                // names is copied because the step runs in the Click at the end of the function,
                // when this block and its locals are gone.
                boxes.Then(QStringLiteral("file chooser"), [&, names](QWidget& box) {
                    if (names.isEmpty()) ClickButtonOf(box, QDialogButtonBox::Cancel);
                    else TrainerWindow::ChooseFiles(box, window.QuestionFolder(), names);
                });
                // Cancel empties the set but leaves display and colour in the model as they were,
                // for the window keeps showing the old text.
                expected_.questions = choice < choices.size() ? QuestionsOf(choices[choice]) : std::vector<FixtureQuestion>();
                if (!expected_.questions.empty()) {
                    expected_.current = 0;
                    expected_.display = Shows({expected_.questions[0].question, AnswerHint});
                    expected_.color = ColorName(0x000000);
                }
                break;
            }
            case PreviousButton:
            case NextButton:
                // This case makes its own click and returns early, because the message can be
                // compared only after the box has been closed. The model stays as it is.
                if (expected_.questions.empty()) {
                    QString message;
                    boxes.Then(QStringLiteral("message box"), TrainerWindow::CloseMessageBox(message, random_() % 2));
                    QStringList problems = window.Click(button, boxes);
                    if (message != Text(NotLoadedMessage)) problems << QStringLiteral("message: ") + message;
                    return problems;
                } else {
                    const size_t count = expected_.questions.size();
                    // Going back adds count - 1 instead of taking 1 away, as size_t can't go below
                    // 0. With 5 questions, index 0 gives (0 + 4) % 5 = 4, the last one.
                    expected_.current = (expected_.current + (button == NextButton ? 1 : count - 1)) % count;
                    expected_.display = Shows({FromMarker(expected_.questions[expected_.current].question), AnswerHint});
                    expected_.color = ColorName(0x000000);
                }
                break;
            case AnswerButton:
                // The position stays where it is, so a following Next counts on from the question
                // just answered.
                expected_.display = expected_.questions.empty() ? Shows({NotLoadedNotice})
                                                                : Shows({expected_.questions[expected_.current].answer});
                expected_.color = ColorName(expected_.questions.empty() ? 0x0000FF : 0x008000);
                break;
            case FontButton:
                // Opened and closed either way without a change.
                boxes.Then(QStringLiteral("font chooser"), [confirm = random_() % 2 == 0](QWidget& box) {
                    ClickButtonOf(box, confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
                });
                break;
            // The HTML button comes here: with or without a loaded set, it should open no box and
            // leave the display alone.
            default:
                break;
        }
        return window.Click(button, boxes);
    }

private slots:
    void clickingEveryButtonInEveryStateInRandomOrderKeepsItRunningAndLoaded() {
        TrainerWindow window;
        // The files have to be in the folder before the first load, because the chooser step picks
        // them there by name.
        for (const auto& file : {FirstFile(), SecondFile()}) window.Write(file);
        expected_.display = window.DisplayText();
        constexpr int Clicks = 200;
        constexpr Control Buttons[] = {LoadButton, PreviousButton, NextButton, AnswerButton, FontButton, HtmlButton};
        QString history;
        std::set<std::pair<Control, bool>> tried;  // button, and whether a set was loaded
        for (int i = 1; i <= Clicks; ++i) {
            const Control button = Buttons[random_() % std::size(Buttons)];
            // Noted before the click, since ClickAndFollow changes the model and with it the
            // answer to whether a set is loaded.
            tried.emplace(button, !expected_.questions.empty());
            history += u' ' + QString::number(button);
            // Put together before the click and with it included, so a failure in this round
            // prints the full way there.
            const QString where = QStringLiteral("seed %1 (KORVIMO_E2E_SEED), click %2; buttons so far:%3")
                                      .arg(Seed())
                                      .arg(i)
                                      .arg(history);
            const QStringList problems = ClickAndFollow(window, button);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; ")) + u'\n' + where));
            QVERIFY2(window.DisplayText() == expected_.display, qPrintable(window.DisplayText() + u'\n' + where));
            QVERIFY2(window.DisplayColor() == expected_.color, qPrintable(window.DisplayColor() + u'\n' + where));
        }
        // Six buttons in two states make 12 pairs. A seed under which one of them doesn't come up
        // fails here, so a button added to the list needs enough clicks to be met in both states.
        QCOMPARE(tried.size(), 2 * std::size(Buttons));
    }

private:
    // The standard fixes the sequence of mt19937, so a seed gives the same numbers on every
    // platform. A draw added or moved anywhere changes all later clicks for that seed.
    std::mt19937 random_{Seed()};
    ExpectedState expected_;
};

}  // namespace

// The generator is seeded when the object is made, so the environment variable has to be set
// before this call.
QObject* MakeRobustnessTest() { return new RobustnessTest; }

}  // namespace korvimo::qt_tests

#include "RobustnessTest.moc"
