#include "PackCommand.h"

#include <memory>
#include <string>

#include "HtmlPackWriter.h"
#include "PackOptions.h"
#include "QuestionFileReader.h"
#include "QuestionSet.h"
#include "Utf8Path.h"

#ifndef KORVIMO_VERSION
#error "KORVIMO_VERSION must be set by the build"
#endif

namespace korvimo {

namespace {

constexpr char ProgramName[] = "korvimo-pack";

constexpr char HelpText[] =
    "Usage: korvimo-pack [-o DIR] FILE...\n"
    "Reads the question files (Windows-1251) in the order given, the way the\n"
    "trainer's load command does, and writes the HTML question pack into DIR:\n"
    "Korvimo_Main.html and one Korvimo_Q<n>.html per question. Files of the\n"
    "same names are overwritten.\n"
    "\n"
    "Options:\n"
    "  -o DIR     write the pack into DIR, an existing folder (default: the\n"
    "             current directory)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the pack is written, 1 when no file could be read or\n"
    "a page could not be written, 2 for a wrong command line.\n";

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int PackCommand::Run(const std::vector<std::filesystem::path>& args, std::ostream& out, std::ostream& err) {
    const auto options = PackOptions::Parse(args);
    if (!options.error.empty()) {
        err << ProgramName << ": error: " << options.error << " (see --help)\n";
        return UsageError;
    }
    if (options.help) {
        out << HelpText;
        return Success;
    }
    if (options.version) {
        out << ProgramName << " " << KORVIMO_VERSION << "\n";
        return Success;
    }

    // Too large for a small stack, so it lives on the heap.
    const auto set = std::make_unique<QuestionSet>();
    set->Clear();
    const auto report = QuestionFileReader::ReadFiles(options.files, *set);
    for (const auto& file : report.filesNotOpened)
        err << ProgramName << ": warning: cannot open " << Utf8Path(file) << " as a file; skipped\n";
    if (report.filesRead == 0) {
        err << ProgramName << ": error: none of the files could be read; no pack written\n";
        return Failure;
    }
    if (set->LimitReached())
        err << ProgramName << ": warning: the files hold more than " << QuestionSet::MaxQuestions
            << " questions; the pack has the first " << QuestionSet::MaxQuestions << "\n";
    if (set->QuestionCount() == 0)
        err << ProgramName << ": warning: no questions found; the main page lists none\n";

    const auto result = HtmlPackWriter::WritePack(*set, options.folder);
    if (!result.ok) {
        err << ProgramName << ": error: cannot write " << Utf8Path(result.failedFile) << ": " << result.reason
            << "; the pack was not written in full\n";
        return Failure;
    }
    const auto folder = options.folder.empty() ? std::filesystem::current_path() : options.folder;
    out << "Wrote " << Counted(set->QuestionCount(), "question", "questions") << " from "
        << Counted(report.filesRead, "file", "files") << " to " << Utf8Path(folder) << "\n";
    return Success;
}

}  // namespace korvimo
