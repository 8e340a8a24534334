/*
 * Checks the window before any file is loaded: its initial text, font and colour, and what the
 * question buttons do without questions. Next and Previous answer with a message box and leave the
 * display alone, whereas Show answer replaces the display's text with a red notice.
 */
#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

TEST_P(Window, StartsWithTheFiveInitialLinesInBlackVerdana) {
    EXPECT_EQ(DisplayText(), Utf8(Cp1251(u8"© 2026 Korvimo\n"
                                         u8"\n"
                                         u8"\n"
                                         u8"Для того, чтобы начать тренировку, загрузите список вопросов и \n"
                                         u8"ответов, щелкнув на кнопке выше.")));
    const DisplayFont font = Driver().DisplayedFont();
    EXPECT_EQ(font.face, "Verdana");
    EXPECT_EQ(font.pixels, 17) << "a 17-pixel font";
    EXPECT_EQ(DisplayColor(), ColorName(clBlack));
    EXPECT_FALSE(Driver().MoreBelow()) << "the five lines fit";
}

TEST_P(Window, NextAndPreviousBeforeAnyLoadShowTheNotLoadedMessage) {
    const std::string initial = DisplayText();
    // Each button is tried with both ways of closing the box, all in one window, so anything a box
    // left behind would show up in the following case.
    const struct {
        Control button;
        bool withOk;
    } cases[] = {{NextButton, true}, {PreviousButton, false}, {NextButton, false}, {PreviousButton, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(e2e::ControlName(c.button)) + ", box closed with " + (c.withOk ? "OK" : "Cancel"));
        EXPECT_EQ(Driver().MessageAfterClick(c.button, c.withOk), Utf8(NotLoadedMessage));
        EXPECT_EQ(DisplayText(), initial) << "the message box leaves the display as it was";
    }
}

TEST_P(Window, ShowAnswerBeforeAnyLoadShowsTheRedNotice) {
    // The second press must replace the notice; a handler that only appended would show it twice.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        Driver().Click(AnswerButton);
        EXPECT_EQ(DisplayText(), Shows({NotLoadedNotice}));
        EXPECT_EQ(DisplayColor(), ColorName(clRed));
    }
}

}  // namespace
}  // namespace korvimo::window_tests
