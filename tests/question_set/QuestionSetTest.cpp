/*
 * Checks what a question set holds after loads, after clearing and when asked for numbers it has
 * no text for. Texts get in through the reader, so the tests see the slots as a real load leaves
 * them. There is no fixture: each test makes its own set and loads into it one or more times. The
 * last test compares heap use before and after the loads with the size of the texts that can be
 * read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationLimit.h"
#include "Cp1251.h"
#include "QuestionFileReader.h"
#include "QuestionSet.h"

namespace korvimo {
namespace {

// The space at the end is part of the marker, so this followed directly by an LF still opens a
// question.
const std::string Question = Cp1251(u8"Вопрос ").str();
const std::string Answer = Cp1251(u8"Ответ: ").str();

void Load(QuestionSet& set, const std::string& file) { QuestionFileReader::ReadBytes({file}, set); }

TEST(QuestionSet, StartsAndClearsEmpty) {
    QuestionSet set;
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(set.CurrentIndex(), 0);

    std::string full;
    // Runs one past the maximum, 1024 questions in all, because the limit counts as reached only
    // when a question finds the set full.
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
    // Moves off the first question, so that the next load has to bring the index back; 2 would lie
    // beyond its single question.
    set.SetCurrentIndex(2);
    Load(set, Question + "1\n");
    EXPECT_EQ(set.QuestionCount(), 1);
    EXPECT_EQ(set.CurrentIndex(), 1);
    EXPECT_EQ(set.AnswerText(1), "") << "no answer line: nothing of the earlier load's answer";
    EXPECT_EQ(set.QuestionText(2), "");
    EXPECT_EQ(set.AnswerText(2), "");
}

// The second answer line drops the text gathered so far, and the new answer begins with that line
// itself.
TEST(QuestionSet, ASecondAnswerLineRestartsTheAnswer) {
    QuestionSet set;
    Load(set, Question + "1\n" + Answer + "first\n" + Answer + "second\n");
    EXPECT_EQ(set.AnswerText(1), Answer + "second\n");
}

TEST(QuestionSet, NumbersOutsideTheSlotsReadEmpty) {
    QuestionSet set;
    Load(set, Question + "1\n" + Answer + "one\n");
    // SlotCapacity is the first number past the last slot. Slot 0 exists, but the file has no text
    // before its first question.
    for (const int i : {-1, 0, QuestionSet::SlotCapacity, 1 << 30}) {
        EXPECT_EQ(set.QuestionText(i), "") << i;
        EXPECT_EQ(set.AnswerText(i), "") << i;
    }
}

// Long texts must not leave their buffers behind in the slots they held: a
// load then holds about its own text, whatever came before it.
TEST(QuestionSet, ALoadHoldsAboutItsOwnText) {
    constexpr std::size_t Long = std::size_t{8} << 20;
    const std::string longAnswer = Answer + std::string(Long, 'x') + "\n";
    // Three questions, the one numbered at with the long answer.
    const auto longAnswerAt = [&](int at) {
        // No question is numbered 0, so passing 0 gives a file with short answers alone.
        std::string file;
        for (int i = 1; i <= 3; ++i)
            file += Question + std::to_string(i) + "\n" + (i == at ? longAnswer : Answer + "\n");
        return file;
    };
    struct Case {
        const char* name;
        std::vector<std::string> loads;
    };
    // In the first case, slots that kept their old buffers would end up holding about 24 MB for 8
    // MB of text. The 40,000-byte answer fits in one 64 KB read block together with the line that
    // replaces it. The Ctrl-Z case stores about 4 MB of a file of more than 12 MB, so room must
    // follow the text kept, not the file size.
    const Case cases[] = {
        {"three loads, the long answer at questions 1, 2 and 3", {longAnswerAt(1), longAnswerAt(2), longAnswerAt(3)}},
        {"a long answer, then a load without one", {longAnswerAt(2), longAnswerAt(0)}},
        {"a long question, then a load without one",
         {Question + std::string(Long, 'x') + "\n" + Answer + "\n", longAnswerAt(0)}},
        {"a second answer line after a long one", {Question + "1\n" + longAnswer + Answer + "short\n"}},
        {"a second answer line in the same read block",
         {Question + "1\n" + Answer + std::string(40'000, 'x') + "\n" + Answer + "short\n"}},
        {"the long answer cut short by Ctrl-Z", {longAnswerAt(1).substr(0, Long / 2) + "\x1A" + longAnswer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto set = std::make_unique<QuestionSet>();
        // Taken once the set exists, so the slots themselves are not counted, only what the loads
        // add.
        const std::size_t before = testing::BytesInUse();
        for (const auto& file : c.loads) Load(*set, file);
        // Three short questions come to 51 bytes, which allows 51 + 12 + 1024 = 1087 bytes, so a
        // single long buffer left behind fails the check.
        std::size_t text = 0;
        for (int i = 1; i <= set->QuestionCount(); ++i) text += set->QuestionText(i).size() + set->AnswerText(i).size();
        // A text may keep up to a quarter of its size as room it did not
        // use; short texts live inside the slots.
        EXPECT_LE(testing::BytesInUse() - before, text + text / 4 + 1024) << "text " << text;
    }
}

}  // namespace
}  // namespace korvimo
