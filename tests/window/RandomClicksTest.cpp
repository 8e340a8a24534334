/*
 * Clicks random buttons 300 times and after each click compares the window's text and colour with
 * a Model that predicts them. One seeded generator picks the buttons as well as the choices inside
 * a click, such as which files to load or how to close a box, so the same seed gives the same run.
 * An empty question list is the model's "nothing loaded" state, entered at the start and again by
 * a cancelled load.
 */
#include <cstdlib>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

// An unset or empty variable falls back to the fixed seed, so runs repeat by default; text that
// does not start with a number gives 0.
unsigned Seed() {
    const char* given = std::getenv("KORVIMO_E2E_SEED");
    return given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20260101u;
}

// What the window should show, kept alongside it as the clicks go.
class Model {
public:
    Model(WindowDriver& driver, std::filesystem::path folder) : driver_(driver), folder_(std::move(folder)) {
        // The starting text is read from the window, so the model predicts only what clicks
        // change.
        display_ = driver.DisplayText();
    }

    bool Loaded() const { return !questions_.empty(); }

    // One click and the model's step; then the window must show what the model does.
    void ClickAndCheck(Control button) {
        // Font and HTML clicks leave display_ and color_ alone, so the checks after the switch
        // then demand that the window kept both.
        switch (button) {
            case LoadButton: LoadOrCancel(); break;
            case PreviousButton:
            case NextButton: Navigate(button == NextButton); break;
            case AnswerButton: ShowAnswer(); break;
            case FontButton: KeepFont(); break;
            case HtmlButton: driver_.Click(HtmlButton); break;
            default: throw std::logic_error(std::string(e2e::ControlName(button)) + " is not a button");
        }
        ASSERT_EQ(driver_.DisplayText(), display_);
        const auto color = driver_.DisplayColor();
        ASSERT_TRUE(color.has_value());
        ASSERT_EQ(ColorName(*color), ColorName(color_));
    }

    void Load(const std::vector<QuestionFile>& files) {
        std::vector<std::filesystem::path> names;
        for (const auto& file : files) names.push_back(file.name);
        driver_.Load(folder_, names);
        questions_ = QuestionsOf(files);
        current_ = 0;
        // A load shows the first question whole, while Navigate cuts it at the marker: the two
        // blanks before "Вопрос 1" in FirstFile show after a load but not after coming back with
        // Next. The files must hold at least one question.
        display_ = Shows({questions_[0].question, AnswerHint});
        color_ = clBlack;
    }

    void Navigate(bool next) {
        const Control button = next ? NextButton : PreviousButton;
        // Without questions only the message box appears; returning here keeps the predicted text
        // and colour, so a red notice stays red.
        if (questions_.empty()) {
            ASSERT_EQ(driver_.MessageAfterClick(button, random_() % 2), Utf8(NotLoadedMessage));
            return;
        }
        driver_.Click(button);
        const size_t count = questions_.size();
        // Going back adds count - 1 because size_t cannot go below zero: with 3 questions,
        // Previous from 0 gives (0 + 2) % 3 = 2, and Next from 2 gives 0.
        current_ = (current_ + (next ? 1 : count - 1)) % count;
        display_ = Shows({FromMarker(questions_[current_].question), AnswerHint});
        color_ = clBlack;
    }

    const std::string& Display() const { return display_; }
    std::mt19937& Random() { return random_; }

private:
    void LoadOrCancel() {
        const std::vector<std::vector<QuestionFile>> choices = {
            {FirstFile()}, {SecondFile()}, {FirstFile(), SecondFile()}, {SecondFile(), FirstFile()}};
        // With four choices the result is 0 to 4, and 4 means cancel. Cancelling empties the
        // questions but leaves the old text on display; current_ may go stale, as it is read only
        // when questions exist and Load resets it.
        const size_t choice = random_() % (choices.size() + 1);
        if (choice < choices.size()) return Load(choices[choice]);
        driver_.CancelLoad();
        questions_.clear();
    }

    void ShowAnswer() {
        driver_.Click(AnswerButton);
        if (questions_.empty()) {
            display_ = Shows({NotLoadedNotice});
            color_ = clRed;
        } else {
            display_ = Shows({questions_[current_].answer});
            color_ = clGreen;
        }
    }

    // Opens the font chooser and closes it either way without changing the font.
    void KeepFont() {
        driver_.ChangeFont({.otherFace = false, .points = {}, .color = {}, .confirm = random_() % 2 == 0});
    }

    WindowDriver& driver_;
    std::filesystem::path folder_;
    std::mt19937 random_{Seed()};
    std::vector<FixtureQuestion> questions_;  // empty: nothing loaded
    size_t current_ = 0;                      // 0-based
    std::string display_;
    Color color_ = clBlack;
};

TEST_P(Window, ClickingEveryButtonInEveryStateInRandomOrderKeepsItRunningAndLoaded) {
    for (const auto& file : {FirstFile(), SecondFile()}) Write(file);
    Model model(Driver(), QuestionFolder());
    constexpr int Clicks = 300;
    constexpr Control Buttons[] = {LoadButton, PreviousButton, NextButton, AnswerButton, FontButton, HtmlButton};
    std::string history;
    std::set<std::pair<Control, bool>> tried;  // button, and whether a set was loaded
    for (int i = 1; i <= Clicks; ++i) {
        const Control button = Buttons[model.Random()() % std::size(Buttons)];
        // Noted before the click, since a load or a cancel changes the state. Six buttons in two
        // states must give 12 pairs by the end.
        tried.emplace(button, model.Loaded());
        history += " " + std::to_string(button);
        SCOPED_TRACE("seed " + std::to_string(Seed()) + " (KORVIMO_E2E_SEED), click " + std::to_string(i) +
                     "; buttons so far:" + history);
        model.ClickAndCheck(button);
        // An ASSERT inside the model's methods leaves only that method, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(tried.size(), 2 * std::size(Buttons)) << "some button was never clicked in one of the two states";
    // If the last load was cancelled, a new one gives the final Next something to move through.
    if (!model.Loaded()) model.Load({FirstFile(), SecondFile()});
    model.Navigate(true);
    EXPECT_EQ(DisplayText(), model.Display()) << "the loaded set is still there after all the clicks";
}

}  // namespace
}  // namespace korvimo::window_tests
