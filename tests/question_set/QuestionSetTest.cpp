#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "QuestionFileReader.h"
#include "QuestionSet.h"

namespace korvimo {
namespace {

const std::string Question = Cp1251(u8"Вопрос ").str();
const std::string Answer = Cp1251(u8"Ответ: ").str();

void Load(QuestionSet& set, const std::string& file) { QuestionFileReader::ReadBytes({file}, set); }

TEST(QuestionSet, StartsAndClearsEmpty) {
    QuestionSet set;
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(set.CurrentIndex(), 0);

    std::string full;
    for (int i = 0; i <= QuestionSet::MaxQuestions; ++i) full += Question + "\n" + Answer + "\n";
    Load(set, full);
    ASSERT_TRUE(set.LimitReached());
    set.Clear();
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(set.CurrentIndex(), 0);
    EXPECT_FALSE(set.LimitReached());
    EXPECT_EQ(set.QuestionText(1), "");
    EXPECT_EQ(set.AnswerText(1), "");
}

TEST(QuestionSet, EachLoadStartsAfresh) {
    QuestionSet set;
    Load(set, Question + "1\n" + Answer + "one\n" + Question + "2\n" + Answer + "two\n");
    set.SetCurrentIndex(2);
    Load(set, Question + "1\n");
    EXPECT_EQ(set.QuestionCount(), 1);
    EXPECT_EQ(set.CurrentIndex(), 1);
    EXPECT_EQ(set.AnswerText(1), "") << "no answer line: nothing of the earlier load's answer";
    EXPECT_EQ(set.QuestionText(2), "");
    EXPECT_EQ(set.AnswerText(2), "");
}

TEST(QuestionSet, ASecondAnswerLineRestartsTheAnswer) {
    QuestionSet set;
    Load(set, Question + "1\n" + Answer + "first\n" + Answer + "second\n");
    EXPECT_EQ(set.AnswerText(1), Answer + "second\n");
}

TEST(QuestionSet, NumbersOutsideTheSlotsReadEmpty) {
    QuestionSet set;
    Load(set, Question + "1\n" + Answer + "one\n");
    for (const int i : {-1, 0, QuestionSet::SlotCapacity, 1 << 30}) {
        EXPECT_EQ(set.QuestionText(i), "") << i;
        EXPECT_EQ(set.AnswerText(i), "") << i;
    }
}

}  // namespace
}  // namespace korvimo
