#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Cp1251.h"
#include "HtmlPackWriter.h"
#include "Nobody.h"
#include "PageFile.h"
#include "QuestionFileReader.h"
#include "TempDir.h"

namespace korvimo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// How every page starts: a policy that lets no script run.
const std::string Opening =
    "<HTML><HEAD><META http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src 'none'; "
    "base-uri 'none'; form-action 'none'\"></HEAD><BODY>";

struct Entry {
    std::string question;
    std::string answer;  // from its answer line on; empty: the question has none
};

// Fills the set with a load of one file that holds the entries.
void Fill(QuestionSet& set, const std::vector<Entry>& entries) {
    std::string file;
    for (const auto& entry : entries) file += entry.question + entry.answer;
    QuestionFileReader::ReadBytes({file}, set);
    ASSERT_EQ(set.QuestionCount(), static_cast<int>(entries.size()));
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Holds a file the way a running export holds its temporary file.
class RunningExportHold {
public:
    explicit RunningExportHold(const fs::path& file) {
#ifdef _WIN32
        // The C runtime's files do not share deletion.
        stream_.open(file, std::ios::binary | std::ios::app);
#else
        fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0) flock(fd_, LOCK_EX);
#endif
    }
    ~RunningExportHold() {
#ifndef _WIN32
        if (fd_ >= 0) close(fd_);
#endif
    }

private:
#ifdef _WIN32
    std::ofstream stream_;
#else
    int fd_ = -1;
#endif
};

std::vector<Entry> Numbered(int count) {
    std::vector<Entry> entries;
    for (int i = 1; i <= count; ++i)
        entries.push_back({Cp1251(u8"Вопрос ").str() + std::to_string(i) + ":\n",
                           Cp1251(u8"Ответ: ").str() + std::to_string(i) + "\n"});
    return entries;
}

class HtmlPackWriterTest : public ::testing::Test {
protected:
    // Root may write to any file or folder, so as root the exports that must
    // meet a read-only one run as nobody, in the test's folder given to
    // nobody. Windows minds a file's read-only attribute whoever writes.
    static std::string WhyPermissionsCannotBind() {
#ifndef _WIN32
        if (geteuid() == 0) return testing::Nobody::Unavailable();
#endif
        return {};
    }

    PackWriteResult WriteBoundByPermissions(const fs::path& folder) {
#ifndef _WIN32
        if (geteuid() == 0) {
            testing::Nobody::Own(dir.path());
            const testing::RunningAsNobody nobody;
            return HtmlPackWriter::WritePack(set, folder);
        }
#endif
        return HtmlPackWriter::WritePack(set, folder);
    }

    TempDir dir;
    QuestionSet set;
};

TEST_F(HtmlPackWriterTest, WritesEveryPageByteForByte) {
    Fill(set, {
                  {Cp1251(u8"Вопрос 1:\nЧто <b>выше</b> &amp; «дальше»?\n").str(), Cp1251(u8"Ответ: Эверест\n").str()},
                  {Cp1251(u8"Разминка. Вопрос 2:\nБез ответа").str(), ""},
              });
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);

    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html"}));
    EXPECT_EQ(dir.Read("Korvimo_Main.html"),
              Opening + Cp1251(u8"\r\n"
                               u8"<H1>Случайный пакет вопросов</H1>\r\n"
                               u8"<hr><p><a name = \"Q1\">Вопрос 1:\r\n"
                               u8"Что <b>выше</b> &amp; «дальше»?\r\n"
                               u8"<br><a href = \"Korvimo_Q1.html\"><b>Ответ...</b></p>"
                               u8"<hr><p><a name = \"Q2\">Разминка. Вопрос 2:\r\n"
                               u8"Без ответа<br><a href = \"Korvimo_Q2.html\"><b>Ответ...</b></p>"
                               u8"</BODY></HTML>")
                            .str());
    EXPECT_EQ(dir.Read("Korvimo_Q1.html"),
              Opening + Cp1251(u8"Ответ: Эверест\r\n"
                               u8"\r\n"
                               u8"<br><a href = \"Korvimo_Main.html#Q2\">Следующий вопрос</a></BODY></HTML>")
                            .str());
    EXPECT_EQ(dir.Read("Korvimo_Q2.html"),
              Opening + Cp1251(u8"\r\n"
                               u8"<br><a href = \"Korvimo_Main.html#Q3\">Следующий вопрос</a></BODY></HTML>")
                            .str());
}

TEST_F(HtmlPackWriterTest, ThreeQuestionsGiveExactlyFourFiles) {
    Fill(set, Numbered(3));
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html", "Korvimo_Q3.html"}));
}

TEST_F(HtmlPackWriterTest, EmptySetGivesOnlyTheOpeningAndClosing) {
    set.Clear();
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Korvimo_Main.html"});
    EXPECT_EQ(dir.Read("Korvimo_Main.html"),
              Opening + Cp1251(u8"\r\n<H1>Случайный пакет вопросов</H1>\r\n</BODY></HTML>").str());
}

TEST_F(HtmlPackWriterTest, ExportingTwiceWritesIdenticalFiles) {
    Fill(set, Numbered(2));
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    const std::string first[] = {dir.Read("Korvimo_Main.html"), dir.Read("Korvimo_Q1.html"),
                                 dir.Read("Korvimo_Q2.html")};
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    EXPECT_EQ(dir.Read("Korvimo_Main.html"), first[0]);
    EXPECT_EQ(dir.Read("Korvimo_Q1.html"), first[1]);
    EXPECT_EQ(dir.Read("Korvimo_Q2.html"), first[2]);
    EXPECT_EQ(FileNames(dir.path()).size(), 3u);
}

TEST_F(HtmlPackWriterTest, LeavesPagesOfALargerExportAlone) {
    Fill(set, Numbered(3));
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    const std::string oldQ2 = dir.Read("Korvimo_Q2.html");
    const std::string oldQ3 = dir.Read("Korvimo_Q3.html");

    Fill(set, {{Cp1251(u8"Вопрос 1: другой\n").str(), Cp1251(u8"Ответ: другой\n").str()}});
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    EXPECT_EQ(dir.Read("Korvimo_Q1.html"),
              Opening + Cp1251(u8"Ответ: другой\r\n\r\n"
                               u8"<br><a href = \"Korvimo_Main.html#Q2\">Следующий вопрос</a></BODY></HTML>")
                            .str());
    EXPECT_EQ(dir.Read("Korvimo_Q2.html"), oldQ2);
    EXPECT_EQ(dir.Read("Korvimo_Q3.html"), oldQ3);
    EXPECT_EQ(dir.Read("Korvimo_Main.html").find("Q2"), std::string::npos);
}

TEST_F(HtmlPackWriterTest, OnlyReadsTheSet) {
    Fill(set, Numbered(3));
    set.SetCurrentIndex(2);
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    EXPECT_EQ(set.CurrentIndex(), 2);
    EXPECT_EQ(set.QuestionCount(), 3);
    EXPECT_EQ(set.QuestionText(3), Numbered(3)[2].question);
    EXPECT_EQ(set.AnswerText(3), Numbered(3)[2].answer);
}

TEST_F(HtmlPackWriterTest, WritesToTheCurrentDirectoryByDefault) {
    Fill(set, Numbered(1));
    const auto before = fs::current_path();
    fs::current_path(dir.path());
    const auto result = HtmlPackWriter::WritePack(set);
    fs::current_path(before);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"Korvimo_Main.html", "Korvimo_Q1.html"}));
}

// A page that cannot be written stops the export there: earlier pages stay
// whole, later ones are never written, and the main page has no closing.
TEST_F(HtmlPackWriterTest, StopsAtThePageThatCannotBeWritten) {
    struct Case {
        const char* name;
        fs::path folder;
        const char* blocked;  // a directory made where this page belongs
        const char* failedPage;
        std::vector<std::string> pagesLeft;
    };
    const Case cases[] = {
        {"missing folder", dir.path() / "absent", nullptr, "Korvimo_Main.html", {}},
        {"directory at the main page",
         dir.path() / "a",
         "Korvimo_Main.html",
         "Korvimo_Main.html",
         {"Korvimo_Main.html"}},
        {"directory at an answer page",
         dir.path() / "b",
         "Korvimo_Q2.html",
         "Korvimo_Q2.html",
         {"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html"}},
    };
    Fill(set, Numbered(3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blocked) fs::create_directories(c.folder / c.blocked);

        const auto result = HtmlPackWriter::WritePack(set, c.folder);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failedFile, c.folder / c.failedPage);
        EXPECT_FALSE(result.reason.empty());
        if (fs::exists(c.folder)) {
            EXPECT_EQ(FileNames(c.folder), c.pagesLeft);
        }
    }

    EXPECT_EQ(HtmlPackWriter::WritePack(set, dir.path() / "absent").reason, std::strerror(ENOENT));
    const auto partial = dir.path() / "b";
    EXPECT_EQ(dir.Read(partial / "Korvimo_Q1.html"),
              Opening + Cp1251(u8"Ответ: 1\r\n\r\n"
                               u8"<br><a href = \"Korvimo_Main.html#Q2\">Следующий вопрос</a></BODY></HTML>")
                            .str());
    EXPECT_EQ(dir.Read(partial / "Korvimo_Main.html"),
              Opening + Cp1251(u8"\r\n<H1>Случайный пакет вопросов</H1>\r\n"
                               u8"<hr><p><a name = \"Q1\">Вопрос 1:\r\n"
                               u8"<br><a href = \"Korvimo_Q1.html\"><b>Ответ...</b></p>"
                               u8"<hr><p><a name = \"Q2\">Вопрос 2:\r\n"
                               u8"<br><a href = \"Korvimo_Q2.html\"><b>Ответ...</b></p>")
                            .str());
}

#ifndef _WIN32
// A write that fails on its way to the disk, here past the file size limit,
// as it would on a full one: the page that failed is named, and what was
// written of it never takes the page's place.
TEST_F(HtmlPackWriterTest, ReportsAWriteThatFailsOnTheWay) {
    Fill(set, {{Cp1251(u8"Вопрос 1:\n").str(), Cp1251(u8"Ответ: ").str() + std::string(64 * 1024, 'x') + "\n"}});
    dir.Write("Korvimo_Q1.html", "old");
    struct rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit small = before;
    small.rlim_cur = 16 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto result = HtmlPackWriter::WritePack(set, dir.path());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedFile, dir.path() / "Korvimo_Q1.html");
    EXPECT_EQ(result.reason, std::strerror(EFBIG));
    EXPECT_EQ(dir.Read("Korvimo_Q1.html"), "old");
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"Korvimo_Main.html", "Korvimo_Q1.html"}));
}

// A link at a page's name, planted by anyone who may write to the folder,
// is replaced by the page; what it points to is never opened.
TEST_F(HtmlPackWriterTest, ReplacesALinkAtAPageNameAndLeavesItsTargetAlone) {
    TempDir elsewhere;
    const auto config = elsewhere.Write("config", "keep me");
    struct Case {
        const char* name;
        fs::path target;
    };
    const Case cases[] = {
        {"a link to a file outside", config},
        {"a dangling link", elsewhere.path() / "created"},
        {"a link to a device", "/dev/full"},
    };
    Fill(set, Numbered(2));
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    const std::string page = dir.Read("Korvimo_Q2.html");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir.path() / "Korvimo_Q2.html");
        fs::create_symlink(c.target, dir.path() / "Korvimo_Q2.html");
        const auto result = HtmlPackWriter::WritePack(set, dir.path());
        EXPECT_TRUE(result.ok) << result.reason;
        EXPECT_FALSE(fs::is_symlink(dir.path() / "Korvimo_Q2.html"));
        EXPECT_EQ(dir.Read("Korvimo_Q2.html"), page);
    }
    EXPECT_EQ(elsewhere.Read("config"), "keep me");
    EXPECT_EQ(FileNames(elsewhere.path()), std::vector<std::string>{"config"});
}
// A re-export replaces each page by a new file that gets the old one's
// permission bits: a pack made private stays private, and bits the writer's
// umask would drop are kept too.
TEST_F(HtmlPackWriterTest, AReplacedPageKeepsItsPermissionBits) {
    Fill(set, Numbered(1));
    ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    const std::string page = dir.Read("Korvimo_Q1.html");
    for (const mode_t mode : {0600, 0640, 0604, 0666, 0700}) {
        SCOPED_TRACE(mode);
        const auto path = dir.Write("Korvimo_Q1.html", "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
        EXPECT_EQ(dir.Read("Korvimo_Q1.html"), page);
    }
}

// Root may give the new page back to the old page's owner and group.
TEST_F(HtmlPackWriterTest, AReplacedPageKeepsItsOwnerAndGroupWhereTheWriterMaySetThem) {
    using testing::Nobody;
    if (const auto missing = Nobody::Unavailable(); !missing.empty()) GTEST_SKIP() << missing;
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
    };
    const Case cases[] = {
        {"another user's page", Nobody::Uid(), Nobody::Gid()},
        {"our page in another group", 0, Nobody::Gid()},
        {"another user's page in our group", Nobody::Uid(), 0},
    };
    Fill(set, Numbered(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.Write("Korvimo_Q1.html", "old");
        ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        EXPECT_EQ(info.st_mode & 0777, 0640u);
        EXPECT_NE(dir.Read("Korvimo_Q1.html"), "old");
    }
}
#endif

// Rename would replace a page that may not be written; the export stops on
// it instead, as it did when pages were written in place.
TEST_F(HtmlPackWriterTest, DoesNotReplaceAReadOnlyPage) {
    if (const auto missing = WhyPermissionsCannotBind(); !missing.empty()) GTEST_SKIP() << missing;
    Fill(set, Numbered(2));
    const auto page = dir.Write("Korvimo_Q2.html", "read-only");
    fs::permissions(page, fs::perms::owner_read);
    const auto result = WriteBoundByPermissions(dir.path());
    fs::permissions(page, fs::perms::owner_all);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedFile, page);
    EXPECT_EQ(result.errorCode, EACCES);
    EXPECT_EQ(dir.Read("Korvimo_Q2.html"), "read-only");
    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"Korvimo_Main.html", "Korvimo_Q1.html", "Korvimo_Q2.html"}));
}

// An export that died leaves its temporary files behind; the next one
// removes those, and only those: not another running export's, and nothing
// that merely looks alike.
TEST_F(HtmlPackWriterTest, RemovesTheTemporaryFilesOfADeadExportOnly) {
    const std::vector<std::string> kept = {".Korvimo-0123456789ABCDEF.tmp", ".Korvimo-0123456789abcdef.tmp.bak",
                                           ".Korvimo-0123456789abcde.tmp", "Korvimo-0123456789abcdef.tmp"};
    for (const auto& name : kept) dir.Write(name, "not ours");
    const auto dead = dir.Write(".Korvimo-0123456789abcdef.tmp", "left by a dead export");
    const auto live = dir.Write(".Korvimo-fedcba9876543210.tmp", "being written");
    // Left long ago: on Windows a file written just now might be another
    // export's, finished and about to be moved into place.
    for (const auto& file : {dead, live}) fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    {
        const RunningExportHold hold(live);
        Fill(set, Numbered(1));
        ASSERT_TRUE(HtmlPackWriter::WritePack(set, dir.path()).ok);
    }
    auto expected = kept;
    expected.insert(expected.end(), {".Korvimo-fedcba9876543210.tmp", "Korvimo_Main.html", "Korvimo_Q1.html"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(dir.path()), expected);
}

#ifndef _WIN32
// (A Windows folder's read-only attribute keeps no file from being made in it.)
TEST_F(HtmlPackWriterTest, ReportsAReadOnlyFolder) {
    if (const auto missing = WhyPermissionsCannotBind(); !missing.empty()) GTEST_SKIP() << missing;
    const auto folder = dir.path() / "locked";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Fill(set, Numbered(1));
    const auto result = WriteBoundByPermissions(folder);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedFile, folder / "Korvimo_Main.html");
    EXPECT_EQ(result.reason, std::strerror(EACCES));
}
#endif

TEST(ExportFailureMessageTest, NamesTheFileAndTheReasonInRussianWhereItCan) {
    struct Case {
        int errorCode;
        std::string reason;
        std::string said;
    };
    const Case cases[] = {
        {EISDIR, "Is a directory", Cp1251(u8"на месте файла стоит папка").str()},
        {EACCES, "Permission denied", Cp1251(u8"нет доступа").str()},
        {ENOSPC, "No space left on device", Cp1251(u8"на диске нет места").str()},
        {EIO, "Input/output error", "Input/output error"},
        // Windows' own words for an error that has no errno value, in the
        // system's language, shown in the window's Windows-1251.
        {PageFile::WindowsErrors - 123, "Синтаксическая ошибка в имени файла",
         Cp1251(u8"Синтаксическая ошибка в имени файла").str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        PackWriteResult result;
        result.ok = false;
        result.failedFile = fs::path("some") / "folder" / "Korvimo_Q2.html";
        result.errorCode = c.errorCode;
        result.reason = c.reason;
        EXPECT_EQ(ExportFailureMessage(result), Cp1251(u8"Не удалось записать файл Korvimo_Q2.html: ").str() + c.said +
                                                    Cp1251(u8". HTML-пакет сформирован не полностью.").str());
    }
}

}  // namespace
}  // namespace korvimo
