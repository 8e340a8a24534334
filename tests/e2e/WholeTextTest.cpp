#include "FixedTexts.h"
#include "KorvimoTest.h"
#include "Wait.h"

namespace korvimo::e2e {
namespace {

// Texts short enough to be shown whole, whatever the length of their lines.
class WholeTextTest : public KorvimoTest {
protected:
    // A long line reaches the display after the click is over.
    std::string DisplayTextOnceItIs(const std::string& expected) const {
        std::string text;
        WaitUntil([&] { return (text = DisplayText()) == expected; }, Millis(30000));
        return text;
    }
};

TEST_F(WholeTextTest, AQuestionAndAnAnswerOf4099BytesInOneLineShowWhole) {
    const QuestionFile file = LongLineFile();
    const FixtureQuestion& q = file.questions[0];
    Load({file});
    const std::string question = Shows({q.question, AnswerHint});
    EXPECT_EQ(DisplayTextOnceItIs(question), question) << "after the load";
    Click(NextButton);
    EXPECT_EQ(DisplayTextOnceItIs(question), question) << "after Next";
    Click(AnswerButton);
    const std::string answer = Shows({q.answer});
    EXPECT_EQ(DisplayTextOnceItIs(answer), answer);
}

}  // namespace
}  // namespace korvimo::e2e
