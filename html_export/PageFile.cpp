#include "PageFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvimo {

namespace {

// ".Korvimo-" and 16 hexadecimal digits, then ".tmp": hidden on POSIX, and
// never one of the page names, which the next export would otherwise take
// for a left-over file.
constexpr std::string_view TemporaryPrefix = ".Korvimo-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t TemporaryDigits = 16;
constexpr int CreateAttempts = 16;

std::filesystem::path TemporaryName() {
    thread_local std::mt19937_64 random{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string name(TemporaryPrefix);
    std::uint64_t bits = random();
    for (std::size_t i = 0; i < TemporaryDigits; ++i, bits >>= 4) name += Digits[bits & 0xF];
    name += TemporarySuffix;
    return name;
}

// Compared on the native characters, so a name that has no narrow form on
// Windows is simply not ours.
bool IsTemporaryName(const std::filesystem::path& name) {
    const auto& text = name.native();
    const std::size_t size = TemporaryPrefix.size() + TemporaryDigits + TemporarySuffix.size();
    if (text.size() != size) return false;
    const auto matches = [&](std::size_t at, std::string_view part) {
        for (std::size_t i = 0; i < part.size(); ++i)
            if (text[at + i] != static_cast<unsigned char>(part[i])) return false;
        return true;
    };
    for (std::size_t i = TemporaryPrefix.size(); i < TemporaryPrefix.size() + TemporaryDigits; ++i) {
        const auto c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return matches(0, TemporaryPrefix) && matches(size - TemporarySuffix.size(), TemporarySuffix);
}

#ifdef _WIN32
int ErrnoFromWindows(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH: return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        default: return EIO;
    }
}

// Attributes of the name itself: a link at it is not followed.
int WhyNotReplaceable(const std::filesystem::path& page) {
    const DWORD attributes = GetFileAttributesW(page.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
    return 0;
}

// The handle does not share deletion, so the cleaner below cannot remove the
// file while it is being written.
int CreateTemporary(const std::filesystem::path& name, std::FILE*& file, int&) {
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ErrnoFromWindows(GetLastError());
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        DeleteFileW(name.c_str());
        return EMFILE;
    }
    file = _fdopen(fd, "wb");
    if (!file) {
        _close(fd);
        DeleteFileW(name.c_str());
        return EMFILE;
    }
    return 0;
}

// A page that someone has open cannot be replaced: another export that is
// moving its own page onto the same name (Wine opens the name to check it),
// a browser, a virus scanner. They let go soon; a read-only page was
// refused before, so the move is tried again for a while.
constexpr int MoveAttempts = 100;
constexpr auto MoveRetryPause = std::chrono::milliseconds(10);

bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& page) {
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(temporary.c_str(), page.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == MoveAttempts) {
            SetLastError(error);
            return false;
        }
        std::this_thread::sleep_for(MoveRetryPause);
    }
}

// Closed first: a page still open could not be replaced by the next export.
int PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& page, std::FILE*& file, int&) {
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    int error = closed ? 0 : (errno ? errno : EIO);
    if (!error && !MoveIntoPlace(temporary, page)) error = ErrnoFromWindows(GetLastError());
    if (error) DeleteFileW(temporary.c_str());
    return error;
}

void RemoveTemporary(const std::filesystem::path& temporary, int&) { DeleteFileW(temporary.c_str()); }

// An exclusive open fails while anyone has the file open, and deleting on
// close removes it without following a link. Between its close and its
// move a finished file is not held, so only one last written a while ago
// is taken for a dead export's.
constexpr ULONGLONG StaleAfter = 60ull * 10'000'000;  // a minute, in the file times' 100 ns

void RemoveIfStale(const std::filesystem::path& candidate) {
    HANDLE handle = CreateFileW(candidate.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    FILETIME written{};
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](FILETIME time) { return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart; };
    if (GetFileTime(handle, nullptr, nullptr, &written) && ticks(now) - ticks(written) > StaleAfter) {
        FILE_DISPOSITION_INFO disposition{TRUE};
        SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(handle);
}
#else
uid_t EffectiveUser() {
    static const uid_t user = geteuid();
    return user;
}

int WhyNotReplaceable(const std::filesystem::path& page) {
    // lstat: a link at the name is replaced by the page, whatever it points to.
    struct stat info {};
    if (lstat(page.c_str(), &info) != 0) return 0;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    // rename() would replace a read-only page; writing it never could. Our
    // own page that we may write needs no asking.
    if (S_ISREG(info.st_mode) && !(info.st_uid == EffectiveUser() && (info.st_mode & S_IWUSR)) &&
        access(page.c_str(), W_OK) != 0 && errno == EACCES)
        return EACCES;
    return 0;
}

// The file is locked as soon as it exists. A cleaner that came between the
// creation and the lock has removed it, which the link count shows; then a
// new name is tried. Where the file system has no locks the file stays
// unlocked, and no cleaner can lock it either, so none removes it.
int CreateTemporary(const std::filesystem::path& name, std::FILE*& file, int& lock) {
    const int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    struct stat info {};
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &info) == 0 && info.st_nlink == 0) {
        close(fd);
        return EEXIST;
    }
    // Writing goes through a second descriptor of the same open file, so
    // closing it reports a failed write while the lock stays with the first.
    const int writer = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    file = writer < 0 ? nullptr : fdopen(writer, "wb");
    if (!file) {
        const int error = errno ? errno : EMFILE;
        if (writer >= 0) close(writer);
        unlink(name.c_str());
        close(fd);
        return error;
    }
    lock = fd;
    return 0;
}

int PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& page, std::FILE*& file,
               int& lock) {
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    int error = closed ? 0 : (errno ? errno : EIO);
    if (!error && std::rename(temporary.c_str(), page.c_str()) != 0) error = errno;
    if (error) unlink(temporary.c_str());
    close(lock);
    lock = -1;
    return error;
}

void RemoveTemporary(const std::filesystem::path& temporary, int& lock) {
    unlink(temporary.c_str());
    if (lock >= 0) close(lock);
    lock = -1;
}

void RemoveIfStale(const std::filesystem::path& candidate) {
    const int fd = open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
        unlink(candidate.c_str());
    close(fd);
}
#endif

}  // namespace

PageFile::PageFile(std::filesystem::path page) : page_(std::move(page)) {}

PageFile::~PageFile() { Discard(); }

bool PageFile::Open() {
    Discard();
    if (const int error = WhyNotReplaceable(page_)) return Fail(error);
    int error = EEXIST;
    for (int attempt = 0; attempt < CreateAttempts && error == EEXIST; ++attempt) {
        temporary_ = page_.parent_path() / TemporaryName();
        error = CreateTemporary(temporary_, file_, lock_);
    }
    if (error) {
        temporary_.clear();
        return Fail(error);
    }
    // A buffer of our own spares the stream asking the system how large a
    // buffer the file would like, a call per page.
    std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_);
    return true;
}

bool PageFile::Write(std::string_view bytes) {
    if (!file_) return Fail(EBADF);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return Fail(errno ? errno : EIO);
    return true;
}

bool PageFile::Commit() {
    if (!file_) return Fail(EBADF);
    errno = 0;
    if (std::fflush(file_) != 0) {
        const int error = errno ? errno : EIO;
        Discard();
        return Fail(error);
    }
    const int error = PutInPlace(temporary_, page_, file_, lock_);
    temporary_.clear();
    return error ? Fail(error) : true;
}

std::string PageFile::ErrorText() const { return error_ ? std::strerror(error_) : std::string(); }

bool PageFile::Fail(int error) {
    error_ = error;
    return false;
}

void PageFile::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) RemoveTemporary(temporary_, lock_);
    temporary_.clear();
}

void PageFile::RemoveStaleFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? std::filesystem::path(".") : folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const auto& candidate = entries->path();
        if (IsTemporaryName(candidate.filename())) RemoveIfStale(candidate);
    }
}

}  // namespace korvimo
