#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "Cp1251.h"
#include "PackToolTest.h"

namespace korvimo {
namespace {

namespace fs = std::filesystem;
using HostileInputTest = testing::PackToolTest;

const auto OneQuestion = Cp1251(u8"Вопрос 1:\nГора?\nОтвет: Эльбрус\n");

#ifndef _WIN32
// A socket's name in the file system, for as long as the test runs.
class BoundSocket {
public:
    explicit BoundSocket(const fs::path& name) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        name.native().copy(address.sun_path, sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() {
        if (fd_ >= 0) close(fd_);
    }
    bool Bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};
#endif

// None of these may be read, and none may make the run wait: each is named
// with its reason and the regular file among them is read all the same.
TEST_F(HostileInputTest, SkipsWhatIsNoRegularFileWithoutWaitingAndSaysWhy) {
    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {input.path().string(), "is a folder"},
        {(input.path() / "missing.txt").string(), "no such file"},
    };
#ifdef _WIN32
    cases.push_back({"NUL", "not a regular file"});
    // Without a console, as under Wine in a test, CON does not even open.
    cases.push_back({"CON", GetConsoleWindow() ? "not a regular file" : "Bad file descriptor"});
#else
    const auto fifo = input.path() / "fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const BoundSocket socket(input.path() / "socket.txt");
    ASSERT_TRUE(socket.Bound());
    cases.push_back({fifo.string(), "not a regular file"});
    cases.push_back({"/dev/zero", "not a regular file"});
    cases.push_back({(input.path() / "socket.txt").string(), "not a regular file"});
    if (geteuid() != 0) {
        const auto locked = Input("locked.txt", OneQuestion);
        fs::permissions(locked, fs::perms::none);
        cases.push_back({locked, "permission denied"});
    }
#endif
    std::vector<std::string> args = {"-o", Pack()};
    std::string warnings;
    for (const auto& c : cases) {
        args.push_back(c.path);
        warnings += "korvimo-pack: warning: cannot open " + c.path + ": " + c.reason + "; skipped\n";
    }
    args.push_back(Input("a.txt", OneQuestion));
    const auto run = Run(args, testing::WithTimeLimit());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, warnings);
    EXPECT_EQ(run.out, "Wrote 1 question from 1 of " + std::to_string(cases.size() + 1) + " files to " + Pack() + "\n");
}

#ifndef _WIN32
// Each name is shown on its own line whatever it holds; the escapes give
// back its bytes.
TEST_F(HostileInputTest, ShowsControlCharactersInNamesEscaped) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"new\nline.txt", "new\\nline.txt"},
        {"\x1b[31mred\r.txt", "\\x1b[31mred\\r.txt"},
        {"tab\t\x7f.txt", "tab\\t\\x7f.txt"},
        {"\xc2\x9b"
         "2J.txt",
         "\\xc2\\x9b2J.txt"},                                           // the one-character CSI
        {"\xff\xc3.txt", "\\xff\\xc3.txt"},                             // no UTF-8
        {"\xc0\xaf\xed\xa0\x80.txt", "\\xc0\\xaf\\xed\\xa0\\x80.txt"},  // an overlong slash, a UTF-16 half
        {"\xe2\x82x.txt", "\\xe2\\x82x.txt"},                           // a character cut short
        {"\xef\xbf\xbd.txt", "\xef\xbf\xbd.txt"},                       // the replacement character itself
        {Cp1251(u8"вопросы.txt").str(), "\\xe2\\xee\\xef\\xf0\\xee\\xf1\\xfb.txt"},
        {"вопросы.txt", "вопросы.txt"},
    };
    std::vector<std::string> args = {"-o", Pack()};
    std::string warnings;
    for (const auto& c : cases) {
        args.push_back((input.path() / c.name).string());
        warnings +=
            "korvimo-pack: warning: cannot open " + (input.path() / c.shown).string() + ": no such file; skipped\n";
    }
    args.push_back(Input("a.txt", OneQuestion));
    const auto run = Run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, warnings);
}
#endif

}  // namespace
}  // namespace korvimo
