#include <chrono>

#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

// Texts short enough to be shown whole, whatever the length of their lines.
TEST_P(Window, AQuestionAndAnAnswerOf4099BytesInOneLineShowWhole) {
    const QuestionFile file = LongLineFile();
    const FixtureQuestion& q = file.questions[0];
    // A long line reaches the display after the click is over.
    constexpr std::chrono::seconds lineArrives{30};
    Load({file});
    const std::string question = Shows({q.question, AnswerHint});
    EXPECT_EQ(DisplayTextOnceItIs(question, lineArrives), question) << "after the load";
    Driver().Click(NextButton);
    EXPECT_EQ(DisplayTextOnceItIs(question, lineArrives), question) << "after Next";
    Driver().Click(AnswerButton);
    const std::string answer = Shows({q.answer});
    EXPECT_EQ(DisplayTextOnceItIs(answer, lineArrives), answer);
}

}  // namespace
}  // namespace korvimo::window_tests
