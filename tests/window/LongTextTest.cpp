/*
 * Checks how the display treats texts too long to show at once. A single line is cut at 4 KB and a
 * whole text at 256 KB, with a notice of the sizes after the part shown. Because a long text
 * arrives in pieces, the tests wait for the complete text, and one of them clicks on while pieces
 * are still due.
 */
#include <chrono>

#include "FixedTexts.h"
#include "WindowTest.h"

namespace korvimo::window_tests {
namespace {

// A long text reaches the display in pieces after the click is over.
constexpr std::chrono::seconds Long{60};

std::string Notice(int shownKb, int totalKb) {
    return Cp1251(u8"Показана только часть текста (").str() + std::to_string(shownKb) + Cp1251(u8" КБ из ").str() +
           std::to_string(totalKb) +
           Cp1251(u8" КБ): он слишком длинный для окна. Полный текст есть в HTML-пакете.").str();
}

// Exactly the given size, the last byte an LF; lines of 64 bytes unless one line.
std::string Text(std::string start, std::size_t size, bool lines) {
    // A single byte in Windows-1251, so sizes in bytes and in characters agree. With lines, each
    // 64th byte is an LF, after 63 others. The resize then frees the last byte for the closing LF;
    // the start must be shorter than the size.
    const char letter = Cp1251(u8"ж").view()[0];
    while (start.size() < size) start += lines && start.size() % 64 == 63 ? '\n' : letter;
    start.resize(size - 1);
    return start + "\n";
}

TEST_P(Window, TextsPastTheDisplaysLimitsShowTheirStartAndSaySoInTheSameColour) {
    constexpr std::size_t K = 1024;
    const std::string question = Text(Cp1251(u8"Вопрос 1: ").str(), 10 * K, false);
    const std::string answer = Text(Cp1251(u8"Ответ: ").str(), 300 * K, true);
    Load({QuestionFile{u8"длинный.txt", {}, {{question, answer}}}});
    const std::string shownQuestion = Shows({question.substr(0, 4 * K), Notice(4, 10), AnswerHint});
    EXPECT_EQ(DisplayTextOnceItIs(shownQuestion, Long), shownQuestion) << "a line is shown up to 4 KB";
    EXPECT_EQ(DisplayColor(), ColorName(clBlack));
    EXPECT_TRUE(Driver().ShowsFirstLine());

    // 256 KB is 4096 lines of 64 bytes, so the cut falls just after a line end.
    const std::string shownAnswer = Shows({answer.substr(0, 256 * K), Notice(256, 300)});
    // The second click must replace the long text, not add to it.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("answer shown time " + std::to_string(time));
        Driver().Click(AnswerButton);
        EXPECT_EQ(DisplayTextOnceItIs(shownAnswer, Long), shownAnswer) << "a text up to 256 KB";
        EXPECT_EQ(DisplayColor(), ColorName(clGreen));
        EXPECT_TRUE(Driver().ShowsFirstLine()) << "read from its top";
    }
    Driver().ChangeFont({.otherFace = false, .points = "20", .color = {}, .confirm = true});
    EXPECT_EQ(DisplayTextOnceItIs(shownAnswer, Long), shownAnswer) << "a font change keeps the text";
    EXPECT_EQ(DisplayColor(), ColorName(clGreen));
    EXPECT_EQ(Driver().DisplayedFont().points, 20);
    EXPECT_TRUE(Driver().ShowsFirstLine());
    // The only question has no leading blanks, so it looks the same after Next as after the load.
    Driver().Click(NextButton);
    EXPECT_EQ(DisplayTextOnceItIs(shownQuestion, Long), shownQuestion)
        << "the one question again, after the long answer";
}

TEST_P(Window, AClickWhileALongTextIsStillComingShowsOnlyItsOwnText) {
    // 200 KB is below the 256 KB limit, so this answer would come without a notice, but still in
    // pieces.
    const std::string answer = Text(Cp1251(u8"Ответ: ").str(), 200 * 1024, true);
    const std::string question = Cp1251(u8"Вопрос 1: короткий\n").str();
    Load({QuestionFile{u8"длинный.txt", {}, {{question, answer}}}});
    // No wait between the two clicks: the second has to cancel what is left of the answer.
    Driver().Click(AnswerButton);
    Driver().Click(NextButton);
    const std::string shown = Shows({question, AnswerHint});
    EXPECT_EQ(DisplayText(), shown) << "at once, as a short text is";
    // Gives a late piece time to arrive; without the pause the second check would only repeat the
    // first.
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(DisplayText(), shown) << "and nothing of the answer follows";
    EXPECT_EQ(DisplayColor(), ColorName(clBlack));
}

}  // namespace
}  // namespace korvimo::window_tests
