#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "Cp1251.h"
#include "PackToolTest.h"

namespace korvimo {
namespace {

namespace fs = std::filesystem;

using Pages = std::map<std::string, std::string>;

// Packs whose every page differs from the same page of the other pack, in
// length too, so that bytes of the two mixed in one page show; large enough
// that exports of them take a while.
std::string LargePack(char tag, std::size_t answerBytes) {
    std::string text;
    for (int i = 1; i <= 1023; ++i)
        text += Cp1251(u8"Вопрос ").str() + std::to_string(i) + ": " + std::string(answerBytes / 100, tag) + "\n" +
                Cp1251(u8"Ответ: ").str() + std::string(answerBytes, tag) + "\n";
    return text;
}

class ConcurrentExportTest : public testing::PackToolTest {
protected:
    void SetUp() override {
        for (const auto& [tag, answerBytes] : {std::pair{'A', 4000}, std::pair{'B', 2500}}) {
            const auto file = Input(std::string(1, tag) + ".txt", LargePack(tag, answerBytes));
            files.push_back(file);
            const testing::TempDir reference;
            ASSERT_EQ(Run({"-o", reference.path().string(), file}).status, 0);
            references.push_back(PagesIn(reference.path()));
        }
    }

    static Pages PagesIn(const fs::path& folder) {
        Pages pages;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            pages[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
        }
        return pages;
    }

    // Every page in the folder is whole: the same page of one of the packs.
    // Temporary files of a killed export may stand beside them.
    void ExpectWholePages(bool killed) const {
        std::size_t count = 0;
        for (const auto& [name, bytes] : PagesIn(pack.path())) {
            if (killed && name.starts_with(".Korvimo-")) continue;
            ++count;
            const auto page = references[0].find(name);
            ASSERT_NE(page, references[0].end()) << name << " is no page of the pack";
            EXPECT_TRUE(bytes == page->second || bytes == references[1].at(name))
                << name << " is neither pack's page: " << bytes.size() << " bytes";
        }
        EXPECT_EQ(count, references[0].size());
    }

    std::vector<std::string> files;
    std::vector<Pages> references;
};

// Which run writes a page last is chance; over a few rounds each of the two
// packs comes last now and then, and the other one's bytes must not show.
TEST_F(ConcurrentExportTest, RacingExportsLeaveEveryPageWholeFromOneOfThem) {
    constexpr int Rounds = 5;
    constexpr int Runs = 6;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<testing::ToolRun> runs(Runs);
        std::vector<std::thread> threads;
        for (int i = 0; i < Runs; ++i)
            threads.emplace_back([&, i] { runs[i] = Run({"-o", Pack(), files[i % 2]}); });
        for (auto& thread : threads) thread.join();
        for (const auto& run : runs) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
        }
        ExpectWholePages(false);
        if (HasFailure()) return;
    }
}

#ifndef _WIN32
// Killed at moments spread over its run, an export leaves the old page or
// the new one whole under every name; the next export clears its
// temporary files away.
TEST_F(ConcurrentExportTest, AKilledExportLeavesEveryPageWhole) {
    ASSERT_EQ(Run({"-o", Pack(), files[0]}).status, 0);
    std::string tool = fs::absolute(KORVIMO_PACK_PATH).string();
    for (const int delayMs : {2, 5, 10, 15, 20, 25, 30, 35, 40, 50}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        const std::string folder = Pack();
        std::vector<char*> argv = {tool.data(), const_cast<char*>("-o"), const_cast<char*>(folder.c_str()),
                                   files[delayMs % 2].data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ExpectWholePages(true);
    }
    ASSERT_EQ(Run({"-o", Pack(), files[1]}).status, 0);
    EXPECT_EQ(PagesIn(pack.path()), references[1]) << "temporary files were left";
}

// Links planted at page names by anyone who may write to the folder: the
// pages replace them, and nothing outside the folder is written.
TEST_F(ConcurrentExportTest, LinksAtPageNamesAreReplacedAndNeverFollowed) {
    const testing::TempDir elsewhere;
    const auto config = elsewhere.Write("config", "keep me");
    fs::create_symlink(config, pack.path() / "Korvimo_Q2.html");
    fs::create_symlink(fs::relative(elsewhere.path() / "created", pack.path()), pack.path() / "Korvimo_Q1.html");
    fs::create_symlink(elsewhere.path(), pack.path() / "Korvimo_Main.html");
    const auto run = Run({"-o", Pack(), files[0]});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(elsewhere.Read("config"), "keep me");
    EXPECT_EQ(PagesIn(elsewhere.path()), (Pages{{"config", "keep me"}}));
    EXPECT_EQ(PagesIn(pack.path()), references[0]);
}
#endif

}  // namespace
}  // namespace korvimo
