#include <cstdint>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "QuestionFileReader.h"
#include "QuestionPackMaker.h"
#include "TempDir.h"

namespace korvimo::bench {

namespace {

// Benchmark functions run several times each; the files are made once.
const std::filesystem::path& LongAnswerFile(std::size_t answerBytes) {
    static const testing::TempDir folder;
    static std::map<std::size_t, std::filesystem::path> files;
    auto& path = files[answerBytes];
    if (path.empty())
        path = folder.Write("answer-" + std::to_string(answerBytes) + ".txt",
                            QuestionPackMaker().LongAnswer(answerBytes));
    return path;
}

// Time per byte of one answer of the given size: the same for a small and a
// huge one as long as reading stays linear.
void ReadLongAnswer(benchmark::State& state, std::size_t answerBytes) {
    const auto& path = LongAnswerFile(answerBytes);
    auto set = std::make_unique<QuestionSet>();
    for (auto _ : state) {
        // Emptying the set frees the last load's texts; that is not reading.
        state.PauseTiming();
        set->Clear();
        state.ResumeTiming();
        if (QuestionFileReader::ReadFiles({path}, *set).filesRead.empty()) {
            state.SkipWithError("the file cannot be opened");
            return;
        }
    }
    const std::size_t stored = set->AnswerText(1).size();
    // CR LF ends lose their CRs: one byte of each line of about 72.
    if (set->QuestionCount() != 1 || stored < answerBytes - answerBytes / 50)
        state.SkipWithError("the answer did not read as it was written");
    state.counters["bytes"] = static_cast<double>(stored);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stored));
}

}  // namespace

BENCHMARK_CAPTURE(ReadLongAnswer, 1MB, std::size_t{1} << 20)
    ->Name("growth/ReadFile/1MB")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadLongAnswer, 64MB, std::size_t{64} << 20)
    ->Name("growth/ReadFile/64MB")
    ->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
