/*
 * Measures how much memory the pack program and the load program hold at their peak, each run as a
 * separate process on generated files. The benchmark functions prepare an input file, pass a
 * command line to PeakResidentBytes, and keep the highest result of their iterations. They publish
 * it as a counter beside the size of the file or of the text kept, so that the two can be
 * compared. The times the library reports for these benchmarks cover starting the processes too.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Cp1251.h"
#include "QuestionFileReader.h"
#include "QuestionPackMaker.h"
#include "QuestionSet.h"
#include "TempDir.h"

#if !defined(KORVIMO_PACK_PATH) || !defined(KORVIMO_LOAD_FILES_PATH) || !defined(KORVIMO_PEAK_MEMORY_PATH)
#error "the build must name korvimo-pack, load-files and peak-memory"
#endif

namespace korvimo::bench {

namespace {

constexpr int PackQuestions = QuestionSet::MaxQuestions;
constexpr std::size_t BlockBytes = 4000;

// The peak resident memory of one run of a program, measured by the small
// peak-memory program; -1 if either did not run to a clean end.
double PeakResidentBytes(const std::string& programAndArgs) {
    // popen hands this line to a shell, which is why the callers put single quotes around the file
    // paths.
    const std::string command = std::string(KORVIMO_PEAK_MEMORY_PATH) + " " + programAndArgs;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long bytes = -1;
    // No early return here: the pipe must still be closed so that the child is waited for.
    if (std::fscanf(pipe, "%ld", &bytes) != 1) bytes = -1;
    // peak-memory exits with a nonzero status when the measured program failed, so a number counts
    // only together with a status of 0.
    if (pclose(pipe) != 0) return -1;
    return static_cast<double>(bytes);
}

void PackPeakMemory(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the number
    // of iterations; the pack is written only for the first call. The output directory may then
    // exist already, which create_directory accepts.
    static const testing::TempDir folder;
    static const auto pack = folder.Write("pack.txt", QuestionPackMaker().Pack(PackQuestions, BlockBytes));
    const auto out = folder.path() / "pages";
    std::filesystem::create_directory(out);
    double peak = 0;
    for (auto _ : state) {
        const double bytes =
            PeakResidentBytes(std::string(KORVIMO_PACK_PATH) + " -o '" + out.string() + "' '" + pack.string() + "'");
        if (bytes < 0) {
            state.SkipWithError("korvimo-pack did not run to a clean end");
            return;
        }
        peak = std::max(peak, bytes);
    }
    state.counters["peak_bytes"] = peak;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(pack));
}

constexpr std::size_t LongTextBytes = std::size_t{100} << 20;

// Encodes each Windows-1251 byte as UTF-8. Cyrillic letters take two bytes: U+0433 gives 0xC0 |
// 0x10 = 0xD0 and 0x80 | 0x33 = 0xB3. Signs from U+0800 up, such as the long dash, take three, and
// Windows-1251 has nothing that needs four.
std::string Utf8Of(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (const char byte : cp1251) {
        const char32_t cp = Cp1251CodePoint(static_cast<unsigned char>(byte));
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Files whose texts are long: the case where a load could hold far more than
// the text it keeps.
enum class LongTexts { OneAnswer, OneAnswerUtf8, TwoAnswers, HeadingThenAnswer };

std::string LongTextFile(LongTexts kind) {
    QuestionPackMaker maker;
    switch (kind) {
        case LongTexts::OneAnswer: {
            // LF line ends: no CR to drop leaves no slack in a size taken
            // from the file.
            std::string file = maker.LongAnswer(LongTextBytes);
            std::erase(file, '\r');
            return file;
        }
        // The size is set before the conversion, so this file is well over LongTextBytes long.
        case LongTexts::OneAnswerUtf8: return Utf8Of(maker.LongAnswer(LongTextBytes));
        case LongTexts::TwoAnswers:
            // Both blocks come from one maker, whose random sequence runs on, so their prose
            // differs although each numbers its question 1.
            return maker.LongAnswer(LongTextBytes / 2) + "\r\n" + maker.LongAnswer(LongTextBytes / 2);
        case LongTexts::HeadingThenAnswer: {
            // A heading as long as the answer: never shown, so never kept.
            std::string heading = maker.LongAnswer(LongTextBytes / 2);
            // Drops the first line, the one with the question label, so that the file does not
            // open with a question.
            heading.erase(0, heading.find('\n') + 1);
            return heading + maker.LongAnswer(LongTextBytes / 2);
        }
    }
    return {};
}

// What a load alone holds at its peak, against the text it keeps.
struct LongTextCase {
    std::filesystem::path file;
    std::size_t textBytes = 0;
};

// Each file is made, and read once for the size of its text, only once.
const LongTextCase& LongTextCaseOf(LongTexts kind) {
    static const testing::TempDir folder;
    static std::map<LongTexts, LongTextCase> cases;
    // The first lookup inserts an empty entry, and the empty path marks it as not made yet.
    // References into a std::map stay valid when other kinds are added later.
    LongTextCase& c = cases[kind];
    if (c.file.empty()) {
        c.file = folder.Write("long-" + std::to_string(static_cast<int>(kind)) + ".txt", LongTextFile(kind));
        const auto set = std::make_unique<QuestionSet>();
        set->Clear();
        QuestionFileReader::ReadFiles({c.file}, *set);
        // Questions count from 1, so the last index is included; the texts at index 0 are added as
        // well.
        for (int i = 0; i <= set->QuestionCount(); ++i)
            c.textBytes += set->QuestionText(i).size() + set->AnswerText(i).size();
    }
    return c;
}

void LoadPeakMemory(benchmark::State& state, LongTexts kind) {
    // Done before the loop, so making the file and the trial read are not timed. That read happens
    // in this process and does not enter the peak of the child.
    const auto& [file, textBytes] = LongTextCaseOf(kind);
    double peak = 0;
    for (auto _ : state) {
        const double bytes = PeakResidentBytes(std::string(KORVIMO_LOAD_FILES_PATH) + " '" + file.string() + "'");
        if (bytes < 0) {
            state.SkipWithError("load-files did not run to a clean end");
            return;
        }
        peak = std::max(peak, bytes);
    }
    state.counters["peak_bytes"] = peak;
    state.counters["text_bytes"] = static_cast<double>(textBytes);
}

}  // namespace

BENCHMARK(PackPeakMemory)->Name("memory/korvimo-pack")->Unit(benchmark::kMillisecond);
// Without Iterations(1) the library would repeat the load until its minimum time was reached,
// starting a new process each time.
BENCHMARK_CAPTURE(LoadPeakMemory, answer, LongTexts::OneAnswer)
    ->Name("memory/load/100MB-answer")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPeakMemory, utf8, LongTexts::OneAnswerUtf8)
    ->Name("memory/load/100MB-answer-utf8")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPeakMemory, two, LongTexts::TwoAnswers)
    ->Name("memory/load/two-50MB-answers")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPeakMemory, heading, LongTexts::HeadingThenAnswer)
    ->Name("memory/load/50MB-heading-50MB-answer")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
