// The fast reader against the plain reading of the format (ReferenceLoad):
// on the fuzz corpus, and on files built so that markers, CRs and Ctrl-Z
// fall right at the edges the fast path cares about, the 64 KB read blocks
// and the 4095-byte chunks.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "FuzzInput.h"
#include "QuestionFileReader.h"
#include "ReferenceLoad.h"

namespace korvimo {
namespace {

using testing::ReferenceLoad;

constexpr std::size_t Block = std::size_t{1} << 16;
constexpr std::size_t Chunk = QuestionFileReader::MaxChunk;
const std::string Question = Cp1251(u8"Вопрос ").str();
const std::string Answer = Cp1251(u8"Ответ:").str();

// Reads the files as one load both ways and compares every slot. The plain
// reading takes a file in another encoding in its Windows-1251 form, which
// the conversion's own tests hold to the file; slot 0's answer side is not
// kept by the set.
void ExpectSameLoad(const std::vector<std::string>& files) {
    const auto set = std::make_unique<QuestionSet>();
    const std::vector<std::string_view> bytes(files.begin(), files.end());
    const LoadReport report = QuestionFileReader::ReadBytes(bytes, *set);

    // The files after the one that found the set full are not read.
    ReferenceLoad model;
    std::size_t read = 0;
    for (; read < files.size() && !model.LimitReached(); ++read) {
        ASSERT_LT(read, report.filesRead.size());
        const bool asIs = report.filesRead[read].encoding == TextEncoding::Windows1251;
        model.ReadFile(asIs ? files[read] : testing::Cp1251Form(files[read]));
    }
    EXPECT_EQ(report.filesRead.size(), read);

    ASSERT_EQ(set->QuestionCount(), model.QuestionCount());
    EXPECT_EQ(set->LimitReached(), model.LimitReached());
    for (int i = 0; i <= model.QuestionCount(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(set->QuestionText(i), model.Slots()[i].question);
        EXPECT_EQ(set->AnswerText(i), i == 0 ? std::string() : model.Slots()[i].answer);
    }
}

// Plain lines of text, exactly size bytes long, ending in LF when there is room.
std::string Filler(std::size_t size, std::string_view lineEnd = "\n") {
    std::string text;
    while (text.size() < size) {
        const std::size_t room = size - text.size();
        if (room <= lineEnd.size()) {
            text.append(room, 'z');
            break;
        }
        const std::size_t line = std::min<std::size_t>(60, room - lineEnd.size());
        text.append(line, static_cast<char>('a' + text.size() % 26)).append(lineEnd);
    }
    return text;
}

// The bytes placed so that the first of them is at offset at of the file.
std::string At(std::size_t at, const std::string& bytes, const std::string& after = "\n") {
    return Filler(at) + bytes + after;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReaderReferenceTest, FuzzCorpus) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KORVIMO_READER_CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string input = ReadWhole(entry.path());
        // As the fuzzer makes a file of it, and as a file itself.
        const std::string file =
            testing::RepeatedFile(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ExpectSameLoad({file});
        ExpectSameLoad({input, file});
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

TEST(ReaderReferenceTest, EdgesOfBlocksAndChunks) {
    const std::string longLine(3 * Chunk, 'x');
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"question marker ends at the block edge", At(Block - Question.size(), Question)},
        {"question marker across the block edge", At(Block - 3, Question)},
        {"question marker starts the second block", At(Block, Question)},
        {"answer marker across the block edge", At(Block - 2, Answer)},
        {"CR LF split across blocks", Filler(Block - 1) + "\r\n" + Question + "\r\n" + Answer + "\r\n"},
        {"CR last in the block, then a marker", Filler(Block - 1) + "\r" + Question + "\n"},
        {"CR inside a marker", At(Block - 4, Question.substr(0, 3) + "\r" + Question.substr(3))},
        {"CR LF lines through the block edge", Question + "\r\n" + Filler(3 * Block, "\r\n") + Answer + "\r\n"},
        {"a run of CRs, then blank CR LF lines",
         Question + "\r\n" + std::string(20'000, '\r') + "\n\r\n\r\n\r\n\r\n" + Answer},
        {"CR before a form feed", Question + "\r\x0C\r\x0C\r\r\x0C" + Answer + "\r\x0C"},
        {"Ctrl-Z last in the block", Question + "\n" + Filler(Block - 1 - Question.size() - 1) + "\x1A" + Answer},
        {"Ctrl-Z first in the second block", Question + "\n" + Filler(Block - Question.size() - 1) + "\x1A" + Answer},
        {"Ctrl-Z after a CR at the block edge", Question + "\n" + Filler(Block - Question.size() - 2) + "\r\x1A"},
        {"marker ends at the chunk edge", std::string(Chunk - Question.size(), 'x') + Question + "tail\n"},
        {"marker across the chunk edge", std::string(Chunk - 3, 'x') + Question + "tail\n"},
        {"marker starts the second chunk", std::string(Chunk, 'x') + Answer + "tail\n"},
        {"CRs shorten a line to one chunk",
         std::string(Chunk - Answer.size(), 'x') + std::string(10, '\r') + Answer + "\n"},
        {"long line across the block edge with markers at chunk edges",
         Filler(Block - 2 * Chunk - 7) + longLine + Question + longLine + Answer + longLine + "\n"},
        {"long CR-only line",
         [&] {
             std::string file;
             while (file.size() < 2 * Block) file += Question + "1\r" + Answer + "2\r";
             return file;
         }()},
        {"no line end at all", std::string(Block + 5, 'q') + Question},
        {"markers only",
         [&] {
             std::string file;
             for (int i = 0; i < 1100; ++i) file += Question + Answer + "\n";
             return file;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameLoad({c.file});
        // The same file after another, so that its opening lines join the
        // answer of the earlier file's last question.
        ExpectSameLoad({Question + "1\n", c.file});
    }
}

}  // namespace
}  // namespace korvimo
