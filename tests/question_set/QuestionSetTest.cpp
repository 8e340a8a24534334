#include <gtest/gtest.h>

#include <string>

#include "QuestionSet.h"

namespace korvimo {
namespace {

TEST(QuestionSet, StartsAndClearsEmpty) {
    QuestionSet set;
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(set.CurrentIndex(), 0);

    set.BeginQuestion();
    set.AppendQuestionLine("q\n");
    set.BeginAnswer();
    set.AppendAnswerLine("a\n");
    set.FinishLoad();
    set.Clear();
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(set.CurrentIndex(), 0);
    EXPECT_FALSE(set.InQuestion());
    EXPECT_EQ(set.QuestionText(1), "");
    EXPECT_EQ(set.AnswerText(1), "");
}

TEST(QuestionSet, FinishLoadWithoutQuestionsLeavesCursorOnOne) {
    QuestionSet set;
    set.Clear();
    set.AppendAnswerLine("heading\n");  // slot 0, never shown
    set.FinishLoad();
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(set.CurrentIndex(), 1);
    EXPECT_EQ(set.QuestionText(1), "");
}

TEST(QuestionSet, NewQuestionDropsAnAnswerLeftInItsSlotByAnEarlierLoad) {
    QuestionSet set;
    set.BeginQuestion();
    set.BeginAnswer();
    set.AppendAnswerLine("old answer\n");
    set.FinishLoad();

    // Without Clear, as a slot reused by a later question would be.
    set.SetCurrentIndex(0);
    set.BeginQuestion();
    set.AppendQuestionLine("new question\n");
    EXPECT_EQ(set.QuestionText(1), "new question\n");
    EXPECT_EQ(set.AnswerText(1), "");
}

TEST(QuestionSet, SecondAnswerRestartsTheAnswer) {
    QuestionSet set;
    set.BeginQuestion();
    set.BeginAnswer();
    set.AppendAnswerLine("first\n");
    set.BeginAnswer();
    set.AppendAnswerLine("second\n");
    EXPECT_EQ(set.AnswerText(1), "second\n");
}

TEST(QuestionSet, StopsStoringAtTheQuestionLimitAndKeepsWhatItHas) {
    QuestionSet set;
    for (int i = 1; i <= QuestionSet::MaxQuestions; ++i) {
        set.BeginQuestion();
        set.AppendQuestionLine("q" + std::to_string(i));
        set.BeginAnswer();
        set.AppendAnswerLine("a" + std::to_string(i));
    }
    EXPECT_FALSE(set.LimitReached());

    set.BeginQuestion();
    set.AppendQuestionLine("overflow");
    set.BeginAnswer();
    set.AppendAnswerLine("overflow");
    set.FinishLoad();

    EXPECT_TRUE(set.LimitReached());
    EXPECT_EQ(set.QuestionCount(), QuestionSet::MaxQuestions);
    EXPECT_EQ(set.CurrentIndex(), 1);
    EXPECT_EQ(set.QuestionText(1023), "q1023");
    EXPECT_EQ(set.AnswerText(1023), "a1023");
    EXPECT_EQ(set.QuestionText(1024), "");

    set.Clear();
    EXPECT_FALSE(set.LimitReached());
}

TEST(QuestionSet, TextsGrowPastTheirOldBufferSize) {
    QuestionSet set;
    set.BeginQuestion();
    const std::string line(1000, 'x');
    for (int i = 0; i < 100; ++i) set.AppendAnswerLine(line);
    EXPECT_EQ(set.AnswerText(1).size(), 100'000u);
}

}  // namespace
}  // namespace korvimo
