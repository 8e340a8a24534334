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

#ifdef _WIN32
#include <windows.h>
#else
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

    // The pages in the folder are one pack's set, each answer page the one
    // its main page links to; which pack's, or -1 when they are mixed.
    int OneSet() const {
        Pages pages = PagesIn(pack.path());
        std::erase_if(pages, [](const auto& page) { return page.first.starts_with(".Korvimo-"); });
        for (int i = 0; i < static_cast<int>(references.size()); ++i)
            if (pages == references[i]) return i;
        return -1;
    }

    std::size_t TemporaryFiles() const {
        std::size_t count = 0;
        std::error_code error;
        for (fs::directory_iterator entry(pack.path(), error); !error && entry != fs::directory_iterator();
             entry.increment(error))
            if (entry->path().filename().string().starts_with(".Korvimo-")) ++count;
        return count;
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
        for (int i = 0; i < Runs; ++i) threads.emplace_back([&, i] { runs[i] = Run({"-o", Pack(), files[i % 2]}); });
        for (auto& thread : threads) thread.join();
        for (const auto& run : runs) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
        }
        ExpectWholePages(false);
        EXPECT_NE(OneSet(), -1) << "the pages are of both packs";
        if (HasFailure()) return;
    }
}

// Started in the background and killed, as a crash or a closed terminal
// would end it, with no chance to tidy up.
class KilledRun {
public:
    KilledRun(const fs::path& tool, const std::vector<std::string>& args) {
#ifdef _WIN32
        std::wstring commandLine = L"\"" + tool.wstring() + L"\"";
        for (const auto& arg : args) commandLine += L" \"" + fs::path(arg).wstring() + L"\"";
        // Without a console, and its output thrown away: under Wine the
        // console host of a killed program stays on and keeps the test's
        // own output open, which CTest waits on.
        SECURITY_ATTRIBUTES inherited{.nLength = sizeof(SECURITY_ATTRIBUTES),
                                      .lpSecurityDescriptor = nullptr,
                                      .bInheritHandle = TRUE};
        HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                     OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = nowhere;
        startup.hStdError = nowhere;
        started_ = CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                                  nullptr, &startup, &process_);
        CloseHandle(nowhere);
#else
        std::vector<std::string> words = {tool.string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        started_ = posix_spawn(&child_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
#endif
    }

    bool Started() const { return started_; }

    void KillAfter(std::chrono::milliseconds delay) {
        std::this_thread::sleep_for(delay);
        Kill();
    }

    // Once the condition holds, or after half a minute.
    template <typename Condition>
    bool KillWhen(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool held = false;
        while (!(held = condition()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Kill();
        return held;
    }

private:
    void Kill() {
#ifdef _WIN32
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
#else
        kill(child_, SIGKILL);
        int status = 0;
        waitpid(child_, &status, 0);
#endif
    }

    bool started_ = false;
#ifdef _WIN32
    PROCESS_INFORMATION process_{};
#else
    pid_t child_ = 0;
#endif
};

// Killed at moments spread over its run, an export leaves the old page or
// the new one whole under every name; the next export clears its
// temporary files away (on Windows only once they are a minute old).
TEST_F(ConcurrentExportTest, AKilledExportLeavesEveryPageWhole) {
#ifdef _WIN32
    // A run takes a second under Wine.
    const int delaysMs[] = {100, 200, 300, 400, 500, 650, 800, 1000};
#else
    const int delaysMs[] = {2, 5, 10, 15, 20, 25, 30, 35, 40, 50};
#endif
    ASSERT_EQ(Run({"-o", Pack(), files[0]}).status, 0);
    for (const int delayMs : delaysMs) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        KilledRun run(fs::absolute(KORVIMO_PACK_PATH), {"-o", Pack(), files[delayMs % 2]});
        ASSERT_TRUE(run.Started());
        run.KillAfter(std::chrono::milliseconds(delayMs));
        ExpectWholePages(true);
    }
    ASSERT_EQ(Run({"-o", Pack(), files[1]}).status, 0);
#ifdef _WIN32
    ExpectWholePages(true);
#else
    EXPECT_EQ(PagesIn(pack.path()), references[1]) << "temporary files were left";
#endif
}

// Two exports started together, one killed while it writes its pages (many
// temporary files stand: it has put none in place yet) or while it waits
// for the other: the folder holds one export's set, the one that ran to
// its end, whichever came first.
TEST_F(ConcurrentExportTest, RacingExportsOneKilledLeaveTheOtherOnesSet) {
    constexpr int Rounds = 3;
    constexpr std::size_t Writing = 50;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(Run({"-o", Pack(), files[1]}).status, 0);
        KilledRun killed(fs::absolute(KORVIMO_PACK_PATH), {"-o", Pack(), files[1]});
        ASSERT_TRUE(killed.Started());
        testing::ToolRun other;
        std::thread thread([&] { other = Run({"-o", Pack(), files[0]}); });
        EXPECT_TRUE(killed.KillWhen([&] { return TemporaryFiles() >= Writing; }))
            << "no export had " << Writing << " pages written and none in place";
        thread.join();
        EXPECT_EQ(other.status, 0) << other.err;
        EXPECT_EQ(OneSet(), 0) << "the answer pages are not all the main page's";
        if (HasFailure()) return;
    }
}

// Links planted at page names by anyone who may write to the folder: the
// pages replace them, and nothing outside the folder is written.
TEST_F(ConcurrentExportTest, LinksAtPageNamesAreReplacedAndNeverFollowed) {
    const testing::TempDir elsewhere;
    const auto config = elsewhere.Write("config", "keep me");
    std::error_code error;
    fs::create_symlink(config, pack.path() / "Korvimo_Q2.html", error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    fs::create_symlink(fs::relative(elsewhere.path() / "created", pack.path()), pack.path() / "Korvimo_Q1.html");
    fs::create_directory_symlink(elsewhere.path(), pack.path() / "Korvimo_Main.html");
    const auto run = Run({"-o", Pack(), files[0]});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(elsewhere.Read("config"), "keep me");
    EXPECT_EQ(PagesIn(elsewhere.path()), (Pages{{"config", "keep me"}}));
    EXPECT_EQ(PagesIn(pack.path()), references[0]);
}

}  // namespace
}  // namespace korvimo
