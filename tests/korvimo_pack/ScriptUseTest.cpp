#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "PackToolTest.h"

namespace korvimo {
namespace {

namespace fs = std::filesystem;
using ScriptUseTest = testing::PackToolTest;

std::string Question(const std::string& tag) { return Cp1251(u8"Вопрос ").str() + tag + "\n"; }

// The tags of the questions in the order the main page lists them.
std::string Order(const std::string& mainPage) {
    std::string order;
    const std::string marker = Cp1251(u8"Вопрос ").str();
    for (auto at = mainPage.find(marker); at != std::string::npos; at = mainPage.find(marker, at + 1))
        order += mainPage[at + marker.size()];
    return order;
}

// A list's names take the place of the option among the names given.
TEST_F(ScriptUseTest, ReadsNamesFromAListInPlaceOfTheOption) {
    struct Case {
        const char* name;
        std::string list;
        bool fromStandardInput;
        const char* order;
    };
    for (const char* tag : {"A", "B", "X", "Y"}) Input(std::string(tag) + ".txt", Question(tag));
    const auto a = (input.path() / "A.txt").string();
    const auto b = (input.path() / "B.txt").string();
    const auto cyrillic = input.Write(fs::path(u8"вопросы.txt"), Question("C")).u8string();
    const Case cases[] = {
        {"LF, no end after the last name", a + "\n" + b, false, "XABY"},
        {"a name in UTF-8", std::string(cyrillic.begin(), cyrillic.end()) + "\n", false, "XCY"},
        {"CR LF and empty lines", "\r\n" + b + "\r\n\r\n\n" + a + "\r\n", false, "XBAY"},
        {"standard input", b + "\n" + b + "\n", true, "XBBY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = Input("list", c.list);
        testing::RunSpec spec;
        if (c.fromStandardInput) spec.stdinFrom = list;
        const auto run = Run({"-o", Pack(), (input.path() / "X.txt").string(), "--files-from",
                              c.fromStandardInput ? "-" : list, (input.path() / "Y.txt").string()},
                             spec);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Order(pack.Read("Korvimo_Main.html")), c.order);
    }
}

// Too many names for any command line, read as one load: one pack, not
// several that overwrite each other. Fewer under Wine, where starting to
// read a file costs a hundred times more.
TEST_F(ScriptUseTest, ReadsAHundredThousandFilesAsOneLoad) {
#ifdef _WIN32
    constexpr int Files = 3000;
#else
    constexpr int Files = 100000;
#endif
    std::ofstream list(input.path() / "list", std::ios::binary);
    for (int i = 1; i <= Files; ++i) {
        const auto name = "q" + std::to_string(i) + ".txt";
        input.Write(name, Question(std::to_string(i)));
        list << (input.path() / name).string() << "\n";
    }
    list.close();
    const auto run = Run({"-o", Pack(), "--files-from", (input.path() / "list").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote 1023 questions from 1023 of " + std::to_string(Files) + " files to " + Pack() + "\n");
    EXPECT_EQ(testing::LineCount(run.err), 1) << run.err;  // the warning about the question limit
}

TEST_F(ScriptUseTest, RefusesAListThatCannotBeRead) {
    struct Case {
        std::string list;
        std::string error;
    };
    const auto missing = (input.path() / "missing").string();
    const auto longLine = Input("long", std::string(70000, 'a') + "\n");
    std::vector<Case> cases = {
        {missing, "cannot read the list " + missing + ": " + std::strerror(ENOENT)},
        {longLine, "a line of the list " + longLine + " is longer than any file name"},
        {Input("empty", "\n\r\n"), "the lists name no question files"},
    };
#ifndef _WIN32
    cases.push_back({"/dev/zero", "the list /dev/zero holds a NUL byte: it is no list of names"});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const auto run = Run({"-o", Pack(), "--files-from", c.list}, testing::WithTimeLimit());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "korvimo-pack: error: " + c.error + "; no pack written\n");
    }
    EXPECT_TRUE(fs::is_empty(pack.path()));
}

#ifndef _WIN32
// A summary that is lost is no success, whether the disk is full or the
// reader of a pipe has gone; the pack itself is written all the same.
TEST_F(ScriptUseTest, FailsWhenStandardOutputCannotBeWritten) {
    const auto file = Input("a.txt", Question("1"));
    const auto full = Run({"-o", Pack(), file}, {"", "/dev/full", ""});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "korvimo-pack: error: cannot write to standard output\n");
    EXPECT_TRUE(fs::exists(pack.path() / "Korvimo_Q1.html"));
    EXPECT_EQ(Run({"--help"}, {"", "/dev/full", ""}).status, 1);

    // The reader of the pipe has ended long before the tool writes.
    const auto status = output.path() / "status";
    const auto err = output.path() / "err";
    const std::string command = "( sleep 1; " + testing::Quoted(fs::absolute(KORVIMO_PACK_PATH)) + " -o " +
                                testing::Quoted(Pack()) + " " + testing::Quoted(file) + " 2>" + testing::Quoted(err) +
                                "; echo $? >" + testing::Quoted(status) + " ) | true";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(output.Read("status"), "1\n");
    EXPECT_EQ(output.Read("err"), "korvimo-pack: error: cannot write to standard output\n");
}
#endif

}  // namespace
}  // namespace korvimo
