#include <gtest/gtest.h>

#ifndef _WIN32
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Cp1251.h"
#include "Nobody.h"
#include "PackToolTest.h"

namespace korvimo {
namespace {

namespace fs = std::filesystem;
using testing::LineCount;

const auto TwoQuestions = Cp1251(u8"Вопрос 1:\nСтолица?\nОтвет: Москва\nВопрос 2:\nРека?\nОтвет: Волга\n");
const std::vector<std::string> PageNames = {"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html"};

// The folders that let nobody write root's pages but not replace them.
struct Folder {
    const char* name;
    mode_t mode;
};
constexpr Folder Folders[] = {
    {"a sticky folder that anyone may write", 01777},
    {"a folder only root may write", 0755},
};

// korvimo-pack run by nobody in a folder of root's that holds root's pages,
// which anyone may write. Root ignores the sticky bit and the permissions,
// so only root can set this up and only another user sees what it does.
class SharedFolderTest : public testing::PackToolTest {
protected:
    void SetUp() override {
        if (const auto missing = testing::Nobody::Unavailable(); !missing.empty()) GTEST_SKIP() << missing;
        file = Input("a.txt", TwoQuestions);
        fs::permissions(input.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        ASSERT_EQ(Run({"-o", Pack(), file}).status, 0);
        for (const auto& name : PageNames) reference.push_back(pack.Read(name));
    }

    // The folder, with pages far longer than the new ones, so what is left
    // of an old page past the new one's end would show.
    fs::path SharedFolder(const std::string& name, mode_t mode) const {
        const auto folder = pack.path() / name;
        fs::create_directory(folder);
        for (const auto& page : PageNames) {
            pack.Write(folder / page, std::string(10'000, 'x'));
            chmod((folder / page).c_str(), 0666);
        }
        chmod(folder.c_str(), mode);
        return folder;
    }

    testing::ToolRun RunAsNobody(const fs::path& folder, bool game = false) {
        testing::RunSpec spec;
        spec.wrapper = testing::Nobody::CommandPrefix();
        if (game) return Run({"--game", "-o", folder.string(), file}, spec);
        return Run({"-o", folder.string(), file}, spec);
    }

    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string file;
    std::vector<std::string> reference;
};

// Where a new page cannot take the old one's place but the old page may be
// written, it is written in place: the export succeeds, says so in one
// line, and the pages stay root's, as they were.
TEST_F(SharedFolderTest, WritesPagesInPlaceWhereTheFolderKeepsThemFromBeingReplaced) {
    for (const auto& c : Folders) {
        SCOPED_TRACE(c.name);
        const auto folder = SharedFolder(c.name, c.mode);
        const auto run = RunAsNobody(folder);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "korvimo-pack: warning: " + folder.string() +
                               " does not let pages be replaced whole; 3 pages were written in place\n");
        EXPECT_EQ(Names(folder), PageNames);
        for (std::size_t i = 0; i < PageNames.size(); ++i) {
            SCOPED_TRACE(PageNames[i]);
            EXPECT_EQ(pack.Read(folder / PageNames[i]), reference[i]);
            struct stat info {};
            ASSERT_EQ(stat((folder / PageNames[i]).c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, 0u);
            EXPECT_EQ(info.st_mode & 0777, 0666u);
        }
    }
}

// Written in place or not, a link at a page's name is never followed: that
// page fails, and what the link points to stays as it was, though nobody
// may write it.
TEST_F(SharedFolderTest, NeverFollowsALinkAtAPageName) {
    const testing::TempDir elsewhere;
    const auto target = elsewhere.Write("config", "keep me");
    chmod(elsewhere.path().c_str(), 0755);
    chmod(target.c_str(), 0666);
    for (const auto& c : Folders) {
        SCOPED_TRACE(c.name);
        const auto folder = SharedFolder(c.name, c.mode);
        fs::remove(folder / "Korvimo_Q2.html");
        fs::create_symlink(target, folder / "Korvimo_Q2.html");
        const auto run = RunAsNobody(folder);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(LineCount(run.err), 2) << run.err;
        EXPECT_NE(run.err.find("korvimo-pack: error: cannot write " + (folder / "Korvimo_Q2.html").string()),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(fs::is_symlink(folder / "Korvimo_Q2.html"));
        EXPECT_EQ(pack.Read(folder / "Korvimo_Q1.html"), reference[1]);
        EXPECT_EQ(Names(folder), PageNames);
    }
    EXPECT_EQ(elsewhere.Read("config"), "keep me");
}

// A page that cannot be written in place stops the export there with its
// reason: a page with a second hard link, which writing would write too, and
// something that is no file at all.
TEST_F(SharedFolderTest, SaysWhyAPageIsNotWrittenInPlace) {
    const auto other = pack.path() / "elsewhere";
    const struct {
        const char* name;
        bool link;  // a hard link to the other file; else a FIFO
        const char* reason;
    } cases[] = {
        {"a hard link to a file elsewhere", true, "Other hard links lead to it; it cannot be replaced"},
        {"a FIFO", false, "Not a regular file"},
    };
    for (const auto& c : Folders) {
        for (const auto& at : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + at.name);
            fs::remove_all(pack.path() / c.name);
            const auto folder = SharedFolder(c.name, c.mode);
            const auto page = folder / "Korvimo_Q2.html";
            pack.Write(other, "keep me");
            chmod(other.c_str(), 0666);
            fs::remove(page);
            if (at.link)
                fs::create_hard_link(other, page);
            else
                ASSERT_EQ(mkfifo(page.c_str(), 0666), 0);
            const auto run = RunAsNobody(folder);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(LineCount(run.err), 2) << run.err;
            EXPECT_NE(run.err.find("korvimo-pack: error: cannot write " + page.string() + ": " + at.reason +
                                   "; the pack was not written in full\n"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(pack.Read(other), "keep me");
            EXPECT_EQ(pack.Read(folder / "Korvimo_Q1.html"), reference[1]);
        }
        // The game page alike.
        const auto page = pack.path() / c.name / "Korvimo_Game.html";
        fs::create_hard_link(other, page);
        const auto run = RunAsNobody(pack.path() / c.name, true);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "korvimo-pack: error: cannot write " + page.string() +
                               ": Other hard links lead to it; it cannot be replaced; the game page was not written\n");
        EXPECT_EQ(pack.Read(other), "keep me");
    }
}

}  // namespace
}  // namespace korvimo
#endif
