/*
 * Wording and input checks shared by the HTML pack and game page commands. FolderIsThere and
 * QuestionFilesOf run first and tell their own errors on err, so a caller only has to stop on
 * false. SkipReason and Utf16WithoutMarkHint supply parts of warnings, and the counting functions
 * build the closing summary. Apart from the two checks, the functions return text and print
 * nothing.
 */
#include "CommandText.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "ByteFile.h"
#include "NameList.h"
#include "ShownPath.h"

namespace korvimo {

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The noun follows the number given, not the number with questions: 1 and 3 give "1 of 3 files".
std::string FilesCounted(int withQuestions, int given) {
    const std::string files = Counted(given, "file", "files");
    return withQuestions == given ? files : std::to_string(withQuestions) + " of " + files;
}

std::string OtherEncodings(const std::vector<TextEncoding>& encodings) {
    // A vector searched in line, not a map, keeps the encodings in the order they first came.
    std::vector<std::pair<TextEncoding, int>> counts;
    for (const TextEncoding encoding : encodings) {
        if (encoding == TextEncoding::Windows1251) continue;
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == encoding; });
        if (found == counts.end())
            counts.emplace_back(encoding, 1);
        else
            ++found->second;
    }
    std::string text;
    for (const auto& [encoding, count] : counts) {
        // The size counts the Windows-1251 files too. One KOI8-R file alone gives ", read as
        // KOI8-R", but beside a Windows-1251 file it gives ", 1 of them read as KOI8-R".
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

namespace {

// How much of a file's start tells its encoding well enough for a hint.
constexpr std::size_t HeadBytes = 64 * 1024;

// UTF-16 text without a byte-order mark: NULs in one position of each
// pair of bytes only, the high half of every Latin character, blank and line
// end; text in a one-byte code page has no NUL at all. Empty when it is not.
std::string_view Utf16Kind(std::string_view head) {
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < head.size(); ++i)
        if (head[i] == '\0') ++zeros[i % 2];
    const std::size_t pairs = head.size() / 2;
    // NULs must fill at least a tenth of the pairs on one side, with at most a twentieth as many
    // on the other. With 1000 pairs and 100 NULs at odd places, 5 at even places still pass and 6
    // do not.
    const auto onlyIn = [&](int at) { return zeros[at] * 10 >= pairs && zeros[1 - at] * 20 <= zeros[at]; };
    // Without this an empty head would pass onlyIn(1), as 0 >= 0 and 0 <= 0, and be called
    // UTF-16LE.
    if (pairs == 0) return {};
    if (onlyIn(1)) return "UTF-16LE";
    if (onlyIn(0)) return "UTF-16BE";
    return {};
}

}  // namespace

std::string Utf16WithoutMarkHint(const std::vector<std::filesystem::path>& files) {
    std::string names;
    std::string_view kind;
    int count = 0;
    for (const auto& file : files) {
        ByteFile in;
        if (!in.OpenForReading(file)) continue;
        std::string head(HeadBytes, '\0');
        // Cut to what was read: the NULs the string was filled with would otherwise count as the
        // file's own.
        head.resize(in.Read(head.data(), head.size()));
        const std::string_view found = Utf16Kind(head);
        if (found.empty()) continue;
        names += (names.empty() ? "" : ", ") + ShownPath(file.filename());
        // Files of both byte orders are called plain "UTF-16", and it stays so, since no later
        // find equals that name.
        kind = count++ == 0 || kind == found ? found : "UTF-16";
    }
    if (names.empty()) return {};
    return " (" + names + (count == 1 ? " looks" : " look") + " like " + std::string(kind) +
           " without a byte-order mark, which is read as a one-byte code page; save " + (count == 1 ? "it" : "them") +
           " with the mark or as UTF-8)";
}

std::string SkipReason(int errorCode) {
    // The codes are errno values mixed with ByteFile's own NotRegularFile, which has to differ
    // from the errno values listed, as equal case labels do not compile.
    switch (errorCode) {
        case ENOENT: return "no such file";
        case EACCES:
        case EPERM: return "permission denied";
        case EISDIR: return "is a folder";
        case ELOOP: return "is a link";
        case ByteFile::NotRegularFile: return "not a regular file";
        default: return ByteFile::Describe(errorCode);
    }
}

bool FolderIsThere(const PackOptions& options, std::string_view consequence, std::ostream& err) {
    if (options.folder.empty()) return true;
    std::error_code error;
    // Follows links, so a link to a folder is accepted.
    const auto status = std::filesystem::status(options.folder, error);
    if (std::filesystem::is_directory(status)) return true;
    // The system's message is kept only when the status could not be told at all; both cases below
    // replace it.
    std::string problem = error.message();
    if (status.type() == std::filesystem::file_type::not_found)
        problem = "no such folder";
    else if (std::filesystem::exists(status))
        problem = "not a folder";
    err << ProgramName << ": error: cannot write into " << ShownPath(options.folder) << ": " << problem << "; "
        << consequence << "\n";
    return false;
}

bool QuestionFilesOf(const PackOptions& options, std::vector<std::filesystem::path>& files, std::ostream& err) {
    for (const auto& input : options.inputs) {
        std::string error;
        if (!input.isList) {
            // Names are appended in command line order, a list's names at the list's own place. On
            // failure files may already hold some of them, so it is of use only after true.
            files.push_back(input.name);
        } else if (!NameList::Read(input.name, files, error)) {
            err << ProgramName << ": error: " << error << "; no pack written\n";
            return false;
        }
    }
    // Reached with no error when each list was readable but held no names.
    if (files.empty()) {
        err << ProgramName << ": error: the lists name no question files; no pack written\n";
        return false;
    }
    return true;
}

}  // namespace korvimo
