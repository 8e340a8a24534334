/*
 * Clicks the six buttons in random order and keeps a model of what the display should show,
 * comparing text and colour after each click. One seeded generator picks the button, the files to
 * load and the way a dialog is closed, so a seed repeats the same choices. Each action updates the
 * model as it drives the program, and ClickAndCheck then compares the two. At the end one more
 * step forward checks that a loaded set still responds.
 */
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "DriverError.h"
#include "FileChooserWindow.h"
#include "FixedTexts.h"
#include "FontChooserWindow.h"
#include "KorvimoTest.h"

namespace korvimo::e2e {
namespace {

// What the program should show, kept alongside it as the clicks go.
struct ExpectedState {
    std::vector<FixtureQuestion> questions;  // empty: nothing loaded
    // Has meaning only while questions is not empty. A cancelled load leaves the old value here,
    // and the next successful load sets it to 0.
    size_t current = 0;                      // 0-based
    std::string display;
    COLORREF color = clBlack;
};

class RobustnessTest : public KorvimoTest {
protected:
    static unsigned Seed() {
        const char* given = std::getenv("KORVIMO_E2E_SEED");
        // An unset or empty variable gives the fixed default, so a plain run makes the same
        // choices each time.
        return given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20260101u;
    }

    // Each click is checked against the model; the first difference ends the run.
    void ClickAndCheck(Control button) {
        switch (button) {
            case LoadButton: LoadOrCancel(); break;
            case PreviousButton:
            case NextButton: Navigate(button == NextButton); break;
            case AnswerButton: ShowAnswer(); break;
            case FontButton: KeepFont(); break;
            case HtmlButton: Click(HtmlButton); break;
            default: throw DriverError(std::string(ControlName(button)) + " is not a button");
        }
        // Asked before the display is read, so that an ended program is reported as such and not
        // as a text mismatch.
        if (!Program().IsRunning()) throw DriverError("korvimo.exe has ended");
        ASSERT_EQ(DisplayText(), expected.display);
        ASSERT_EQ(ColorName(DisplayColor()), ColorName(expected.color));
    }

    void LoadOrCancel() {
        auto [press, chooser] = OpenFileChooser();
        const std::vector<std::vector<QuestionFile>> choices = {
            {FirstFile()}, {SecondFile()}, {FirstFile(), SecondFile()}, {SecondFile(), FirstFile()}};
        // One value more than there are choices stands for Cancel: with four choices the draw is 0
        // to 4, and 4 cancels.
        const size_t choice = random() % (choices.size() + 1);
        if (choice == choices.size()) {
            chooser.Cancel();
            // Cancelling unloads the set but leaves the display alone, so the model keeps its text
            // and colour. This is also how a run gets back to the state with nothing loaded.
            expected.questions.clear();
        } else {
            std::vector<std::wstring> names;
            for (const auto& file : choices[choice]) names.push_back(file.name);
            chooser.Choose(QuestionFolder(), names);
            expected.questions = QuestionsOf(choices[choice]);
            expected.current = 0;
            // Right after a load the question is expected as it stands in the file; Navigate
            // expects it passed through FromMarker.
            expected.display = Shows({expected.questions[0].question, AnswerHint});
            expected.color = clBlack;
        }
        WaitClickDone(press);
    }

    void Navigate(bool next) {
        const Control button = next ? NextButton : PreviousButton;
        if (expected.questions.empty()) {
            // Either way of closing the box must leave the display unchanged, so the model is not
            // touched.
            ASSERT_EQ(MessageAfterClick(button, random() % 2 ? IDOK : IDCANCEL), Utf8(NotLoadedMessage));
            return;
        }
        Click(button);
        const size_t count = expected.questions.size();
        // Going back adds count - 1 because the index is unsigned and must not drop below 0. With
        // 5 questions, Previous from 0 gives (0 + 4) % 5 = 4, and Next from 4 gives 5 % 5 = 0.
        expected.current = (expected.current + (next ? 1 : count - 1)) % count;
        expected.display = Shows({FromMarker(expected.questions[expected.current].question), AnswerHint});
        expected.color = clBlack;
    }

    void ShowAnswer() {
        Click(AnswerButton);
        if (expected.questions.empty()) {
            expected.display = Shows({NotLoadedNotice});
            expected.color = clRed;
        } else {
            expected.display = Shows({expected.questions[expected.current].answer});
            expected.color = clGreen;
        }
    }

    // Opens the font chooser and closes it either way without changing the font.
    void KeepFont() {
        auto [press, chooser] = OpenFontChooser();
        if (random() % 2) {
            chooser.Confirm();
        } else {
            chooser.Cancel();
        }
        WaitClickDone(press);
    }

    // Shared by the button choice and the dialogs. A draw added or removed anywhere shifts the
    // later choices of a given seed.
    std::mt19937 random{Seed()};
    ExpectedState expected;
};

TEST_F(RobustnessTest, ClickingEveryButtonInEveryStateInRandomOrderKeepsItRunningAndLoaded) {
    // LoadOrCancel passes only file names to the chooser, so both files must be in the folder
    // before the first click.
    for (const auto& file : {FirstFile(), SecondFile()}) Write(file);
    // The model takes the start-up text from the program itself; the colour starts as black.
    expected.display = DisplayText();
    constexpr int Clicks = 300;
    constexpr Control Buttons[] = {LoadButton, PreviousButton, NextButton, AnswerButton, FontButton, HtmlButton};
    std::string history;
    std::set<std::pair<Control, bool>> tried;  // button, and whether a set was loaded
    for (int i = 1; i <= Clicks; ++i) {
        const Control button = Buttons[random() % std::size(Buttons)];
        // Recorded before the click, since a load or a cancel can change the state.
        tried.emplace(button, !expected.questions.empty());
        history += " " + std::to_string(button);
        SCOPED_TRACE("seed " + std::to_string(Seed()) + " (KORVIMO_E2E_SEED), click " + std::to_string(i) +
                     "; buttons so far:" + history);
        ClickAndCheck(button);
        // A failed ASSERT leaves only the function it stands in, so the loop has to ask for
        // itself.
        if (HasFatalFailure()) return;
    }
    // Six buttons in two states make 12 pairs. Whether they all come up depends on the seed and
    // the number of clicks.
    EXPECT_EQ(tried.size(), 2 * std::size(Buttons)) << "some button was never clicked in one of the two states";
    // The last load may have been cancelled, and the final step needs a set. The display text is
    // not modelled here because Navigate sets it.
    if (expected.questions.empty()) {
        Load(std::vector<std::wstring>{FirstFile().name, SecondFile().name});
        expected.questions = QuestionsOf({FirstFile(), SecondFile()});
        expected.current = 0;
    }
    Navigate(true);
    EXPECT_EQ(DisplayText(), expected.display) << "the loaded set is still there after all the clicks";
}

}  // namespace
}  // namespace korvimo::e2e
