#include <cstdint>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "InterleavedPair.h"
#include "QuestionFileReader.h"
#include "QuestionPackMaker.h"
#include "TempDir.h"

namespace korvimo::bench {

namespace {

// A file of one question whose answer is of the given size, and the bytes
// of that answer as the set stores it (CR LF ends lose their CRs).
struct LongAnswer {
    std::filesystem::path file;
    double storedBytes = 0;
};

// Each file is made, and read once for its stored size, only once.
const LongAnswer& LongAnswerOf(std::size_t answerBytes) {
    static const testing::TempDir folder;
    static std::map<std::size_t, LongAnswer> answers;
    LongAnswer& answer = answers[answerBytes];
    if (answer.file.empty()) {
        answer.file =
            folder.Write("answer-" + std::to_string(answerBytes) + ".txt", QuestionPackMaker().LongAnswer(answerBytes));
        const auto set = std::make_unique<QuestionSet>();
        QuestionFileReader::ReadFiles({answer.file}, *set);
        const std::size_t stored = set->AnswerText(1).size();
        // One CR of each line of about 72 bytes goes.
        if (set->QuestionCount() == 1 && stored >= answerBytes - answerBytes / 50)
            answer.storedBytes = static_cast<double>(stored);
    }
    return answer;
}

// Reading the answer into a set of its own, emptied before each run
// (emptying it frees the last load's texts; that is not reading).
Side Reading(const LongAnswer& answer, QuestionSet& set, int runsPerRound) {
    return {
        .prepare = [&set] { set.Clear(); },
        .run =
            [&answer, &set] {
                return !QuestionFileReader::ReadFiles({answer.file}, set).filesRead.empty() && set.QuestionCount() == 1;
            },
        .runsPerRound = runsPerRound,
        .bytes = answer.storedBytes,
    };
}

// Time per byte of one 64 MB answer against one 1 MB answer: the same as
// long as reading stays linear. The 1 MB answer is read several times a
// round, so that most of its runs find it in the caches as a loop of them
// would.
void ReadLongAnswers(benchmark::State& state) {
    const LongAnswer& large = LongAnswerOf(std::size_t{64} << 20);
    const LongAnswer& small = LongAnswerOf(std::size_t{1} << 20);
    if (large.storedBytes == 0 || small.storedBytes == 0) {
        state.SkipWithError("an answer did not read as it was written");
        return;
    }
    auto largeSet = std::make_unique<QuestionSet>();
    auto smallSet = std::make_unique<QuestionSet>();
    TimeInterleaved(state, Clock::ThreadCpu, Reading(large, *largeSet, 1), Reading(small, *smallSet, 8));
}

}  // namespace

BENCHMARK(ReadLongAnswers)->Name("growth")->Iterations(GrowthRounds)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
