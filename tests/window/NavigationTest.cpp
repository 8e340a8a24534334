/*
 * Walks through a loaded set with Next, Previous and Show Answer and checks the text, the colour
 * and the scroll position after the clicks. Next and Previous wrap round at the ends, and Show
 * Answer does not move the current question.
 */
#include "FixedTexts.h"
#include "Scenarios.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

TEST_P(Window, NextAndPreviousWrapAroundAtBothEnds) {
    Load({FirstFile()});
    const auto questions = FirstFile().questions;
    int step = 0;
    // Each step goes on from the question the last one reached, starting at question 1 after the
    // load. The steps count questions from 1, hence the index less one.
    for (const auto& s : WrapAroundSteps) {
        SCOPED_TRACE("step " + std::to_string(++step) + ": expecting question " + std::to_string(s.shows));
        Driver().Click(s.button);
        EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[s.shows - 1].question), AnswerHint}));
    }
}

TEST_P(Window, WithOneQuestionNextAndPreviousKeepShowingIt) {
    const QuestionFile single{u8"один.txt", {}, {{Cp1251(u8"Вопрос 1: Без ответа?\n").str(), {}}}};
    Load({single});
    // With a single question both buttons wrap onto it. It has no leading blanks, so its full text
    // is also its text from the marker.
    for (Control button : {NextButton, PreviousButton, NextButton}) {
        SCOPED_TRACE(e2e::ControlName(button));
        Driver().Click(button);
        EXPECT_EQ(DisplayText(), Shows({single.questions[0].question, AnswerHint}));
    }
    Driver().Click(AnswerButton);
    EXPECT_EQ(DisplayText(), "") << "a question without an answer line shows an empty answer";
    EXPECT_EQ(DisplayColor(), ColorName(clGreen));
}

TEST_P(Window, LongQuestionsAndAnswersAreShownFromTheirFirstLine) {
    std::string longText;
    // Sixty lines are meant to overflow the display. The ASSERT below makes sure they do, as a
    // text that fits would show its first line in any case.
    for (int i = 1; i <= 60; ++i) longText += Cp1251(u8"строка ").str() + std::to_string(i) + "\n";
    Load({QuestionFile{
        u8"long.txt", {}, {{Cp1251(u8"Вопрос 1:\n").str() + longText, Cp1251(u8"Ответ:\n").str() + longText}}}});
    ASSERT_TRUE(Driver().MoreBelow()) << "the text fits: nothing to scroll";
    EXPECT_TRUE(Driver().ShowsFirstLine()) << "question after the load";
    Driver().Click(AnswerButton);
    EXPECT_TRUE(Driver().ShowsFirstLine()) << "answer";
    // Wraps to the same question, so a long text replaces another long one and must again start at
    // its top.
    Driver().Click(NextButton);
    EXPECT_TRUE(Driver().ShowsFirstLine()) << "question reached by Next";
}

TEST_P(Window, ShowAnswerShowsTheCurrentAnswerInGreenAndStaysThere) {
    Load({FirstFile()});
    const auto questions = FirstFile().questions;
    Driver().Click(NextButton);
    // A second press must show answer 2 again, not move on; Next then leads to question 3, at
    // index 2.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        Driver().Click(AnswerButton);
        EXPECT_EQ(DisplayText(), Shows({questions[1].answer}));
        EXPECT_EQ(DisplayColor(), ColorName(clGreen));
    }
    Driver().Click(NextButton);
    EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[2].question), AnswerHint})) << "Next goes on from question 2";
    EXPECT_EQ(DisplayColor(), ColorName(clBlack));
}

}  // namespace
}  // namespace korvimo::window_tests
