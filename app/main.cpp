#include <cstdio>
#include <string_view>

#include "Korvimo.h"

#ifndef KORVIMO_VERSION
#error "KORVIMO_VERSION must be set by the build"
#endif

namespace {

constexpr char HelpText[] =
    "Usage: korvimo [--help | --version]\n"
    "Opens the trainer's window: load question files, show a question, reveal\n"
    "its answer, step through the pack and write it as linked HTML pages.\n"
    "The window takes no other arguments; korvimo-pack writes the pages and\n"
    "the game page from the command line.\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// Prints TEXT to standard output; a text lost to a closed pipe is a failure.
int Print(const char* text) { return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1; }

}  // namespace

// The window itself takes no command line; only the two informative options
// are answered, before any display is needed.
int main(int argc, char** argv) {
    if (argc == 1) return korvimo::RunTrainer();
    const std::string_view option = argv[1];
    if (argc == 2 && option == "--help") return Print(HelpText);
    if (argc == 2 && option == "--version") return Print("korvimo " KORVIMO_VERSION "\n");
    std::fputs("korvimo: the window takes no arguments (see --help)\n", stderr);
    return 2;
}
