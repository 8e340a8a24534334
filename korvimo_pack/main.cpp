#include <filesystem>
#include <iostream>
#include <new>
#include <vector>

#include "PackCommand.h"

namespace {

template <typename Char>
int RunPackCommand(int argc, Char** argv) {
    try {
        const std::vector<std::filesystem::path> args(argv + 1, argv + argc);
        return korvimo::PackCommand::Run(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // The load and the export say more where they run out; this is for
        // the little memory the rest needs.
        std::cerr << "korvimo-pack: error: not enough memory\n";
        return korvimo::PackCommand::Failure;
    }
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

namespace {

// The messages are UTF-8; the console gets back the code page it had, so
// the programs run after this one in it print as before.
class ConsoleOutputUtf8 {
public:
    ConsoleOutputUtf8() : before_(GetConsoleOutputCP()) {
        if (before_) SetConsoleOutputCP(CP_UTF8);
    }
    ~ConsoleOutputUtf8() {
        std::cout.flush();
        if (before_) SetConsoleOutputCP(before_);
    }
    ConsoleOutputUtf8(const ConsoleOutputUtf8&) = delete;
    ConsoleOutputUtf8& operator=(const ConsoleOutputUtf8&) = delete;

private:
    UINT before_;  // 0: there is no console
};

}  // namespace

// The wide entry point, so file names reach the program whatever the
// console's code page.
int wmain(int argc, wchar_t** argv) {
    const ConsoleOutputUtf8 console;
    return RunPackCommand(argc, argv);
}
#else
#include <csignal>

int main(int argc, char** argv) {
    // A closed pipe on standard output is then a failed write, reported
    // with exit status 1, instead of a silent end by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return RunPackCommand(argc, argv);
}
#endif
