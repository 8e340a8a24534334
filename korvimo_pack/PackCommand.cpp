/*
 * Runs the command line: parses the options, then shows the help or version, hands over to
 * GameCommand, or loads the files into a question set and has the HTML pack written. Messages
 * about trouble go to err and the summary to out, and the status returned is the command's exit
 * status. In Pack, warnings let the work go on, while errors return at once; conditions that rule
 * out a full pack are tested before the writer runs, so the pages already in the folder stay as
 * they are.
 */
#include "PackCommand.h"

#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "CommandText.h"
#include "GameCommand.h"
#include "HtmlPackWriter.h"
#include "PackOptions.h"
#include "QuestionFileReader.h"
#include "QuestionSet.h"
#include "ShownPath.h"

#ifndef KORVIMO_VERSION
#error "KORVIMO_VERSION must be set by the build"
#endif

namespace korvimo {

namespace {

// Printed exactly as it stands. The page names, the form of the temporary names and the exit
// statuses are written out by hand, so a change to PageName, temporary_name or the status values
// has to be made here too.
constexpr char HelpText[] =
    "Usage: korvimo-pack [-o DIR] FILE...\n"
    "       korvimo-pack [-o DIR] --files-from LIST [FILE...]\n"
    "       korvimo-pack --game [-o DIR] [FILE...]\n"
    "Reads the question files in the order given, the way the trainer's load\n"
    "command does, and writes the HTML question pack into DIR:\n"
    "Korvimo_Main.html and one Korvimo_Q<n>.html per question. Each page is\n"
    "written under a temporary name (.Korvimo-<16 hex digits>.tmp), and once\n"
    "all are written each is put in place of the old one whole, the main page\n"
    "last; a link at a page's name is replaced, never followed, and a\n"
    "read-only page stops the export. Exports into one DIR take turns.\n"
    "Temporary files that an export which died left in DIR are removed. Only\n"
    "regular files are read; any other name is skipped with its reason. Files\n"
    "in UTF-8, UTF-16 (with a byte-order mark), KOI8-R and CP866 are read as\n"
    "their Windows-1251 form.\n"
    "\n"
    "Options:\n"
    "  -o DIR             write the pack into DIR, an existing folder (default:\n"
    "                     the current directory)\n"
    "  --files-from LIST  read question file names from LIST, one a line ('-':\n"
    "                     standard input), in place of the option among the\n"
    "                     names given: LF or CR LF ends a line, empty lines are\n"
    "                     skipped; UTF-8 names on Windows. May be repeated.\n"
    "  --game             write the game page DIR/Korvimo_Game.html instead: one\n"
    "                     page that runs the game in a browser, for the files\n"
    "                     read the question archive's way, with the pictures\n"
    "                     and sounds they name copied beside it from beside each\n"
    "                     file, replacing no file in DIR (a name that is taken\n"
    "                     gets a number: map-2.jpg); without files, the empty\n"
    "                     page\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Names in messages show control characters escaped (\\n, \\t, \\xHH).\n"
    "\n"
    "Exit status: 0 when the pack is written, 1 when no file could be read,\n"
    "memory ran out, a page could not be written or standard output could not\n"
    "be written, 2 for a wrong command line.\n";

// The encodings of the files that gave questions, in the order read.
std::vector<TextEncoding> EncodingsWithQuestions(const std::vector<LoadReport::FileRead>& files) {
    std::vector<TextEncoding> encodings;
    // Files without questions are left out, to agree with the number FilesCounted shows. The size
    // of the result also sets the wording in OtherEncodings: a single entry gives ", read as
    // KOI8-R".
    for (const auto& file : files)
        if (file.questions > 0) encodings.push_back(file.encoding);
    return encodings;
}

int Pack(const PackOptions& options, std::ostream& out, std::ostream& err) {
    // Both checks come before the question files are loaded, so a mistyped folder is told at once
    // and not after a long read.
    if (!FolderIsThere(options, "no pack written", err)) return PackCommand::Failure;
    std::vector<std::filesystem::path> files;
    if (!QuestionFilesOf(options, files, err)) return PackCommand::Failure;

    // Too large for a small stack, so it lives on the heap.
    const auto set = std::make_unique<QuestionSet>();
    const auto report = QuestionFileReader::ReadFiles(files, *set);
    // Told before the errors below, so that when no file could be read the user has seen the
    // reason for each.
    for (const auto& file : report.filesNotOpened)
        err << ProgramName << ": warning: cannot open " << ShownPath(file.path) << ": " << SkipReason(file.errorCode)
            << "; skipped\n";
    // A pack of part of the files would look whole; the pages already in
    // the folder are worth more than that.
    if (report.outOfMemory) {
        err << ProgramName << ": error: not enough memory to load the files in full; no pack written\n";
        return PackCommand::Failure;
    }
    // Differs from a set without questions: here no file was read and the old pack stays, while
    // below files were read and a pack is still written.
    if (report.filesRead.empty()) {
        err << ProgramName << ": error: none of the files could be read; no pack written\n";
        return PackCommand::Failure;
    }
    // Questions past the limit are dropped with a warning, and the export still counts as a
    // success.
    if (set->LimitReached())
        err << ProgramName << ": warning: the files hold more than " << QuestionSet::MaxQuestions
            << " questions; the pack has the first " << QuestionSet::MaxQuestions << "\n";
    if (set->QuestionCount() == 0)
        err << ProgramName << ": warning: no questions found; the main page lists none" << Utf16WithoutMarkHint(files)
            << "\n";

    // Declared outside the try block because the messages after it need it.
    PackWriteResult result;
    try {
        result = HtmlPackWriter::WritePack(*set, options.folder);
    } catch (const std::bad_alloc&) {
        // Some pages may already be in place by now, so the message speaks of a pack not written
        // in full and not of nothing written.
        err << ProgramName << ": error: not enough memory to write the pack; the pack was not written in full\n";
        return PackCommand::Failure;
    }
    // For messages only: the writer was given the option as it stood, while the user is shown the
    // current directory by name.
    const auto folder = options.folder.empty() ? std::filesystem::current_path() : options.folder;
    // Comes before the test for failure, so pages written in place are told of even when a later
    // page failed.
    if (result.pagesWrittenInPlace > 0)
        err << ProgramName << ": warning: " << ShownPath(folder) << " does not let pages be replaced whole; "
            << Counted(result.pagesWrittenInPlace, "page was", "pages were") << " written in place\n";
    if (!result.ok) {
        // The number of pages written decides the ending: with 0 the folder's pages are as before,
        // with more it may hold new pages beside old ones.
        err << ProgramName << ": error: cannot write " << ShownPath(result.failedFile) << ": " << result.reason
            << (result.pagesWritten == 0 ? "; nothing was written\n" : "; the pack was not written in full\n");
        return PackCommand::Failure;
    }
    // Counts against all files named, skipped ones included: 3 named, 1 unreadable and 2 with
    // questions give "from 2 of 3 files".
    out << "Wrote " << Counted(set->QuestionCount(), "question", "questions") << " from "
        << FilesCounted(report.FilesWithQuestions(), static_cast<int>(files.size())) << " to " << ShownPath(folder)
        << OtherEncodings(EncodingsWithQuestions(report.filesRead)) << "\n";
    return PackCommand::Success;
}

}  // namespace

int PackCommand::Run(const std::vector<std::filesystem::path>& args, std::ostream& out, std::ostream& err) {
    const auto options = PackOptions::Parse(args);
    // A wrong command line is settled before anything is read or written, and has its own status,
    // UsageError.
    if (!options.error.empty()) {
        err << ProgramName << ": error: " << options.error << " (see --help)\n";
        return UsageError;
    }
    int status = Success;
    // The order sets which option wins: help over version, and both over the game page, so neither
    // of them touches a folder.
    if (options.help)
        out << HelpText;
    else if (options.version)
        out << ProgramName << " " << KORVIMO_VERSION << "\n";
    else if (options.game)
        status = GameCommand::Run(options, out, err);
    else
        status = Pack(options, out, err);
    // A summary lost to a closed pipe or a full disk is no success.
    if (!out.flush()) {
        // Overrides the status even when the pack was written: the pages are then in the folder,
        // though the command reports Failure.
        err << ProgramName << ": error: cannot write to standard output\n";
        return Failure;
    }
    return status;
}

}  // namespace korvimo
