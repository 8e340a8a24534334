#include "FixedTexts.h"
#include "Keyboard.h"
#include "KorvimoTest.h"
#include "Wait.h"

namespace korvimo::e2e {
namespace {

// What the user types into the display, undone with Ctrl+Z.
class UndoTest : public KorvimoTest {
protected:
    void FocusDisplay() { Keyboard::Focus(Program().GuiThreadId(), Program().Window(), Program().Control(RichEdit)); }

    void TypeAbc() {
        FocusDisplay();
        for (WORD key : {'A', 'B', 'C'}) Keyboard::Press(key);
    }

    void Undo() {
        FocusDisplay();
        Keyboard::PressWithCtrl('Z');
    }

    // Keys reach the window after they are sent: the display's text once it
    // is the one expected, or after a while.
    std::string DisplayTextOnceItIs(const std::string& expected) const {
        std::string text;
        WaitUntil([&] { return (text = DisplayText()) == expected; }, Millis(5000));
        return text;
    }
};

TEST_F(UndoTest, TypingIsUndoneWithCtrlZ) {
    const struct {
        const char* what;
        int commands;  // before the typing: 1 a load, 2 a load and Show answer
    } cases[] = {{"into the initial lines", 0}, {"into a question just loaded", 1}, {"into an answer", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.commands >= 1) Load({FirstFile()});
        if (c.commands >= 2) Click(AnswerButton);
        const std::string shown = DisplayText();
        TypeAbc();
        EXPECT_EQ(DisplayTextOnceItIs("abc" + shown), "abc" + shown);
        Undo();
        EXPECT_EQ(DisplayTextOnceItIs(shown), shown);
    }
}

TEST_F(UndoTest, AnUndoDoesNotReachBackAcrossACommand) {
    Load({FirstFile()});
    TypeAbc();
    const std::string typed = "abc" + Shows({FirstFile().questions[0].question, AnswerHint});
    ASSERT_EQ(DisplayTextOnceItIs(typed), typed);
    Click(NextButton);
    const std::string shown = Shows({FromMarker(FirstFile().questions[1].question), AnswerHint});
    ASSERT_EQ(DisplayText(), shown);
    Undo();
    Sleep(300);
    EXPECT_EQ(DisplayText(), shown) << "neither the typing came back nor the command's text went";
}

}  // namespace
}  // namespace korvimo::e2e
