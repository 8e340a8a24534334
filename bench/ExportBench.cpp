#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ByteFile.h"
#include "HtmlPackWriter.h"
#include "InterleavedPair.h"
#include "QuestionFileReader.h"
#include "QuestionPackMaker.h"
#include "TempDir.h"

namespace korvimo::bench {

namespace {

constexpr int PackQuestions = QuestionSet::MaxQuestions;
constexpr std::size_t BlockBytes = 4000;

// A loaded pack of 1023 questions, and the pages its export writes, read
// back so the floor writes exactly the same bytes.
struct ExportFixture {
    testing::TempDir folder;
    std::unique_ptr<QuestionSet> set = std::make_unique<QuestionSet>();
    std::vector<std::filesystem::path> names;
    std::vector<std::string> pages;

    ExportFixture() {
        const auto pack = folder.Write("pack.txt", QuestionPackMaker().Pack(PackQuestions, BlockBytes));
        set->Clear();
        QuestionFileReader::ReadFiles({pack}, *set);
        const auto out = folder.path() / "pages";
        std::filesystem::create_directory(out);
        HtmlPackWriter::WritePack(*set, out);
        for (const auto& entry : std::filesystem::directory_iterator(out)) {
            names.push_back(entry.path());
            pages.push_back(folder.Read(entry.path()));
        }
    }
};

const ExportFixture& Fixture() {
    static const ExportFixture fixture;
    return fixture;
}

// Ours, against what no writer of these pages can beat when each page has
// to replace the old one whole: the same bytes into the same 1024 files,
// each written in one call to a temporary file, closed and renamed over the
// page.
void WritePack(benchmark::State& state) {
    const ExportFixture& fixture = Fixture();
    if (fixture.set->QuestionCount() != PackQuestions || fixture.names.size() != PackQuestions + 1) {
        state.SkipWithError("the pack did not load as it was made");
        return;
    }
    const auto out = fixture.folder.path() / "pack";
    const auto floorOut = fixture.folder.path() / "floor";
    std::filesystem::create_directory(out);
    std::filesystem::create_directory(floorOut);
    std::vector<std::string> names;
    std::vector<std::string> temporaryNames;
    for (const auto& name : fixture.names) {
        names.push_back((floorOut / name.filename()).string());
        temporaryNames.push_back(names.back() + ".tmp");
    }
    const Side ours{.run = [&] { return HtmlPackWriter::WritePack(*fixture.set, out).ok; }};
    const Side floor{
        .run =
            [&] {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    std::FILE* file = std::fopen(temporaryNames[i].c_str(), "wb");
                    if (!file) return false;
                    std::fwrite(fixture.pages[i].data(), 1, fixture.pages[i].size(), file);
                    std::fclose(file);
                    if (std::rename(temporaryNames[i].c_str(), names[i].c_str()) != 0) return false;
                }
                return true;
            },
    };
    TimeInterleaved(state, Clock::Wall, ours, floor);
}

}  // namespace

BENCHMARK(WritePack)->Name("export")->Iterations(ExportRounds)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace korvimo::bench
