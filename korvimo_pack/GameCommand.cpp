/*
 * Reads question files into packs, has their pictures and sounds copied, and writes one page with
 * all the packs as JSON inside. The steps depend on their order: the output folder is checked
 * before any reading, then opened, locked and cleaned, then the pictures are copied, which may
 * rename them inside the packs, and only then is the JSON made and the page written. An unreadable
 * question file is skipped with a warning, while a lack of memory or a failed write ends the run
 * with Failure.
 */
#include "GameCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "ArchiveReader.h"
#include "ByteFile.h"
#include "CommandText.h"
#include "GamePage.h"
#include "MediaCopier.h"
#include "PackCommand.h"
#include "PackJson.h"
#include "PageFile.h"
#include "PageFolder.h"
#include "ShownPath.h"

namespace korvimo {

namespace {

std::string Utf8(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The whole of a regular file; a link at the name is read through only when links says so.
bool ReadWhole(const std::filesystem::path& path, ByteFile::Links links, std::string& bytes, int& error) {
    ByteFile file;
    if (!file.OpenForReading(path, links)) {
        error = file.ErrorCode();
        return false;
    }
    // The caller uses one string for all its files, so the previous file's bytes have to go first.
    bytes.clear();
    char buffer[1 << 16];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) bytes.append(buffer, got);
    // Read gives 0 at the end and on a failure alike; the error code tells which. After a failure
    // bytes may hold part of the file.
    error = file.ErrorCode();
    return error == 0;
}

// Writes one file into the folder whole, as a page; the system's errno
// value on failure, 0 on success.
int WriteWhole(const PageFolder& folder, std::string_view name, std::string_view bytes) {
    PageFile file(folder, name);
    // The steps stop at the first that fails, and the code returned is that step's.
    if (!file.Open() || !file.Write(bytes) || !file.Commit()) return file.ErrorCode();
    return 0;
}

}  // namespace

int GameCommand::Run(const PackOptions& options, std::ostream& out, std::ostream& err) {
    if (!FolderIsThere(options, "no page written", err)) return PackCommand::Failure;
    std::vector<std::filesystem::path> files;
    // No inputs at all is allowed here and leads to the empty page, but lists that turn out to
    // name nothing are an error.
    if (!options.inputs.empty() && !QuestionFilesOf(options, files, err)) return PackCommand::Failure;

    std::vector<GamePack> packs;
    std::vector<TextEncoding> encodings;
    int questions = 0;
    std::string bytes;
    for (const auto& file : files) {
        int error = 0;
        try {
            if (!ReadWhole(file, ByteFile::Links::Follow, bytes, error)) {
                err << ProgramName << ": warning: cannot open " << ShownPath(file) << ": " << SkipReason(error)
                    << "; skipped\n";
                continue;
            }
            // A bare file name has an empty parent path, which MediaCopier takes as the current
            // directory.
            packs.push_back({.pack = ReadArchivePack(bytes, Utf8(file.filename())), .folder = file.parent_path()});
        } catch (const std::bad_alloc&) {
            // A page of part of the files would look whole.
            bytes = std::string();
            err << ProgramName << ": error: not enough memory to read " << ShownPath(file) << "; no page written\n";
            return PackCommand::Failure;
        }
        // Only packs that were read get an entry, so encodings and packs run in step and a skipped
        // file has no part in the summary.
        encodings.push_back(packs.back().pack.encoding);
        questions += static_cast<int>(packs.back().pack.questions.size());
    }
    // No readable file is an error, but readable files without questions still give a page, with a
    // warning.
    if (!files.empty() && packs.empty()) {
        err << ProgramName << ": error: none of the files could be read; no page written\n";
        return PackCommand::Failure;
    }
    if (!files.empty() && questions == 0)
        err << ProgramName << ": warning: no questions found; the page has none" << Utf16WithoutMarkHint(files) << "\n";

    PageFolder folder(options.folder);
    const auto page = folder.Path() / PageName;
    if (!folder.Open()) {
        err << ProgramName << ": error: cannot write " << ShownPath(page) << ": " << std::strerror(folder.ErrorCode())
            << "; nothing was written\n";
        return PackCommand::Failure;
    }
    // The lock comes before the cleaning, because the temporary files of an export still running
    // have the same form of name as those left over.
    folder.LockForExport();
    folder.RemoveStaleFiles();
    // Has to run before PackJson, as it changes the names in the packs. On false the error has
    // been told and the page has not been touched.
    if (!MediaCopier(folder, err).CopyAll(packs)) return PackCommand::Failure;

    // The data names each picture as it was copied.
    std::string json;
    // Without packs the data stays an empty string, not an object with an empty list. Two packs
    // give {"packs":[A,B]}.
    if (!packs.empty()) {
        json = "{\"packs\":[";
        for (std::size_t i = 0; i < packs.size(); ++i) json += (i ? "," : "") + PackJson(packs[i].pack);
        json += "]}";
    }
    // A warning only: the page is written all the same. The size is rounded down, so 600000000
    // bytes are shown as 572 MB.
    if (!BrowserCanHold(json))
        err << ProgramName << ": warning: the game's data (" << json.size() / 1048576
            << " MB) is more than a browser can read; the page will say so instead of showing the game\n";
    if (const int error = WriteWhole(folder, PageName, ComposeGamePage(json))) {
        err << ProgramName << ": error: cannot write " << ShownPath(page) << ": " << PageFile::Describe(error)
            << "; the game page was not written\n";
        return PackCommand::Failure;
    }

    // An empty folder option stands for the current directory, which is spelled out so that the
    // user sees where the page went.
    const auto shownPage = (options.folder.empty() ? std::filesystem::current_path() : options.folder) / PageName;
    if (files.empty())
        out << "Wrote the empty game page to " << ShownPath(shownPage) << "\n";
    else
        out << "Wrote " << Counted(questions, "question", "questions") << " from "
            << Counted(static_cast<int>(packs.size()), "file", "files") << " to " << ShownPath(shownPage)
            << OtherEncodings(encodings) << "\n";
    return PackCommand::Success;
}

}  // namespace korvimo
