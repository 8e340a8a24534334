#include "PackCommand.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "ByteFile.h"
#include "HtmlPackWriter.h"
#include "NameList.h"
#include "PackOptions.h"
#include "QuestionFileReader.h"
#include "QuestionSet.h"
#include "ShownPath.h"

#ifndef KORVIMO_VERSION
#error "KORVIMO_VERSION must be set by the build"
#endif

namespace korvimo {

namespace {

constexpr char ProgramName[] = "korvimo-pack";

constexpr char HelpText[] =
    "Usage: korvimo-pack [-o DIR] FILE...\n"
    "       korvimo-pack [-o DIR] --files-from LIST [FILE...]\n"
    "Reads the question files in the order given, the way the trainer's load\n"
    "command does, and writes the HTML question pack into DIR:\n"
    "Korvimo_Main.html and one Korvimo_Q<n>.html per question. Each page is\n"
    "written under a temporary name (.Korvimo-<16 hex digits>.tmp) and then\n"
    "put in place of the old one whole; a link at a page's name is replaced,\n"
    "never followed, and a read-only page stops the export. Temporary files\n"
    "that an export which died left in DIR are removed. Only regular files are\n"
    "read; any other name is skipped with its reason. Files in UTF-8, UTF-16\n"
    "(with a byte-order mark), KOI8-R and CP866 are read as their\n"
    "Windows-1251 form.\n"
    "\n"
    "Options:\n"
    "  -o DIR             write the pack into DIR, an existing folder (default:\n"
    "                     the current directory)\n"
    "  --files-from LIST  read question file names from LIST, one a line ('-':\n"
    "                     standard input), in place of the option among the\n"
    "                     names given: LF or CR LF ends a line, empty lines are\n"
    "                     skipped; UTF-8 names on Windows. May be repeated.\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Names in messages show control characters escaped (\\n, \\t, \\xHH).\n"
    "\n"
    "Exit status: 0 when the pack is written, 1 when no file could be read,\n"
    "memory ran out, a page could not be written or standard output could not\n"
    "be written, 2 for a wrong command line.\n";

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// ", 2 of them read as KOI8-R, 1 as UTF-8": the files that gave questions
// and are not in Windows-1251, by encoding, in the order the encodings
// first came.
std::string OtherEncodings(const std::vector<LoadReport::FileRead>& files) {
    std::vector<std::pair<TextEncoding, int>> counts;
    int counted = 0;
    for (const auto& file : files) {
        if (file.questions == 0) continue;
        ++counted;
        if (file.encoding == TextEncoding::Windows1251) continue;
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == file.encoding; });
        if (found == counts.end()) counts.emplace_back(file.encoding, 1);
        else ++found->second;
    }
    std::string text;
    for (const auto& [encoding, count] : counts) {
        if (counted == 1)
            text += ", read as ";
        else if (text.empty())
            text += ", " + std::to_string(count) + " of them read as ";
        else
            text += ", " + std::to_string(count) + " as ";
        text += EncodingName(encoding);
    }
    return text;
}

// "3 files", or "2 of 3 files" when only some of them gave questions.
std::string FilesCounted(int withQuestions, int given) {
    const std::string files = Counted(given, "file", "files");
    return withQuestions == given ? files : std::to_string(withQuestions) + " of " + files;
}

// Why the pack cannot go into the folder given, checked before any file is
// read; empty if it can.
std::string FolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status)) return {};
    if (status.type() == std::filesystem::file_type::not_found) return "no such folder";
    if (std::filesystem::exists(status)) return "not a folder";
    return error.message();
}

// The reader's reason for a file it did not open, in the user's terms.
std::string SkipReason(int errorCode) {
    switch (errorCode) {
        case ENOENT: return "no such file";
        case EACCES:
        case EPERM: return "permission denied";
        case EISDIR: return "is a folder";
        case ByteFile::NotRegularFile: return "not a regular file";
        default: return ByteFile::Describe(errorCode);
    }
}

// The question files the inputs name, lists read in their place.
bool FilesOf(const PackOptions& options, std::vector<std::filesystem::path>& files, std::ostream& err) {
    for (const auto& input : options.inputs) {
        std::string error;
        if (!input.isList) {
            files.push_back(input.name);
        } else if (!NameList::Read(input.name, files, error)) {
            err << ProgramName << ": error: " << error << "; no pack written\n";
            return false;
        }
    }
    if (files.empty()) {
        err << ProgramName << ": error: the lists name no question files; no pack written\n";
        return false;
    }
    return true;
}

int Pack(const PackOptions& options, std::ostream& out, std::ostream& err) {
    // The default, the current directory, is there.
    if (!options.folder.empty()) {
        if (const std::string problem = FolderProblem(options.folder); !problem.empty()) {
            err << ProgramName << ": error: cannot write into " << ShownPath(options.folder) << ": " << problem
                << "; no pack written\n";
            return PackCommand::Failure;
        }
    }
    std::vector<std::filesystem::path> files;
    if (!FilesOf(options, files, err)) return PackCommand::Failure;

    // Too large for a small stack, so it lives on the heap.
    const auto set = std::make_unique<QuestionSet>();
    const auto report = QuestionFileReader::ReadFiles(files, *set);
    for (const auto& file : report.filesNotOpened)
        err << ProgramName << ": warning: cannot open " << ShownPath(file.path) << ": " << SkipReason(file.errorCode)
            << "; skipped\n";
    // A pack of part of the files would look whole; the pages already in
    // the folder are worth more than that.
    if (report.outOfMemory) {
        err << ProgramName << ": error: not enough memory to load the files in full; no pack written\n";
        return PackCommand::Failure;
    }
    if (report.filesRead.empty()) {
        err << ProgramName << ": error: none of the files could be read; no pack written\n";
        return PackCommand::Failure;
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
        return PackCommand::Failure;
    }
    const auto folder = options.folder.empty() ? std::filesystem::current_path() : options.folder;
    if (result.pagesWrittenInPlace > 0)
        err << ProgramName << ": warning: " << ShownPath(folder) << " does not let pages be replaced whole; "
            << Counted(result.pagesWrittenInPlace, "page was", "pages were") << " written in place\n";
    if (!result.ok) {
        err << ProgramName << ": error: cannot write " << ShownPath(result.failedFile) << ": " << result.reason
            << (result.pagesWritten == 0 ? "; nothing was written\n" : "; the pack was not written in full\n");
        return PackCommand::Failure;
    }
    out << "Wrote " << Counted(set->QuestionCount(), "question", "questions") << " from "
        << FilesCounted(report.FilesWithQuestions(), static_cast<int>(files.size())) << " to " << ShownPath(folder)
        << OtherEncodings(report.filesRead) << "\n";
    return PackCommand::Success;
}

}  // namespace

int PackCommand::Run(const std::vector<std::filesystem::path>& args, std::ostream& out, std::ostream& err) {
    const auto options = PackOptions::Parse(args);
    if (!options.error.empty()) {
        err << ProgramName << ": error: " << options.error << " (see --help)\n";
        return UsageError;
    }
    int status = Success;
    if (options.help)
        out << HelpText;
    else if (options.version)
        out << ProgramName << " " << KORVIMO_VERSION << "\n";
    else
        status = Pack(options, out, err);
    // A summary lost to a closed pipe or a full disk is no success.
    if (!out.flush()) {
        err << ProgramName << ": error: cannot write to standard output\n";
        return Failure;
    }
    return status;
}

}  // namespace korvimo
