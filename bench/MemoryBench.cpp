#include <algorithm>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "QuestionPackMaker.h"
#include "QuestionSet.h"
#include "TempDir.h"

#if !defined(KORVIMO_PACK_PATH) || !defined(KORVIMO_PEAK_MEMORY_PATH)
#error "the build must name korvimo-pack and peak-memory"
#endif

namespace korvimo::bench {

namespace {

constexpr int PackQuestions = QuestionSet::MaxQuestions;
constexpr std::size_t BlockBytes = 4000;

// The peak resident memory of one run of korvimo-pack, measured by the small
// peak-memory program; -1 if either did not run to a clean end.
double PeakResidentBytes(const std::filesystem::path& pack, const std::filesystem::path& out) {
    const std::string command = std::string(KORVIMO_PEAK_MEMORY_PATH) + " " + KORVIMO_PACK_PATH + " -o '" +
                                out.string() + "' '" + pack.string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long bytes = -1;
    if (std::fscanf(pipe, "%ld", &bytes) != 1) bytes = -1;
    if (pclose(pipe) != 0) return -1;
    return static_cast<double>(bytes);
}

void PackPeakMemory(benchmark::State& state) {
    static const testing::TempDir folder;
    static const auto pack = folder.Write("pack.txt", QuestionPackMaker().Pack(PackQuestions, BlockBytes));
    const auto out = folder.path() / "pages";
    std::filesystem::create_directory(out);
    double peak = 0;
    for (auto _ : state) {
        const double bytes = PeakResidentBytes(pack, out);
        if (bytes < 0) {
            state.SkipWithError("korvimo-pack did not run to a clean end");
            return;
        }
        peak = std::max(peak, bytes);
    }
    state.counters["peak_bytes"] = peak;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(pack));
}

}  // namespace

BENCHMARK(PackPeakMemory)->Name("memory/korvimo-pack")->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
