#include "PackCommand.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>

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
    "Reads the question files in the order given, the way the trainer's load\n"
    "command does, and writes the HTML question pack into DIR:\n"
    "Korvimo_Main.html and one Korvimo_Q<n>.html per question. Files of the\n"
    "same names are overwritten. Files in UTF-8, UTF-16 (with a byte-order\n"
    "mark), KOI8-R and CP866 are read as their Windows-1251 form.\n"
    "\n"
    "Options:\n"
    "  -o DIR     write the pack into DIR, an existing folder (default: the\n"
    "             current directory)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the pack is written, 1 when no file could be read,\n"
    "memory ran out or a page could not be written, 2 for a wrong command line.\n";

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// ", 2 of them read as KOI8-R, 1 as UTF-8": the files not in Windows-1251,
// by encoding, in the order the encodings first came.
std::string OtherEncodings(const std::vector<TextEncoding>& encodings) {
    std::vector<std::pair<TextEncoding, int>> counts;
    for (const TextEncoding encoding : encodings) {
        if (encoding == TextEncoding::Windows1251) continue;
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == encoding; });
        if (found == counts.end()) counts.emplace_back(encoding, 1);
        else ++found->second;
    }
    std::string text;
    for (const auto& [encoding, count] : counts) {
        if (encodings.size() == 1)
            text += ", read as ";
        else if (text.empty())
            text += ", " + std::to_string(count) + " of them read as ";
        else
            text += ", " + std::to_string(count) + " as ";
        text += EncodingName(encoding);
    }
    return text;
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
    // A pack of part of the files would look whole; the pages already in
    // the folder are worth more than that.
    if (report.outOfMemory) {
        err << ProgramName << ": error: not enough memory to load the files in full; no pack written\n";
        return Failure;
    }
    if (report.filesRead == 0) {
        err << ProgramName << ": error: none of the files could be read; no pack written\n";
        return Failure;
    }
    if (set->LimitReached())
        err << ProgramName << ": warning: the files hold more than " << QuestionSet::MaxQuestions
            << " questions; the pack has the first " << QuestionSet::MaxQuestions << "\n";
    if (set->QuestionCount() == 0)
        err << ProgramName << ": warning: no questions found; the main page lists none\n";

    PackWriteResult result;
    try {
        result = HtmlPackWriter::WritePack(*set, options.folder);
    } catch (const std::bad_alloc&) {
        err << ProgramName << ": error: not enough memory to write the pack; the pack was not written in full\n";
        return Failure;
    }
    if (!result.ok) {
        err << ProgramName << ": error: cannot write " << Utf8Path(result.failedFile) << ": " << result.reason
            << "; the pack was not written in full\n";
        return Failure;
    }
    const auto folder = options.folder.empty() ? std::filesystem::current_path() : options.folder;
    out << "Wrote " << Counted(set->QuestionCount(), "question", "questions") << " from "
        << Counted(report.filesRead, "file", "files") << " to " << Utf8Path(folder)
        << OtherEncodings(report.encodings) << "\n";
    return Success;
}

}  // namespace korvimo
