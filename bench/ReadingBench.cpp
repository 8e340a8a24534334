#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ByteFile.h"
#include "QuestionFileReader.h"
#include "QuestionPackMaker.h"
#include "TempDir.h"

namespace korvimo::bench {

namespace {

constexpr int PackQuestions = 1000;
constexpr std::size_t BlockBytes = 4000;
constexpr std::size_t FloorBlockSize = 1 << 16;

struct PackFile {
    testing::TempDir folder;
    std::filesystem::path path = folder.Write("pack.txt", QuestionPackMaker().Pack(PackQuestions, BlockBytes));
    std::int64_t bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
};

const PackFile& Pack() {
    static const PackFile pack;
    return pack;
}

void ReadPack(benchmark::State& state) {
    const PackFile& pack = Pack();
    auto set = std::make_unique<QuestionSet>();
    for (auto _ : state) {
        // Emptying the set frees the last load's texts; that is not reading.
        state.PauseTiming();
        set->Clear();
        state.ResumeTiming();
        if (QuestionFileReader::ReadFiles({pack.path}, *set).filesRead.empty()) {
            state.SkipWithError("the pack cannot be opened");
            return;
        }
    }
    if (set->QuestionCount() != PackQuestions) state.SkipWithError("the pack did not read as it was written");
    state.counters["bytes"] = static_cast<double>(pack.bytes);
    state.SetBytesProcessed(state.iterations() * pack.bytes);
}

// What no reader of the file can beat: its bytes read in large blocks, each
// line found with memchr and counted.
void ReadPackFloor(benchmark::State& state) {
    const PackFile& pack = Pack();
    std::vector<char> block(FloorBlockSize);
    for (auto _ : state) {
        ByteFile file;
        if (!file.OpenForReading(pack.path)) {
            state.SkipWithError("the pack cannot be opened");
            return;
        }
        std::size_t lines = 0;
        while (const std::size_t got = file.Read(block.data(), block.size())) {
            const char* p = block.data();
            const char* end = p + got;
            while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p)))) {
                ++lines;
                ++p;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["bytes"] = static_cast<double>(pack.bytes);
    state.SetBytesProcessed(state.iterations() * pack.bytes);
}

}  // namespace

BENCHMARK(ReadPack)->Name("reading/ReadFile")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPackFloor)->Name("reading/floor")->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
