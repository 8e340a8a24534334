/*
 * Clicks through loaded question sets and compares the display's text, colour and scroll position
 * with what the files should produce. Each test loads its own set first. The current question then
 * carries over from click to click, so the order of clicks within a test is part of what it
 * checks.
 */
#include "FixedTexts.h"
#include "KorvimoTest.h"
#include "Scenarios.h"

namespace korvimo::e2e {
namespace {

TEST_F(KorvimoTest, NextAndPreviousWrapAroundAtBothEnds) {
    Load({FirstFile()});
    const auto questions = FirstFile().questions;
    int step = 0;
    for (const auto& s : WrapAroundSteps) {
        SCOPED_TRACE("step " + std::to_string(++step) + ": expecting question " + std::to_string(s.shows));
        Click(s.button);
        // The step counts questions from 1 and the vector from 0: a step that shows 3 reads
        // questions[2].
        EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[s.shows - 1].question), AnswerHint}));
    }
}

TEST_F(KorvimoTest, WithOneQuestionNextAndPreviousKeepShowingIt) {
    const QuestionFile single{L"один.txt", {}, {{Cp1251(u8"Вопрос 1: Без ответа?\n").str(), {}}}};
    Load({single});
    // With a single question both directions must wrap to the same index, 0.
    for (Control button : {NextButton, PreviousButton, NextButton}) {
        SCOPED_TRACE("button " + std::to_string(button));
        Click(button);
        EXPECT_EQ(DisplayText(), Shows({single.questions[0].question, AnswerHint}));
    }
    Click(AnswerButton);
    EXPECT_EQ(DisplayText(), "") << "a question without an answer line shows an empty answer";
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clGreen));
}

TEST_F(KorvimoTest, LongQuestionsAndAnswersAreShownFromTheirFirstLine) {
    std::string longText;
    // Sixty lines overflow the display: at 17 pixels each they need about 1020 pixels, and the
    // control is 289 high. A display left scrolled to the end would therefore report a first
    // visible line above 0.
    for (int i = 1; i <= 60; ++i) longText += Cp1251(u8"строка ").str() + std::to_string(i) + "\n";
    Load({QuestionFile{L"long.txt", {}, {{Cp1251(u8"Вопрос 1:\n").str() + longText,
                                           Cp1251(u8"Ответ:\n").str() + longText}}}});
    EXPECT_EQ(Display().FirstVisibleLine(), 0) << "question after the load";
    Click(AnswerButton);
    EXPECT_EQ(Display().FirstVisibleLine(), 0) << "answer";
    Click(NextButton);
    EXPECT_EQ(Display().FirstVisibleLine(), 0) << "question reached by Next";
}

TEST_F(KorvimoTest, ShowAnswerShowsTheCurrentAnswerInGreenAndStaysThere) {
    Load({FirstFile()});
    const auto questions = FirstFile().questions;
    Click(NextButton);
    // The second press shows that the button does not toggle back to the question.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        Click(AnswerButton);
        EXPECT_EQ(DisplayText(), Shows({questions[1].answer}));
        EXPECT_EQ(ColorName(DisplayColor()), ColorName(clGreen));
    }
    // Showing the answer must not move the position, so Next from index 1 has to reach index 2.
    Click(NextButton);
    EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[2].question), AnswerHint})) << "Next goes on from question 2";
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clBlack));
}

}  // namespace
}  // namespace korvimo::e2e
