/*
 * Drives the built korvimo-pack program from outside and compares its exit status, its two output
 * streams and the pages left on disk with fixed expectations. The usual path is Input, which puts
 * question files into the input folder, then Run, then checks of the pack folder named by Pack().
 * A second run in the same test finds the pages of the first, so a test that needs untouched
 * results takes its own TempDir. Messages are mostly compared whole, so a change of wording in the
 * tool has to be made here too. Status 0 covers runs that only warn, 1 a pack that was not fully
 * made, 2 a wrong command line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "PackToolTest.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace korvimo {
namespace {

namespace fs = std::filesystem;
using testing::LineCount;
using testing::TempDir;
using KorvimoPackTest = testing::PackToolTest;

const auto TwoQuestions = Cp1251(u8"Вопрос 1:\nСтолица?\nОтвет: Москва\nВопрос 2:\nРека?\nОтвет: Волга\n");
// The heading says 3, but a page is numbered by its place in the load: after TwoQuestions this
// question becomes Korvimo_Q3.html, and loaded alone it becomes Korvimo_Q1.html.
const auto OneQuestion = Cp1251(u8"Вопрос 3:\nГора?\nОтвет: Эльбрус\n");

TEST_F(KorvimoPackTest, WritesThePackAndSaysWhatItWrote) {
    const auto run = Run({"-o", Pack(), Input("a.txt", TwoQuestions), Input("b.txt", OneQuestion)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Wrote 3 questions from 2 files to " + Pack() + "\n");
    EXPECT_EQ(run.err, "");
    for (const char* page : {"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html", "Korvimo_Q3.html"})
        EXPECT_TRUE(fs::is_regular_file(pack.path() / page)) << page;
    // With Q3 present and Q4 absent, the number of pages is fixed from both sides.
    EXPECT_FALSE(fs::exists(pack.path() / "Korvimo_Q4.html"));
    // The search uses Windows-1251 bytes because the pages are written in that code page; the
    // UTF-8 bytes of the same word would not be found.
    EXPECT_NE(pack.Read("Korvimo_Q3.html").find(Cp1251(u8"Эльбрус").view()), std::string::npos);
}

TEST_F(KorvimoPackTest, WritesIntoTheCurrentDirectoryWithoutAFolder) {
    const auto file = Input("a.txt", OneQuestion);
    const auto before = fs::current_path();
    // The tool inherits the current directory of the test process, so this is how the run gets its
    // default target. Run makes the program's path absolute only after this change, so a relative
    // KORVIMO_PACK_PATH would be looked up in the pack folder.
    fs::current_path(pack.path());
    const auto run = Run({file});
    // The current directory belongs to the whole process, so it is put back before the checks, and
    // later tests start where this one did.
    fs::current_path(before);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(pack.path() / "Korvimo_Q1.html"));
}

TEST_F(KorvimoPackTest, NamesEachFileItCannotOpenAndReadsTheOthers) {
    fs::create_directories(input.path() / "folder.txt");
    const auto missing = (input.path() / "missing.txt").string();
    const auto folder = (input.path() / "folder.txt").string();
    const auto run = Run({"-o", Pack(), missing, Input("a.txt", TwoQuestions), folder, Input("b.txt", OneQuestion)});
    EXPECT_EQ(run.status, 0);
    // The warnings come in the order of the arguments, and the two reasons differ: one name leads
    // nowhere, the other to a folder. Neither turns the status into a failure as long as another
    // file can be read.
    EXPECT_EQ(run.err, "korvimo-pack: warning: cannot open " + missing +
                           ": no such file; skipped\n"
                           "korvimo-pack: warning: cannot open " +
                           folder + ": is a folder; skipped\n");
    // Four names were given and two opened, giving 2 + 1 questions. The skipped names leave no gap
    // in the numbering, so the last page is Q3.
    EXPECT_EQ(run.out, "Wrote 3 questions from 2 of 4 files to " + Pack() + "\n");
    EXPECT_TRUE(fs::is_regular_file(pack.path() / "Korvimo_Q3.html"));
}

// The files named, and of them the ones that gave questions; the encodings
// other than Windows-1251 among those.
TEST_F(KorvimoPackTest, TheSummaryCountsTheFilesThatGaveQuestions) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string counted;
        // Empty means that the summary must end right after the folder, without a word on
        // encodings.
        std::string encodings = "";
    };
    // The text is spelled as byte escapes so that it reaches the file as it stands, whatever
    // encoding the compiler uses for literals.
    const std::string koi8RQuestion = "\xF7\xCF\xD0\xD2\xCF\xD3 1: \xCB\xD4\xCF?\n";
    const std::string koi8RAnswerOnly = "\xEF\xD4\xD7\xC5\xD4: \xC4\xC1\n";
    const Case cases[] = {
        {"every file gave questions", {TwoQuestions.str(), OneQuestion.str()}, "3 questions from 2 files"},
        {"a file of headings only",
         {TwoQuestions.str(), "headings\n", OneQuestion.str()},
         "3 questions from 2 of 3 files"},
        {"a KOI8-R file with no question", {koi8RAnswerOnly, OneQuestion.str()}, "1 question from 1 of 2 files"},
        {"a KOI8-R file with one",
         {koi8RQuestion, TwoQuestions.str()},
         "3 questions from 2 files",
         ", 1 of them read as KOI8-R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"-o", Pack()};
        // The list already holds "-o" and the folder, so the files become f2.txt, f3.txt and so
        // on. The size grows with each push, which keeps the names within one case distinct.
        for (const auto& file : c.files) args.push_back(Input("f" + std::to_string(args.size()) + ".txt", file));
        const auto run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "Wrote " + c.counted + " to " + Pack() + c.encodings + "\n");
    }
}

// A pack with nowhere to go is not worth a load: neither a list nor a file
// is read, so nothing is said about them.
TEST_F(KorvimoPackTest, ChecksTheFolderBeforeReadingAnything) {
    struct Case {
        const char* name;
        fs::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder that does not exist", pack.path() / "absent", "no such folder"},
        {"a file", Input("file.txt", OneQuestion), "not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the list and the question file are missing on purpose: had either been opened, its
        // own message would show up in the error text compared below.
        const auto run = Run({"-o", c.folder.string(), "--files-from", (input.path() / "no-list").string(),
                              (input.path() / "missing.txt").string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "korvimo-pack: error: cannot write into " + c.folder.string() + ": " + c.reason +
                               "; no pack written\n");
    }
    // This also shows that the absent folder was not created by the attempt.
    EXPECT_TRUE(fs::is_empty(pack.path()));
}

TEST_F(KorvimoPackTest, TakesEverythingAfterDoubleDashAsFiles) {
    // The returned path is dropped because a full path would not start with a dash. The test needs
    // the bare name "-q.txt", which in turn needs the tool to run inside the input folder.
    Input("-q.txt", OneQuestion);
    const auto before = fs::current_path();
    fs::current_path(input.path());
    const auto run = Run({"-o", Pack(), "--", "-q.txt"});
    fs::current_path(before);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote 1 question from 1 file to " + Pack() + "\n");
}

TEST_F(KorvimoPackTest, FailsWhenNoFileCanBeRead) {
    // One name does not exist and the other is a folder, so both ways of failing to open are met
    // and no file is left to load.
    const auto run = Run({"-o", Pack(), (input.path() / "missing.txt").string(), input.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(LineCount(run.err), 3) << run.err;  // two warnings, then the error
    EXPECT_NE(run.err.find("korvimo-pack: error: none of the files could be read"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(pack.path()));
}

TEST_F(KorvimoPackTest, FailsWithOneLineWhenThePackCannotBeWritten) {
    struct Case {
        const char* name;
        fs::path folder;
        const char* failedPage;
        const char* end;
    };
    // A directory under a page's name cannot be replaced by a file, which makes the write fail at
    // a chosen page.
    fs::create_directories(pack.path() / "Korvimo_Q2.html");
    fs::create_directories(input.path() / "Korvimo_Main.html");
    // The ending depends on how far the export got. A failure at Q2 comes after other pages were
    // written, so the pack is partial; a failure at the main page comes before any page is out.
    const Case cases[] = {
        {"a directory where a page belongs", pack.path(), "Korvimo_Q2.html", "; the pack was not written in full\n"},
        {"a directory where the main page belongs", input.path(), "Korvimo_Main.html", "; nothing was written\n"},
    };
    const auto file = Input("a.txt", TwoQuestions);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Run({"-o", c.folder.string(), file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        // A position of 0 from rfind means that the text starts with this prefix. The system's own
        // reason follows it and varies by platform, so only the start and the ending are fixed.
        EXPECT_EQ(run.err.rfind("korvimo-pack: error: cannot write " + (c.folder / c.failedPage).string() + ": ", 0),
                  0u)
            << run.err;
        EXPECT_TRUE(run.err.ends_with(c.end)) << run.err;
    }
}

// The files after the limit are not even opened: a name that cannot be
// opened there gets no warning.
TEST_F(KorvimoPackTest, WarnsWhenTheFilesHoldMoreThanTheLimit) {
    std::string many;
    // A heading line alone counts as a question. 1025 of them go two past the limit of 1023, so
    // Q1023 must exist and Q1024 must not.
    for (int i = 1; i <= 1025; ++i) many += Cp1251(u8"Вопрос ").str() + std::to_string(i) + "\n";
    const auto run = Run({"-o", Pack(), Input("many.txt", many), Input("more.txt", OneQuestion),
                          (input.path() / "missing.txt").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "korvimo-pack: warning: the files hold more than 1023 questions; the pack has the first 1023\n");
    EXPECT_EQ(run.out, "Wrote 1023 questions from 1 of 3 files to " + Pack() + "\n");
    EXPECT_TRUE(fs::exists(pack.path() / "Korvimo_Q1023.html"));
    EXPECT_FALSE(fs::exists(pack.path() / "Korvimo_Q1024.html"));
}

// Reads in binary mode so that differences in line ends are not hidden. A file that cannot be
// opened gives an empty string, which then differs from any page with content.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same small pack saved in each encoding it is met in (made with iconv,
// with CR LF line ends as Windows editors write them).
TEST_F(KorvimoPackTest, APackInAnyEncodingGivesThePagesOfItsWindows1251Form) {
    struct Case {
        const char* file;
        const char* summary;
    };
    const Case cases[] = {
        {"pack.koi8r.txt", ", read as KOI8-R"},   {"pack.utf8.txt", ", read as UTF-8"},
        {"pack.utf8-bom.txt", ", read as UTF-8"}, {"pack.utf16le.txt", ", read as UTF-16LE"},
        {"pack.cp866.txt", ", read as CP866"},
    };
    const fs::path fixtures = KORVIMO_PACK_FIXTURES;
    // The reference pages get a folder of their own, and so does each conversion below, so a page
    // left by one run cannot pass for the output of another.
    const TempDir original;
    const auto written = Run({"-o", original.path().string(), (fixtures / "pack.cp1251.txt").string()});
    ASSERT_EQ(written.status, 0) << written.err;
    // No encoding is named here: Windows-1251 is the form the summary takes for granted.
    ASSERT_EQ(written.out, "Wrote 4 questions from 1 file to " + original.path().string() + "\n");
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(original.path())) pages.push_back(entry.path().filename());
    // Four question pages and the main page. Without this check an empty list would let the
    // comparisons below pass without comparing anything.
    ASSERT_EQ(pages.size(), 5u);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TempDir converted;
        const auto run = Run({"-o", converted.path().string(), (fixtures / c.file).string()});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "Wrote 4 questions from 1 file to " + converted.path().string() + c.summary + "\n");
        for (const auto& page : pages)
            EXPECT_EQ(FileBytes(converted.path() / page), FileBytes(original.path() / page)) << page;
    }

    const auto koi8r = (fixtures / "pack.koi8r.txt").string();
    const auto several = Run(
        {"-o", Pack(), koi8r, (fixtures / "pack.cp1251.txt").string(), koi8r, (fixtures / "pack.utf8.txt").string()});
    // Four files of 4 questions give 16, so a file named twice is loaded twice. When the files
    // differ in encoding the summary counts each one: 2 as KOI8-R, 1 as UTF-8, and the
    // Windows-1251 file goes unmentioned.
    EXPECT_EQ(several.out, "Wrote 16 questions from 4 files to " + Pack() + ", 2 of them read as KOI8-R, 1 as UTF-8\n");
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// A memory limit the tool starts under but a long answer does not fit in.
TEST_F(KorvimoPackTest, RunningOutOfMemoryWritesNothingAndSaysSo) {
    // 100 << 20 is 104,857,600 bytes, or 100 MiB, against the limit of 65536 KiB, or 64 MiB, set
    // below.
    const std::string answer = Cp1251(u8"Ответ: ").str() + std::string(std::size_t{100} << 20, 'x');
    const auto file = Input("long.txt", Cp1251(u8"Вопрос 1:\n").str() + answer);
    // An earlier main page shows whether the tool touched the folder: the load has to fail before
    // the first write for this text to survive.
    pack.Write("Korvimo_Main.html", "an earlier pack");
    // ulimit lowers the address space of the inner shell only, and exec turns that shell into the
    // tool, so the limit holds for the tool while the test itself stays free to build large
    // strings. AddressSanitizer reserves far more address space than this, hence the condition
    // around these tests. The whole command is wrapped in single quotes later, so the paths must
    // not contain one.
    const auto command = "ulimit -v 65536; exec \"" + fs::absolute(KORVIMO_PACK_PATH).string() + "\" -o \"" + Pack() +
                         "\" \"" + file + "\" >\"" + (output.path() / "out.txt").string() + "\" 2>\"" +
                         (output.path() / "err.txt").string() + "\"";
    const int raw = std::system(("/bin/sh -c '" + command + "'").c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << "killed instead of failing";
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(output.Read("out.txt"), "");
    EXPECT_EQ(output.Read("err.txt"),
              "korvimo-pack: error: not enough memory to load the files in full; no pack written\n");
    EXPECT_EQ(pack.Read("Korvimo_Main.html"), "an earlier pack");
    EXPECT_FALSE(fs::exists(pack.path() / "Korvimo_Q1.html"));
}

// The game page names the file that did not fit, and keeps the page it had;
// a picture of any size fits, copied a piece at a time.
TEST_F(KorvimoPackTest, RunningOutOfMemoryForTheGamePageNamesTheFile) {
    const auto file = Input("long.txt", Cp1251(u8"Вопрос 1:\n(pic: big.jpg)\nОтвет: ").str() +
                                            std::string(std::size_t{100} << 20, 'x'));
    const auto small = Input("small.txt", Cp1251(u8"Вопрос 1:\n(pic: big.jpg)\nОтвет: да\n").str());
    input.Write("big.jpg", std::string(std::size_t{100} << 20, 'j'));
    pack.Write("Korvimo_Game.html", "an earlier page");
    // The order matters: the failing case runs first, while the page still holds the earlier text,
    // and the small one then overwrites it.
    const struct {
        std::string file;
        int status;
        std::string err;
    } cases[] = {
        {file, 1, "korvimo-pack: error: not enough memory to read " + file + "; no page written\n"},
        {small, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto command = "ulimit -v 131072; exec \"" + fs::absolute(KORVIMO_PACK_PATH).string() +
                             "\" --game -o \"" + Pack() + "\" \"" + c.file + "\" >/dev/null 2>\"" +
                             (output.path() / "err.txt").string() + "\"";
        // Standard output is discarded, so only the status and the error text tell the two cases
        // apart.
        const int raw = std::system(("/bin/sh -c '" + command + "'").c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << "killed instead of failing";
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        EXPECT_EQ(output.Read("err.txt"), c.err);
        if (c.status != 0) {
            EXPECT_EQ(pack.Read("Korvimo_Game.html"), "an earlier page");
        }
    }
    // The picture was copied to its full 100 MiB, so copying in pieces neither cut it short nor
    // ran into the limit.
    EXPECT_EQ(fs::file_size(pack.path() / "big.jpg"), std::uintmax_t{100} << 20);
}
#endif

// UTF-16 without its byte-order mark is read as a one-byte code page and
// gives no questions; the warning says what the file looks like. Both
// outputs say so, and only of the files that look so.
TEST_F(KorvimoPackTest, NoQuestionsFromUtf16WithoutAMarkSaysWhatTheFileLooksLike) {
    const std::u16string text = u"Вопрос 1:\nСтолица?\nОтвет: Москва\n";
    std::string little;
    std::string big;
    for (const char16_t unit : text) {
        // Each unit is split by hand, low byte first here and high byte first below: U+0412
        // becomes 12 04 and then 04 12. No mark is put in front. The braces append exactly two
        // chars, so the zero bytes of ASCII characters are kept.
        little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    }
    const auto le = Input("le.txt", little);
    const auto be = Input("be.txt", big);
    const auto plain = Input("plain.txt", "no questions here\n");
    const std::string hint = " without a byte-order mark, which is read as a one-byte code page; save ";
    // One suspect file is named with its byte order. Two with different orders share the plain
    // "UTF-16", and the verb and pronoun turn plural. The plain file has no questions either but
    // stays out of the hint, and alone it gives no hint at all.
    const struct {
        std::vector<std::string> args;
        std::string warning;
    } cases[] = {
        {{"-o", Pack(), le, plain},
         "no questions found; the main page lists none (le.txt looks like UTF-16LE" + hint +
             "it with the mark or as UTF-8)"},
        {{"--game", "-o", Pack(), be},
         "no questions found; the page has none (be.txt looks like UTF-16BE" + hint + "it with the mark or as UTF-8)"},
        {{"-o", Pack(), le, be},
         "no questions found; the main page lists none (le.txt, be.txt look like UTF-16" + hint +
             "them with the mark or as UTF-8)"},
        {{"-o", Pack(), plain}, "no questions found; the main page lists none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "korvimo-pack: warning: " + c.warning + "\n");
    }
}

TEST_F(KorvimoPackTest, HelpAndVersion) {
    const auto help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    // Only the first line is fixed, so the rest of the help text can change freely.
    EXPECT_EQ(help.out.rfind("Usage: korvimo-pack [-o DIR] FILE...\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const auto version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "korvimo-pack 1.0.1.0\n");
}

TEST_F(KorvimoPackTest, RefusesAWrongCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // No a.txt is ever created: these errors are about the command line itself and come before any
    // file is looked at. The empty names reach the tool as real arguments because Run puts quotes
    // around each one.
    const Case cases[] = {
        {{}, "korvimo-pack: error: no question files given (see --help)\n"},
        {{"-o", Pack()}, "korvimo-pack: error: no question files given (see --help)\n"},
        {{"a.txt", "-o"}, "korvimo-pack: error: -o needs a folder (see --help)\n"},
        {{"--frobnicate", "a.txt"}, "korvimo-pack: error: unknown option --frobnicate (see --help)\n"},
        {{"-o", "", "a.txt"}, "korvimo-pack: error: -o needs a folder, not an empty name (see --help)\n"},
        {{"--files-from"}, "korvimo-pack: error: --files-from needs a file (see --help)\n"},
        {{"--files-from", ""}, "korvimo-pack: error: --files-from needs a file, not an empty name (see --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.error);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(fs::is_empty(pack.path()));
}

}  // namespace
}  // namespace korvimo
