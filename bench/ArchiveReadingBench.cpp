// The archive-aware reader against the trainer's reader on the same file, the
// size of the archive's largest pack: each from the file on disk to its
// questions in memory.
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ArchiveReader.h"
#include "ByteFile.h"
#include "PackJson.h"
#include "QuestionFileReader.h"
#include "QuestionPackMaker.h"
#include "TempDir.h"

namespace korvimo::bench {

namespace {

// About 1 MB, as the largest pack; fewer questions than the trainer's limit,
// so both readers read all of it.
constexpr int PackQuestions = 1000;
constexpr std::size_t BlockBytes = 1000;

struct ArchiveFile {
    testing::TempDir folder;
    std::filesystem::path path = folder.Write("archive.txt", QuestionPackMaker(7).Pack(PackQuestions, BlockBytes));
    std::int64_t bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
};

const ArchiveFile& Archive() {
    static const ArchiveFile file;
    return file;
}

bool ReadWhole(const std::filesystem::path& path, std::string& bytes) {
    ByteFile file;
    if (!file.OpenForReading(path)) return false;
    bytes.clear();
    char block[1 << 16];
    while (const std::size_t got = file.Read(block, sizeof block)) bytes.append(block, got);
    return true;
}

void Finish(benchmark::State& state, std::size_t questions) {
    if (questions != PackQuestions) state.SkipWithError("the pack did not read as it was written");
    state.counters["bytes"] = static_cast<double>(Archive().bytes);
    state.SetBytesProcessed(state.iterations() * Archive().bytes);
}

// withJson: and the pack written as the game page's JSON, as korvimo-pack does.
void ReadArchive(benchmark::State& state, bool withJson) {
    std::string bytes;
    std::size_t questions = 0;
    for (auto _ : state) {
        if (!ReadWhole(Archive().path, bytes)) {
            state.SkipWithError("the pack cannot be opened");
            return;
        }
        const ArchivePack pack = ReadArchivePack(bytes, "archive.txt");
        questions = pack.questions.size();
        if (withJson) benchmark::DoNotOptimize(PackJson(pack));
    }
    Finish(state, questions);
}

void ReadWithTrainersReader(benchmark::State& state) {
    auto set = std::make_unique<QuestionSet>();
    for (auto _ : state) {
        state.PauseTiming();
        set->Clear();
        state.ResumeTiming();
        if (QuestionFileReader::ReadFiles({Archive().path}, *set).filesRead.empty()) {
            state.SkipWithError("the pack cannot be opened");
            return;
        }
    }
    Finish(state, static_cast<std::size_t>(set->QuestionCount()));
}

}  // namespace

BENCHMARK_CAPTURE(ReadArchive, pack, false)->Name("archive/ReadArchivePack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadArchive, json, true)->Name("archive/ReadArchivePack+PackJson")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWithTrainersReader)->Name("archive/ReadFile")->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
