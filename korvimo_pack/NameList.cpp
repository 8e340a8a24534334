/*
 * Reads a list of file names, from a file or standard input, in blocks of raw bytes and appends
 * one path for each line that is not empty. Read carries the unfinished end of one block over to
 * the next and passes each whole line through endLine to AddName. It stops at the first error, and
 * the names added before that stay in the caller's vector.
 */
#include "NameList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "ShownPath.h"

namespace korvimo {

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

struct FileCloser {
    // Called by unique_ptr only for a pointer that is not null, so neither a failed open nor
    // standard input leads to fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Standard input is not closed; a list file is. Both are read as bytes: on
// Windows a text-mode stream would end at a Ctrl-Z.
std::FILE* OpenList(const std::filesystem::path& list, std::unique_ptr<std::FILE, FileCloser>& owned) {
    if (list == "-") {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        return stdin;
    }
#ifdef _WIN32
    owned.reset(_wfopen(list.c_str(), L"rb"));
#else
    owned.reset(std::fopen(list.c_str(), "rb"));
#endif
    return owned.get();
}

bool AddName(std::string_view line, std::vector<std::filesystem::path>& names) {
    // Takes off one CR, so "a.txt\r" gives a.txt, and a line of just a CR counts as empty.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return true;
#ifdef _WIN32
    try {
        // Turning UTF-8 into the system's wide characters throws on malformed text, which becomes
        // the false that Read reports.
        names.emplace_back(std::u8string(line.begin(), line.end()));
    } catch (const std::exception&) {
        return false;
    }
#else
    names.emplace_back(std::string(line));
#endif
    return true;
}

}  // namespace

bool NameList::Read(const std::filesystem::path& list, std::vector<std::filesystem::path>& names, std::string& error) {
    const std::string shown = list == "-" ? std::string("standard input") : ShownPath(list);
    std::unique_ptr<std::FILE, FileCloser> owned;
    // Cleared so that an old value is not reported as the reason; where the library sets none, EIO
    // stands in.
    errno = 0;
    std::FILE* file = OpenList(list, owned);
    if (!file) {
        error = "cannot read the list " + shown + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    error.clear();
    std::string line;
    // Ends the line so far; false, with error set, when it cannot be a name.
    const auto endLine = [&] {
        // The length is tested before the name is made, and includes a CR at the end.
        if (line.size() > MaxLineBytes)
            error = "a line of the list " + shown + " is longer than any file name";
        else if (!AddName(line, names))
            error = "a name in the list " + shown + " is not UTF-8";
        line.clear();
        return error.empty();
    };
    const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
    for (;;) {
        const std::size_t got = std::fread(block.get(), 1, BlockSize, file);
        if (got == 0) break;
        std::string_view text(block.get(), got);
        // Tested before any line of the block is taken. A list saved as UTF-16 is caught here when
        // it has Latin letters or line ends.
        if (text.find('\0') != std::string_view::npos) {
            error = "the list " + shown + " holds a NUL byte: it is no list of names";
            return false;
        }
        // Blocks "a.txt\nb.t" and "xt\n" give a.txt, then "b.t" waits in line until the second
        // block completes b.txt.
        for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1)) {
            line.append(text.substr(0, lf));
            if (!endLine()) return false;
        }
        line.append(text);
        // Tested after each block, so input without line ends is given up with at most 128 KiB
        // held: up to 64 KiB carried over and one block more.
        if (line.size() > MaxLineBytes) return endLine();
    }
    if (std::ferror(file)) {
        error = "cannot read the list " + shown + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    // Adds a last line that has no line end; after a final LF the line is empty and is skipped. An
    // empty list therefore succeeds with no names.
    return endLine();
}

}  // namespace korvimo
