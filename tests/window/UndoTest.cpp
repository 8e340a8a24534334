/*
 * Checks that Ctrl+Z takes back what the user typed into the display and stops there, leaving text
 * that a command put in. Keys reach the display late, so expected changes are polled for, while an
 * undo that should do nothing is given a fixed pause.
 */
#include <chrono>

#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

// What the user types into the display, undone with Ctrl+Z.
TEST_P(Window, TypingIsUndoneWithCtrlZ) {
    const struct {
        const char* what;
        int commands;  // before the typing: 1 a load, 2 a load and Show answer
    } cases[] = {{"into the initial lines", 0}, {"into a question just loaded", 1}, {"into an answer", 2}};
    // The cases share one window, so the initial lines must come first: no later step brings them
    // back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.commands >= 1) Load({FirstFile()});
        if (c.commands >= 2) Driver().Click(AnswerButton);
        const std::string shown = DisplayText();
        Driver().Focus(RichEdit);
        Driver().Type("abc");
        // The letters are expected in front of the text, so the caret has to be at its start in
        // every case.
        EXPECT_EQ(DisplayTextOnceItIs("abc" + shown, Reacts), "abc" + shown);
        Driver().Press(Key::CtrlZ);
        EXPECT_EQ(DisplayTextOnceItIs(shown, Reacts), shown);
        Driver().Press(Key::CtrlZ);
        // Nothing signals an undo without effect; reading the text at once could miss a change
        // that comes late.
        Wait(std::chrono::milliseconds(300));
        EXPECT_EQ(DisplayText(), shown) << "a second undo finds nothing more to undo";
    }
}

TEST_P(Window, AnUndoDoesNotReachBackAcrossACommand) {
    Load({FirstFile()});
    Driver().Focus(RichEdit);
    Driver().Type("abc");
    const std::string typed = "abc" + Shows({FirstFile().questions[0].question, AnswerHint});
    ASSERT_EQ(DisplayTextOnceItIs(typed, Reacts), typed);
    Driver().Click(NextButton);
    const std::string shown = Shows({FromMarker(FirstFile().questions[1].question), AnswerHint});
    ASSERT_EQ(DisplayText(), shown);
    Driver().Focus(RichEdit);
    Driver().Press(Key::CtrlZ);
    Wait(std::chrono::milliseconds(300));
    EXPECT_EQ(DisplayText(), shown) << "neither the typing came back nor the command's text went";
}

}  // namespace
}  // namespace korvimo::window_tests
