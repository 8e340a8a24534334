/*
 * Checks the window before a file is loaded: the initial text and font, the message box from Next
 * and Previous, and the red notice from Show answer.
 */
#include "FixedTexts.h"
#include "KorvimoTest.h"

namespace korvimo::e2e {
namespace {

TEST_F(KorvimoTest, StartsWithTheFiveInitialLinesInBlackVerdana) {
    EXPECT_EQ(DisplayText(), Utf8(Cp1251(u8"© 2026 Korvimo\n"
                                         u8"\n"
                                         u8"\n"
                                         u8"Для того, чтобы начать тренировку, загрузите список вопросов и \n"
                                         u8"ответов, щелкнув на кнопке выше.")));
    const auto format = Display().AllTextFormat();
    EXPECT_EQ(ToUtf8(format.face), "Verdana");
    // A twip is 1/1440 inch, so 17 pixels at 96 per inch are 17 * 1440 / 96 = 255 twips, with no
    // remainder lost in the integer division.
    EXPECT_EQ(format.heightTwips, 17 * 1440 / 96) << "a 17-pixel font at 96 pixels per inch";
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clBlack));
}

TEST_F(KorvimoTest, NextAndPreviousBeforeAnyLoadShowTheNotLoadedMessage) {
    const std::string initial = DisplayText();
    const struct {
        // Both buttons are paired with both ways of closing the box. The cases share one window,
        // so a change made by one would also show in those after it.
        Control button;
        int closeWith;
    } cases[] = {{NextButton, IDOK}, {PreviousButton, IDCANCEL}, {NextButton, IDCANCEL}, {PreviousButton, IDOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + ", box closed with " + std::to_string(c.closeWith));
        EXPECT_EQ(MessageAfterClick(c.button, c.closeWith), Utf8(NotLoadedMessage));
        EXPECT_EQ(DisplayText(), initial) << "the message box leaves the display as it was";
    }
}

TEST_F(KorvimoTest, ShowAnswerBeforeAnyLoadShowsTheRedNotice) {
    // The display is compared whole, so a second press that added another notice instead of
    // replacing the first would fail.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        Click(AnswerButton);
        EXPECT_EQ(DisplayText(), Shows({NotLoadedNotice}));
        EXPECT_EQ(ColorName(DisplayColor()), ColorName(clRed));
    }
}

}  // namespace
}  // namespace korvimo::e2e
