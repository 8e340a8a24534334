/*
 * Real files from a temporary directory are loaded through a Trainer whose display, message boxes
 * and file chooser are fakes that record what they are given. LoadFiles sets the chooser's answer
 * and runs Load; the commands then move through the shared QuestionSet or show an answer. The
 * tests compare the display's lines and colour, the boxes shown and the set's state after each
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationLimit.h"
#include "Cp1251.h"
#include "FixedTexts.h"
#include "TempDir.h"
#include "Trainer.h"
#include "TrainerFakes.h"

namespace korvimo {
namespace {

// The leading :: picks GoogleTest's namespace, because plain testing inside korvimo is the
// project's own, where the fakes live.
class TrainerTest : public ::testing::Test {
protected:
    // The starting line lets a test tell a display left alone from one that was emptied or
    // rewritten.
    TrainerTest() { display.lines = {"initial text"}; }

    // The files are named f0.txt, f1.txt and so on by their place in the list, and the chooser
    // returns them in that order.
    void LoadFiles(std::initializer_list<std::string_view> contents) {
        std::vector<std::filesystem::path> paths;
        for (auto bytes : contents) paths.push_back(dir.Write("f" + std::to_string(paths.size()) + ".txt", bytes));
        chooser.files = paths;
        trainer.Load();
    }
    // A question on display is two entries: its whole text, line breaks included, and then the
    // hint about the answer.
    std::vector<std::string> Question(std::string_view text) const { return {std::string(text), AnswerHint.str()}; }
    std::string NotLoadedBox() const { return NotLoadedMessage.str() + "|Message Box"; }

    testing::TempDir dir;
    QuestionSet set;
    testing::FakeDisplay display;
    testing::FakeMessages messages;
    testing::FakeChooser chooser;
    // The trainer comes last because it is built from the four members above it, which must exist
    // before it and be destroyed after it.
    Trainer trainer{set, display, messages, chooser};
};

// Question 3 has no answer line on purpose, for the case where there is nothing to show.
const auto ThreeQuestions = Cp1251(
    u8"Вопрос 1:\nПервый\nОтвет: раз\n\n"
    u8"Вопрос 2:\nВторой\nОтвет: два\n\n"
    u8"Вопрос 3:\nТретий\n");

TEST_F(TrainerTest, BeforeAnyLoadCommandsComplain) {
    trainer.NextQuestion();
    trainer.PreviousQuestion();
    EXPECT_EQ(messages.shown, (std::vector<std::string>{NotLoadedBox(), NotLoadedBox()}));
    EXPECT_EQ(display.lines, std::vector<std::string>{"initial text"});

    // With nothing loaded, ShowAnswer complains in the display itself, not in a box, so the count
    // of boxes stays at two.
    trainer.ShowAnswer();
    EXPECT_EQ(display.color, clRed);
    EXPECT_EQ(display.lines, std::vector<std::string>{NotLoadedNotice.str()});
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(TrainerTest, LoadSetsUpTheChooserAndShowsQuestionOne) {
    LoadFiles({ThreeQuestions});
    EXPECT_TRUE(chooser.lastRequest.allowMultiSelect);
    EXPECT_TRUE(chooser.lastRequest.fileMustExist);
    EXPECT_EQ(chooser.lastRequest.filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(chooser.lastRequest.filterIndex, 1);

    EXPECT_EQ(set.QuestionCount(), 3);
    EXPECT_EQ(display.color, clBlack);
    EXPECT_EQ(display.lines, Question(Cp1251(u8"Вопрос 1:\nПервый\n")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TrainerTest, NavigationWrapsAtBothEnds) {
    LoadFiles({ThreeQuestions});
    struct Step {
        void (Trainer::*command)();
        int expected;
    };
    // Indexes run from 1 to 3. Going forward from 3 gives 1, and going back from 1 gives 3, so the
    // six steps end where Load began.
    const Step steps[] = {
        {&Trainer::NextQuestion, 2},     {&Trainer::NextQuestion, 3},     {&Trainer::NextQuestion, 1},
        {&Trainer::PreviousQuestion, 3}, {&Trainer::PreviousQuestion, 2}, {&Trainer::PreviousQuestion, 1},
    };
    for (const auto& step : steps) {
        (trainer.*step.command)();
        EXPECT_EQ(set.CurrentIndex(), step.expected);
        EXPECT_EQ(display.color, clBlack);
        ASSERT_EQ(display.lines.size(), 2u);
        EXPECT_EQ(display.lines[0], set.QuestionText(step.expected));
    }
}

// With one question both ends are the same place, so wrapping in either direction must give 1
// again, not 0 or 2.
TEST_F(TrainerTest, SingleQuestionStaysOnShow) {
    LoadFiles({Cp1251(u8"Вопрос 1:\n")});
    trainer.NextQuestion();
    EXPECT_EQ(set.CurrentIndex(), 1);
    trainer.PreviousQuestion();
    EXPECT_EQ(set.CurrentIndex(), 1);
}

TEST_F(TrainerTest, ShowAnswerInGreenWithoutMoving) {
    LoadFiles({ThreeQuestions});
    trainer.ShowAnswer();
    // The second call shows that the answer replaces the display's lines instead of being added to
    // them.
    trainer.ShowAnswer();
    EXPECT_EQ(display.color, clGreen);
    // An answer runs from its marker up to the next question's marker, so the blank line between
    // them belongs to it.
    EXPECT_EQ(display.lines, std::vector<std::string>{Cp1251(u8"Ответ: раз\n\n").str()});
    trainer.NextQuestion();
    EXPECT_EQ(set.CurrentIndex(), 2);

    trainer.NextQuestion();  // question 3 has no answer line
    trainer.ShowAnswer();
    // A missing answer gives one empty line, which still replaces the question on display.
    EXPECT_EQ(display.lines, std::vector<std::string>{""});
}

// Load shows the text from the start of the file, so the two leading spaces are there.
// NextQuestion wraps round to the same question but takes its text from the marker, and the spaces
// are gone.
TEST_F(TrainerTest, LoadShowsTheFirstBytesButNavigationStartsAtTheMarker) {
    const auto file = Cp1251(u8"  Вопрос 1:\nтекст\n");
    LoadFiles({file});
    EXPECT_EQ(display.lines, Question(file));
    trainer.NextQuestion();
    EXPECT_EQ(display.lines, Question(Cp1251(u8"Вопрос 1:\nтекст\n")));
}

// Numbers come from the place in the set, not from the text: after three questions, the second
// file's question 1 becomes number 4.
TEST_F(TrainerTest, TwoFilesNumberOnInTheChosenOrder) {
    LoadFiles({ThreeQuestions, Cp1251(u8"Вопрос 1 (второй файл)\nВопрос 2 (второй файл)\n")});
    EXPECT_EQ(set.QuestionCount(), 5);
    EXPECT_EQ(set.QuestionText(4), Cp1251(u8"Вопрос 1 (второй файл)\n").view());
}

TEST_F(TrainerTest, CancelledLoadEmptiesTheSetButKeepsTheDisplay) {
    LoadFiles({ThreeQuestions});
    // A copy is needed here, since the next Load works on the same display.
    const auto shown = display.lines;
    // An empty optional stands for a cancelled chooser, which is not the same as a list without
    // files.
    chooser.files.reset();
    trainer.Load();
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(display.lines, shown);
    trainer.NextQuestion();
    EXPECT_EQ(messages.shown, std::vector<std::string>{NotLoadedBox()});
}

TEST_F(TrainerTest, LoadWhereNoFileOpensLeavesTheDisplayAlone) {
    chooser.files = std::vector<std::filesystem::path>{dir.path() / "gone.txt"};
    trainer.Load();
    EXPECT_EQ(set.QuestionCount(), 0);
    // Index 0 means that there is no current question, as real ones start at 1.
    EXPECT_EQ(set.CurrentIndex(), 0);
    EXPECT_EQ(display.lines, std::vector<std::string>{"initial text"});

    // One unreadable name among readable ones is skipped without a word.
    chooser.files->push_back(dir.Write("ok.txt", ThreeQuestions));
    // The list still starts with gone.txt, so this load meets a failing file before the good one.
    trainer.Load();
    EXPECT_EQ(set.QuestionCount(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

// Loading a file without markers does not count as a failure to open: the display is rewritten
// with empty question text and the hint, and only asking for the answer brings up the notice.
TEST_F(TrainerTest, FileWithoutQuestionsShowsAnEmptyLineThenTheRedNotice) {
    LoadFiles({"no markers here\n"});
    EXPECT_EQ(display.lines, Question(""));
    trainer.ShowAnswer();
    EXPECT_EQ(display.color, clRed);
    EXPECT_EQ(display.lines, std::vector<std::string>{NotLoadedNotice.str()});
}

// Of 1500 markers the first 1023 are kept. The box tells of the limit, but the load still counts
// and question 1 is on display.
TEST_F(TrainerTest, QuestionLimitIsToldAfterQuestionOne) {
    std::string file;
    for (int i = 0; i < 1500; ++i) file += Cp1251(u8"Вопрос ").str() + std::to_string(i + 1) + "\n";
    LoadFiles({file});
    EXPECT_EQ(set.QuestionCount(), 1023);
    EXPECT_EQ(display.lines, Question(Cp1251(u8"Вопрос 1\n")));
    EXPECT_EQ(messages.shown, std::vector<std::string>{QuestionLimitMessage.str() + "|Message Box"});
}

TEST_F(TrainerTest, RunningOutOfMemoryKeepsWhatWasReadAndSaysSo) {
    // The answer to question 2 is 1 MiB long, four times the 256 KiB allowed below, so memory runs
    // out inside it, after question 1 has been read in full.
    const std::string first =
        Cp1251(u8"Вопрос 1:\nПервый\nОтвет: раз\nВопрос 2:\nОтвет: ").str() + std::string(1 << 20, 'x');
    // The limit starts only after the long string has been built, or building it would be refused
    // instead of the load.
    const testing::AllocationLimit limit(256 << 10);
    LoadFiles({first, ThreeQuestions});
    // Without a refused allocation the checks below would say nothing about running out of memory.
    EXPECT_GT(limit.Refused(), 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{OutOfMemoryMessage.str() + "|Message Box"});
    EXPECT_EQ(display.lines, Question(Cp1251(u8"Вопрос 1:\nПервый\n")));
    EXPECT_EQ(set.QuestionCount(), 2) << "the second file is not read";
    trainer.NextQuestion();
    // Question 2 itself was read before its answer failed, so it stays reachable.
    EXPECT_EQ(display.lines, Question(Cp1251(u8"Вопрос 2:\n")));
}

}  // namespace
}  // namespace korvimo
