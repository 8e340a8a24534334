/*
 * Loads question files through the window and checks what is shown and which set is kept. The
 * cases cover several files in either order, a UTF-8 file, a cancelled load and a file past the
 * question limit. A question shown by the load itself appears in full, while one reached by Next
 * or Previous starts at its marker, so the expected texts differ by the way taken.
 */
#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

TEST_P(Window, LoadOfTwoFilesNumbersTheQuestionsOnInTheOrderChosen) {
    // Both orders run in the same window, so the second load must also replace the first set and
    // go back to question 1.
    const std::vector<std::vector<QuestionFile>> loads = {{FirstFile(), SecondFile()}, {SecondFile(), FirstFile()}};
    for (const auto& files : loads) {
        SCOPED_TRACE(PathText(files.front().name) + " chosen first");
        Load(files);
        const auto questions = QuestionsOf(files);
        EXPECT_EQ(DisplayText(), Shows({questions[0].question, AnswerHint})) << "question 1 in full";
        EXPECT_EQ(DisplayColor(), ColorName(clBlack));
        // Starts at the second question, since the first was checked above in its full form.
        for (size_t i = 1; i < questions.size(); ++i) {
            SCOPED_TRACE("question " + std::to_string(i + 1));
            Driver().Click(NextButton);
            EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[i].question), AnswerHint}));
            Driver().Click(AnswerButton);
            EXPECT_EQ(DisplayText(), Shows({questions[i].answer}));
            EXPECT_EQ(DisplayColor(), ColorName(clGreen));
        }
    }
}

TEST_P(Window, AFileSavedAsUtf8ShowsAsItsWindows1251Form) {
    // As today's Notepad saves it: UTF-8 without a byte-order mark.
    const QuestionFile original = FirstFile();
    // The Windows-1251 bytes are rewritten as UTF-8; the expected texts still come from the
    // original.
    WriteBytes(u8"utf8.txt", Utf8(original.Bytes()));
    Load(std::vector<std::filesystem::path>{u8"utf8.txt"});
    const auto questions = QuestionsOf({original});
    EXPECT_EQ(DisplayText(), Shows({questions[0].question, AnswerHint}));
    // Next after the last answer wraps round, which is why the check after the loop expects
    // question 1, now from its marker.
    for (size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        Driver().Click(AnswerButton);
        EXPECT_EQ(DisplayText(), Shows({questions[i].answer}));
        Driver().Click(NextButton);
    }
    EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[0].question), AnswerHint})) << "round to question 1";
}

TEST_P(Window, LoadShowsQuestionOneInFullWhileNextAndPreviousStartAtTheWord) {
    Load({FirstFile()});
    // The question ends with its own line end, so this extra one puts a blank line before the
    // hint.
    const std::string hint = "\n" + Utf8(AnswerHint);
    const std::string inFull = reinterpret_cast<const char*>(u8"  Вопрос 1: Столица Франции?\n");
    const std::string fromWord = reinterpret_cast<const char*>(u8"Вопрос 1: Столица Франции?\n");
    EXPECT_EQ(DisplayText(), inFull + hint) << "right after the load, with its two leading blanks";
    // Next and Previous go from 1 to 2 and back; the Previous and Next below go from 1 to the last
    // question and back. Both return to question 1, once by each button.
    Driver().Click(NextButton);
    Driver().Click(PreviousButton);
    EXPECT_EQ(DisplayText(), fromWord + hint) << "reached by Previous";
    Driver().Click(PreviousButton);
    Driver().Click(NextButton);
    EXPECT_EQ(DisplayText(), fromWord + hint) << "reached by Next";
}

TEST_P(Window, CancelledLoadLeavesAnEmptySetAndTheDisplayAsItWas) {
    Load({FirstFile()});
    Driver().Click(NextButton);
    const std::string shown = DisplayText();
    // Cancelling drops the set loaded before, though its text stays on display. Next therefore
    // brings the message instead of question 3.
    Driver().CancelLoad();
    EXPECT_EQ(DisplayText(), shown) << "a cancelled load leaves the display alone";
    EXPECT_EQ(Driver().MessageAfterClick(NextButton), Utf8(NotLoadedMessage));
    EXPECT_EQ(Driver().MessageAfterClick(PreviousButton), Utf8(NotLoadedMessage));
    Driver().Click(AnswerButton);
    EXPECT_EQ(DisplayText(), Shows({NotLoadedNotice}));
    EXPECT_EQ(DisplayColor(), ColorName(clRed));
}

TEST_P(Window, LoadBeyondTheQuestionLimitKeepsTheFirst1023AndSaysSo) {
    QuestionFile many{u8"много.txt", {}, {}};
    // Seven questions more than the limit of 1023, so questions 1024 to 1030 must be dropped.
    for (int i = 1; i <= 1030; ++i) {
        const std::string number = std::to_string(i);
        many.questions.push_back(
            {Cp1251(u8"Вопрос ").str() + number + ":\n", Cp1251(u8"Ответ: ").str() + number + "\n"});
    }
    Write(many);
    // This load ends with a message box, so it goes through the call that returns the message.
    EXPECT_EQ(Driver().LoadWithMessage(QuestionFolder(), {many.name}), Utf8(QuestionLimitMessage));
    EXPECT_EQ(DisplayText(), Shows({many.questions[0].question, AnswerHint}));
    // Previous from question 1 wraps to the last one kept: index 1022, question 1023. No question
    // here has leading blanks, so the full text is right for Next and Previous too.
    Driver().Click(PreviousButton);
    EXPECT_EQ(DisplayText(), Shows({many.questions[1022].question, AnswerHint})) << "question 1023 is the last";
    Driver().Click(NextButton);
    EXPECT_EQ(DisplayText(), Shows({many.questions[0].question, AnswerHint}));
}

}  // namespace
}  // namespace korvimo::window_tests
