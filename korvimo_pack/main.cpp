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

// The wide entry point, so file names reach the program whatever the
// console's code page; the messages are UTF-8.
int wmain(int argc, wchar_t** argv) {
    SetConsoleOutputCP(CP_UTF8);
    return RunPackCommand(argc, argv);
}
#else
int main(int argc, char** argv) {
    return RunPackCommand(argc, argv);
}
#endif
