#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ByteFile.h"
#include "InterleavedPair.h"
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

// Ours: the pack read into a set that is emptied before each run (emptying
// it frees the last load's texts; that is not reading). The floor, which no
// reader of the file can beat: its bytes read in large blocks, each line
// found with memchr and counted.
void ReadPack(benchmark::State& state) {
    const PackFile& pack = Pack();
    auto set = std::make_unique<QuestionSet>();
    std::vector<char> block(FloorBlockSize);
    const Side ours{
        .prepare = [&] { set->Clear(); },
        .run =
            [&] {
                return !QuestionFileReader::ReadFiles({pack.path}, *set).filesRead.empty() &&
                       set->QuestionCount() == PackQuestions;
            },
    };
    const Side floor{
        .run =
            [&] {
                ByteFile file;
                if (!file.OpenForReading(pack.path)) return false;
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
                return true;
            },
    };
    TimeInterleaved(state, Clock::ThreadCpu, ours, floor);
    state.counters["bytes"] = static_cast<double>(pack.bytes);
}

}  // namespace

BENCHMARK(ReadPack)->Name("reading")->Iterations(ReadingRounds)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
