/*
 * Feeds question files, as bytes in memory or as real files in a temporary folder, to the reader
 * and checks the slots it fills and the report it returns. A line with the question marker opens
 * the next slot while there is room, a line with the answer marker turns to that slot's answer
 * side, and other lines follow the side already chosen. Slot 0 takes what comes before the first
 * question. Tests that loop load into the same set again, so they also rely on each load replacing
 * the one before.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "AllocationLimit.h"
#include "ByteFile.h"
#include "Cp1251.h"
#include "QuestionFileReader.h"
#include "TempDir.h"

namespace korvimo {
namespace {

using testing::TempDir;
using namespace std::string_literals;

class QuestionFileReaderTest : public ::testing::Test {
protected:
    // Reads each text as a file of its own into one load, as the load command does.
    LoadReport Load(std::initializer_list<std::string_view> files) { return QuestionFileReader::ReadBytes(files, set); }

    // GoogleTest builds a new fixture for each test, so the set starts empty there, but it lives
    // on across the loads within one test.
    QuestionSet set;
};

TEST_F(QuestionFileReaderTest, WorkedExample) {
    const auto file = Cp1251(
        u8"Кубок города\n"
        u8"\n"
        u8"Вопрос 1:\n"
        u8"Столица России?\n"
        u8"Ответ: Москва\n"
        u8"Комментарий: это просто.\n"
        u8"\n"
        u8"Вопрос 2:\n"
        u8"Без ответа");
    Load({file});
    EXPECT_EQ(set.QuestionCount(), 2);
    EXPECT_EQ(set.CurrentIndex(), 1);
    EXPECT_EQ(set.AnswerText(0), "") << "the heading is never shown, so it is not kept";
    EXPECT_EQ(set.QuestionText(1), Cp1251(u8"Вопрос 1:\nСтолица России?\n").view());
    // The blank line before question 2 still belongs to this answer, hence the second LF: the
    // answer runs on until the next question line.
    EXPECT_EQ(set.AnswerText(1), Cp1251(u8"Ответ: Москва\nКомментарий: это просто.\n\n").view());
    EXPECT_EQ(set.QuestionText(2), Cp1251(u8"Вопрос 2:\nБез ответа").view());
    EXPECT_EQ(set.AnswerText(2), "");
}

// The question marker is the capitalised word with a space right after it, and the answer marker
// ends in its colon. A colon or a further letter in place of that space makes a plain line, and so
// does a change of case, while text or an indent before a marker does not matter.
TEST_F(QuestionFileReaderTest, MarkersMatchExactlyAnywhereInALine) {
    struct Case {
        std::string line;
        bool question;
        bool answer;
    };
    const Case cases[] = {
        {Cp1251(u8"Вопрос 1:\n").str(), true, false},
        {Cp1251(u8"Вопрос: где?\n").str(), false, false},
        {Cp1251(u8"Вопросы\n").str(), false, false},
        {Cp1251(u8"вопрос 1\n").str(), false, false},
        {Cp1251(u8"Тут Вопрос посреди фразы\n").str(), true, false},
        {Cp1251(u8"Ответ: Москва\n").str(), false, true},
        {Cp1251(u8"Ответ - Москва\n").str(), false, false},
        {Cp1251(u8"Ответы:\n").str(), false, false},
        {Cp1251(u8"ОТВЕТ:\n").str(), false, false},
        {Cp1251(u8"  Ответ: с отступом\n").str(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A first question, then the line under test, then a plain line
        // that shows which side the reader ended up on.
        Load({Cp1251(u8"Вопрос 0:\n").str() + c.line + "tail\n"});
        EXPECT_EQ(set.QuestionCount(), c.question ? 2 : 1);
        const int last = set.QuestionCount();
        // The answer side holds the marker line itself and then the tail. Without an answer marker
        // the tail stays on the question side, so the answer must be empty.
        if (c.answer)
            EXPECT_EQ(set.AnswerText(last), c.line + "tail\n");
        else
            EXPECT_EQ(set.AnswerText(last), "");
    }
}

// The question marker takes effect first and opens slot 1, then the answer marker turns to its
// answer side before the line is stored. The line is stored once, so the question text stays
// empty.
TEST_F(QuestionFileReaderTest, LineWithBothMarkersStartsQuestionAndAnswerAtOnce) {
    const auto line = Cp1251(u8"Вопрос 1: Ответ: да\n");
    Load({line});
    EXPECT_EQ(set.QuestionCount(), 1);
    EXPECT_EQ(set.QuestionText(1), "");
    EXPECT_EQ(set.AnswerText(1), line.view());
}

TEST_F(QuestionFileReaderTest, TextModeTranslation) {
    struct Case {
        const char* name;
        std::string file;
        std::string question;
    };
    const std::string q = Cp1251(u8"Вопрос 1:").str();
    // A CR is dropped wherever it stands, not just before an LF. The Ctrl-Z case puts a second
    // question after the mark, so a count of 1 shows that reading stopped there. The NUL case
    // needs the s suffix, as a plain literal would end at its first NUL when made into a string.
    const Case cases[] = {
        {"CR LF becomes LF", q + "\r\nline\r\n", q + "\nline\n"},
        {"stray CR dropped", q + "\na\rb\r\r\n", q + "\nab\n"},
        {"Ctrl-Z ends the file", q + "\nkept\n\x1Alost\n" + q + "\n", q + "\nkept\n"},
        {"NUL bytes kept", q + "\na\0b\n\0"s, q + "\na\0b\n\0"s},
        {"last line without LF", q + "\nend", q + "\nend"},
        {"last line with LF stored once", q + "\nend\n", q + "\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load({c.file});
        EXPECT_EQ(set.QuestionCount(), 1);
        EXPECT_EQ(set.QuestionText(1), c.question);
    }
}

TEST_F(QuestionFileReaderTest, LongLinesAreCutIntoChunksThatEachCountAsALine) {
    const std::string q = Cp1251(u8"Вопрос ").str();
    const std::string a = Cp1251(u8"Ответ:").str();
    // The first marker ends exactly at the end of the first 4095-byte chunk
    // and is seen; the second straddles the next boundary and is not.
    std::string line = std::string(4095 - q.size(), 'x') + q;
    // The second chunk holds 4092 filler bytes and the first 3 bytes of the 6-byte answer marker;
    // the other 3 open the third chunk. Each chunk is searched by itself, so no answer starts, and
    // the chunks join up again in the stored question text.
    line += std::string(4095 - 3, 'y') + a + "z\n";
    Load({line});
    EXPECT_EQ(set.QuestionCount(), 1);
    EXPECT_EQ(set.QuestionText(1), line);

    // A CR-only file is one long line, cut into chunks after the CRs go.
    std::string crOnly;
    // Each round adds 10 bytes, 9 once its CR is gone, which leaves 9000 bytes: chunks of 4095,
    // 4095 and 810. Each chunk holds many markers yet opens one question.
    for (int i = 0; i < 1000; ++i) crOnly += q + "12\r";
    Load({crOnly});
    EXPECT_EQ(set.QuestionCount(), 3);  // one per 4095-byte chunk, even the partial last
}

// Slots are numbered by order of arrival, not by the number in the text, so the second file's
// question 1 becomes question 3. The heading of that file comes before its first marker and
// therefore joins the answer of question 2.
TEST_F(QuestionFileReaderTest, NumberingAndAnswerSideRunOnAcrossFiles) {
    const auto first = Cp1251(u8"Вопрос 1:\nОтвет: один\n\nВопрос 2:\nОтвет: два\n");
    const auto second = Cp1251(u8"Заголовок второго файла\nВопрос 1:\nОтвет: три\n");
    Load({first, second});
    EXPECT_EQ(set.QuestionCount(), 3);
    EXPECT_EQ(set.AnswerText(2), Cp1251(u8"Ответ: два\nЗаголовок второго файла\n").view());
    EXPECT_EQ(set.AnswerText(3), Cp1251(u8"Ответ: три\n").view());
}

TEST_F(QuestionFileReaderTest, EmptyAndMarkerlessFilesAddNoQuestions) {
    Load({"", "plain text\nno markers\n"});
    EXPECT_EQ(set.QuestionCount(), 0);
    // Reading a file is enough to set the index to 1, even with no question behind it, so the
    // index can be above the count. It stays 0 when no file could be opened.
    EXPECT_EQ(set.CurrentIndex(), 1);
}

TEST_F(QuestionFileReaderTest, ALoadWhereNoFileOpensLeavesTheSetEmpty) {
    // Fills the set first, so that the checks below show the failed load clearing it rather than a
    // set that was empty all along.
    Load({Cp1251(u8"Вопрос 1:\n")});
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    const auto report = QuestionFileReader::ReadFiles({dir.path() / "missing.txt", dir.path() / "folder"}, set);
    EXPECT_TRUE(report.filesRead.empty());
    EXPECT_EQ(report.filesNotOpened.size(), 2u);
    EXPECT_EQ(set.QuestionCount(), 0);
    EXPECT_EQ(set.CurrentIndex(), 0);
    EXPECT_EQ(set.QuestionText(1), "");
}

// The load command skips these without a word; korvimo-pack names each with
// its reason. None may be read: a FIFO would wait for a writer and a device
// may never end.
TEST_F(QuestionFileReaderTest, ALoadKeepsTheReasonForEachFileItCouldNotOpen) {
    struct Case {
        std::filesystem::path path;
        int errorCode;
    };
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    std::vector<Case> cases = {{dir.path() / "missing.txt", ENOENT}, {dir.path() / "folder", EISDIR}};
#ifndef _WIN32
    // With no writer at the other end, a plain blocking open of this FIFO would never return.
    ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    cases.push_back({dir.path() / "fifo", ByteFile::NotRegularFile});
    cases.push_back({"/dev/zero", ByteFile::NotRegularFile});
    alarm(60);  // a hang ends the test program instead of the test run
#endif
    std::vector<std::filesystem::path> paths;
    for (const auto& c : cases) paths.push_back(c.path);
    // The readable file comes last, so it is reached only if the failures before it do not end the
    // load.
    paths.push_back(dir.Write("a.txt", Cp1251(u8"Вопрос 1:\n")));
    const auto report = QuestionFileReader::ReadFiles(paths, set);
#ifndef _WIN32
    // Cancels the pending alarm, which would otherwise kill the program during a later test.
    alarm(0);
#endif
    EXPECT_EQ(report.filesRead.size(), 1u);
    EXPECT_EQ(set.QuestionCount(), 1);
    // Has to be an ASSERT, because the loop below indexes the report by the number of cases.
    // Failures are reported in the order the paths were given.
    ASSERT_EQ(report.filesNotOpened.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path.string());
        EXPECT_EQ(report.filesNotOpened[i].path, cases[i].path);
        EXPECT_EQ(report.filesNotOpened[i].errorCode, cases[i].errorCode);
    }
}

TEST_F(QuestionFileReaderTest, OpensCyrillicFileNames) {
    const TempDir dir;
    const auto path = dir.Write(std::filesystem::path(u8"Вопросы кубка.txt"), Cp1251(u8"Вопрос 1:\n"));
    EXPECT_EQ(QuestionFileReader::ReadFiles({path}, set).filesRead.size(), 1u);
    EXPECT_EQ(set.QuestionCount(), 1);
}

TEST_F(QuestionFileReaderTest, QuestionLimitKeepsTheFirst1023Intact) {
    std::string file;
    for (int i = 1; i <= 1500; ++i)
        file +=
            Cp1251(u8"Вопрос ").str() + std::to_string(i) + "\n" + Cp1251(u8"Ответ:").str() + std::to_string(i) + "\n";
    // Question 1024 finds the set full. Its lines, those of the 476 questions after it and the
    // second file must all be dropped, not added to slot 1023.
    Load({file, Cp1251(u8"Вопрос из второго файла\n")});
    EXPECT_TRUE(set.LimitReached());
    ASSERT_EQ(set.QuestionCount(), 1023);
    // The last slot matters most here, since text past the limit would pile up there if it were
    // still stored.
    for (int i : {1, 512, 1023}) {
        EXPECT_EQ(set.QuestionText(i), Cp1251(u8"Вопрос ").str() + std::to_string(i) + "\n");
        EXPECT_EQ(set.AnswerText(i), Cp1251(u8"Ответ:").str() + std::to_string(i) + "\n");
    }
}

// Nothing more of the load is stored once a question line finds the set
// full, so the files after it are not even opened. A file that follows the
// 1023rd question before that still adds its opening lines to its answer.
TEST_F(QuestionFileReaderTest, FilesAfterTheQuestionLimitAreNotOpened) {
    const TempDir dir;
    const auto questions = [](int count) {
        std::string file;
        for (int i = 1; i <= count; ++i) file += Cp1251(u8"Вопрос ").str() + std::to_string(i) + "\n";
        return file;
    };
    // Exactly 1023 questions fill the set without marking the limit as reached; that takes one
    // more question line.
    const auto full = dir.Write("full.txt", questions(QuestionSet::MaxQuestions));
    const auto heading = dir.Write("heading.txt", "heading\n" + questions(1));
    const auto more = dir.Write("more.txt", questions(5));
    const auto missing = dir.path() / "missing.txt";
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> paths;
        std::vector<int> questionsRead;  // per file read
        std::size_t notOpened;
        std::string lastAnswer;
    };
    // In the first case question 1024 stops the load inside the first file, so the missing file is
    // never tried. In the second the heading goes to the answer side although question 1023 has no
    // answer line, as a file's opening lines do. In the third the first missing path is tried and
    // reported, because no question line has yet met the full set; the first line of the next file
    // does, so the last path is not tried.
    const Case cases[] = {
        {"a file past the limit", {dir.Write("many.txt", questions(1100)), more, missing}, {1023}, 0, ""},
        {"a heading after the 1023rd question", {full, heading, more, missing}, {1023, 0}, 0, "heading\n"},
        {"the set full at the end of a file", {full, missing, more, missing}, {1023, 0}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = QuestionFileReader::ReadFiles(c.paths, set);
        std::vector<int> questionsRead;
        for (const auto& file : report.filesRead) questionsRead.push_back(file.questions);
        EXPECT_EQ(questionsRead, c.questionsRead);
        EXPECT_EQ(report.filesNotOpened.size(), c.notOpened);
        EXPECT_TRUE(set.LimitReached());
        EXPECT_EQ(set.QuestionCount(), QuestionSet::MaxQuestions);
        EXPECT_EQ(set.AnswerText(QuestionSet::MaxQuestions), c.lastAnswer);
    }
}

TEST_F(QuestionFileReaderTest, HugeAnswersAndLinesAreStoredWhole) {
    std::string answer = Cp1251(u8"Ответ:").str() + "\n";
    while (answer.size() < 100'000) answer += "answer line of a long remark\n";
    // The answer is longer than one 64 KB read block, so it has to be put together from several.
    Load({Cp1251(u8"Вопрос 1:\n").str() + answer});
    EXPECT_EQ(set.AnswerText(1), answer);

    // One 50 MB line with no LF at all.
    const std::string line = Cp1251(u8"Вопрос 1:").str() + std::string(50 << 20, 'x');
    // The line is cut into thousands of chunks, and the stored text must show no trace of the
    // cuts.
    Load({line});
    EXPECT_EQ(set.QuestionCount(), 1);
    EXPECT_EQ(set.QuestionText(1), line);
}

TEST_F(QuestionFileReaderTest, RunningOutOfMemoryStopsTheLoadWithWhatWasReadWhole) {
    const std::string longLine = std::string(1 << 20, 'x') + "\n";
    const std::string first = Cp1251(u8"Вопрос 1:\nОтвет: раз\nВопрос 2:\n").str() + longLine;
    LoadReport report;
    {
        // The limit is 256 KB and the long line is 1 MB, so storing question 2 must fail partway.
        // The inner block lifts the limit before the checks, which allocate memory themselves.
        const testing::AllocationLimit limit(256 << 10);
        report = Load({first, Cp1251(u8"Вопрос 3:\n")});
    }
    EXPECT_TRUE(report.outOfMemory);
    // The file that ran out of memory still counts as read.
    EXPECT_EQ(report.filesRead.size(), 1u) << "the second file is not read";
    EXPECT_EQ(set.QuestionCount(), 2);
    EXPECT_EQ(set.CurrentIndex(), 1);
    EXPECT_EQ(set.AnswerText(1), Cp1251(u8"Ответ: раз\n").view());
    // The long text holds whole pieces of what was read, never a torn one.
    const std::string_view question = set.QuestionText(2);
    // The question line is 10 bytes in Windows-1251, LF included. What follows may be of any
    // length, but it must match the start of the long line.
    EXPECT_EQ(question.substr(0, 10), Cp1251(u8"Вопрос 2:\n").view());
    EXPECT_EQ(std::string(question.substr(10)), longLine.substr(0, question.size() - 10));
}

TEST_F(QuestionFileReaderTest, BinaryGarbageReadsWithoutHarm) {
    std::string bytes;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    unsigned state = 12345;
    for (int i = 0; i < 200'000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>((state >> 16) & 0xFF);
    }
    bytes += "\x1A";
    Load({Cp1251(u8"Вопрос 1:\n").str() + bytes});
    // The lower bound comes from the question line put before the garbage, the upper one from the
    // question limit.
    EXPECT_GE(set.QuestionCount(), 1);
    EXPECT_LE(set.QuestionCount(), 1023);
}

}  // namespace
}  // namespace korvimo
