/*
 * Loads question files through the file chooser and walks through them with Next, Previous and
 * Answer, comparing the display with texts built from the same files. A load shows question 1 in
 * full, while Next and Previous show a question from its marker on, so the expected text depends
 * on how a question was reached. Moving past either end wraps round. The tests also cover UTF-8
 * input, a cancelled load and the limit on questions.
 */
#include "FixedTexts.h"
#include "KorvimoTest.h"

namespace korvimo::e2e {
namespace {

TEST_F(KorvimoTest, LoadOfTwoFilesNumbersTheQuestionsOnInTheOrderChosen) {
    // Both orders are loaded into one running program, so the second pass also shows that a load
    // replaces the earlier set and numbers from 1 again.
    const std::vector<std::vector<QuestionFile>> loads = {{FirstFile(), SecondFile()}, {SecondFile(), FirstFile()}};
    for (const auto& files : loads) {
        SCOPED_TRACE(ToUtf8(files.front().name) + " chosen first");
        Load(files);
        const auto questions = QuestionsOf(files);
        EXPECT_EQ(DisplayText(), Shows({questions[0].question, AnswerHint})) << "question 1 in full";
        EXPECT_EQ(ColorName(DisplayColor()), ColorName(clBlack));
        // Starts at the second question, because the load itself has already shown the first.
        for (size_t i = 1; i < questions.size(); ++i) {
            SCOPED_TRACE("question " + std::to_string(i + 1));
            Click(NextButton);
            EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[i].question), AnswerHint}));
            Click(AnswerButton);
            EXPECT_EQ(DisplayText(), Shows({questions[i].answer}));
        }
    }
}

TEST_F(KorvimoTest, AFileSavedAsUtf8ShowsAsItsWindows1251Form) {
    // As today's Notepad saves it: UTF-8 without a byte-order mark.
    const QuestionFile original = FirstFile();
    WriteBytes(L"utf8.txt", Utf8(original.Bytes()));
    // The type is spelled out to pick the overload that takes names; the file is already written.
    Load(std::vector<std::wstring>{L"utf8.txt"});
    // The expected texts come from the Windows-1251 original, so the display must match it
    // although the bytes on disk differ.
    const auto questions = QuestionsOf({original});
    EXPECT_EQ(DisplayText(), Shows({questions[0].question, AnswerHint}));
    for (size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        Click(AnswerButton);
        EXPECT_EQ(DisplayText(), Shows({questions[i].answer}));
        // After the last question this wraps round, which leaves question 1 on display for the
        // check below.
        Click(NextButton);
    }
    EXPECT_EQ(DisplayText(), Shows({FromMarker(questions[0].question), AnswerHint})) << "round to question 1";
}

TEST_F(KorvimoTest, LoadShowsQuestionOneInFullWhileNextAndPreviousStartAtTheWord) {
    Load({FirstFile()});
    // The question ends in a line end and the hint is appended as a new line, so a blank line lies
    // between them.
    const std::string hint = "\n" + Utf8(AnswerHint);
    const std::string inFull = reinterpret_cast<const char*>(u8"  Вопрос 1: Столица Франции?\n");
    const std::string fromWord = reinterpret_cast<const char*>(u8"Вопрос 1: Столица Франции?\n");
    EXPECT_EQ(DisplayText(), inFull + hint) << "right after the load, with its two leading blanks";
    Click(NextButton);
    Click(PreviousButton);
    EXPECT_EQ(DisplayText(), fromWord + hint) << "reached by Previous";
    // Goes back from question 1 to the last, so that Next then reaches question 1 from the other
    // side.
    Click(PreviousButton);
    Click(NextButton);
    EXPECT_EQ(DisplayText(), fromWord + hint) << "reached by Next";
}

TEST_F(KorvimoTest, CancelledLoadLeavesAnEmptySetAndTheDisplayAsItWas) {
    Load({FirstFile()});
    // Moves off the text the load showed, so a display reset by the cancelled load would be
    // noticed.
    Click(NextButton);
    const std::string shown = DisplayText();
    CancelLoad();
    EXPECT_EQ(DisplayText(), shown) << "a cancelled load leaves the display alone";
    EXPECT_EQ(MessageAfterClick(NextButton), Utf8(NotLoadedMessage));
    EXPECT_EQ(MessageAfterClick(PreviousButton), Utf8(NotLoadedMessage));
    Click(AnswerButton);
    EXPECT_EQ(DisplayText(), Shows({NotLoadedNotice}));
    EXPECT_EQ(ColorName(DisplayColor()), ColorName(clRed));
}

TEST_F(KorvimoTest, LoadBeyondTheQuestionLimitKeepsTheFirst1023AndSaysSo) {
    QuestionFile many{L"много.txt", {}, {}};
    // Seven questions more than the 1023 that are kept.
    for (int i = 1; i <= 1030; ++i) {
        const std::string number = std::to_string(i);
        many.questions.push_back({Cp1251(u8"Вопрос ").str() + number + ":\n", Cp1251(u8"Ответ: ").str() + number + "\n"});
    }
    Write(many);
    // The chooser is driven step by step because Load() would wait for the click to end, and the
    // limit message holds it open.
    auto [press, chooser] = OpenFileChooser();
    chooser.Choose(QuestionFolder(), {many.name});
    EXPECT_EQ(CloseMessageBox(WaitForBox()), Utf8(QuestionLimitMessage));
    WaitClickDone(press);
    EXPECT_EQ(DisplayText(), Shows({many.questions[0].question, AnswerHint}));
    // Previous from question 1 wraps to the last one kept, which has index 1022. These questions
    // begin with the marker itself, so the full text is expected here too.
    Click(PreviousButton);
    EXPECT_EQ(DisplayText(), Shows({many.questions[1022].question, AnswerHint})) << "question 1023 is the last";
    Click(NextButton);
    EXPECT_EQ(DisplayText(), Shows({many.questions[0].question, AnswerHint}));
}

}  // namespace
}  // namespace korvimo::e2e
