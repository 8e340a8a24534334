#include "PageFile.h"

#include <cerrno>

#include "TemporaryName.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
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

constexpr int CreateAttempts = 16;
constexpr std::intptr_t NoFile = -1;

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

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

std::filesystem::path InFolder(const PageFolder& folder, const std::string& name) { return folder.Path() / name; }

// Attributes of the name itself: a link at it is not followed.
int WhyNotReplaceable(const PageFolder& folder, const std::string& name) {
    const DWORD attributes = GetFileAttributesW(InFolder(folder, name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
    return 0;
}

// The handle does not share deletion, so the cleaner cannot remove the file
// while it is being written.
int CreateTemporary(const PageFolder& folder, const std::string& name, std::intptr_t& file, int&) {
    HANDLE handle = CreateFileW(InFolder(folder, name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ErrnoFromWindows(GetLastError());
    file = reinterpret_cast<std::intptr_t>(handle);
    return 0;
}

int WriteAll(std::intptr_t file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(AsHandle(file), bytes.data(), size, &written, nullptr)) return ErrnoFromWindows(GetLastError());
        bytes.remove_prefix(written);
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
int PutInPlace(const PageFolder& folder, const std::string& temporary, const std::string& name, std::intptr_t& file,
               int&) {
    const bool closed = CloseHandle(AsHandle(file));
    file = NoFile;
    int error = closed ? 0 : ErrnoFromWindows(GetLastError());
    const auto temporaryPath = InFolder(folder, temporary);
    if (!error && !MoveIntoPlace(temporaryPath, InFolder(folder, name))) error = ErrnoFromWindows(GetLastError());
    if (error) DeleteFileW(temporaryPath.c_str());
    return error;
}

void CloseFile(std::intptr_t file) { CloseHandle(AsHandle(file)); }

void RemoveTemporary(const PageFolder& folder, const std::string& temporary, int&) {
    DeleteFileW(InFolder(folder, temporary).c_str());
}
#else
uid_t EffectiveUser() {
    static const uid_t user = geteuid();
    return user;
}

// What stands at the page's name now, a link not followed; st_mode is 0
// where nothing does.
struct stat PageNow(const PageFolder& folder, const std::string& name) {
    struct stat info {};
    if (fstatat(folder.Descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) info.st_mode = 0;
    return info;
}

int WhyNotReplaceable(const PageFolder& folder, const std::string& name, const struct stat& page) {
    if (S_ISDIR(page.st_mode)) return EISDIR;
    // rename() would replace a read-only page; writing it never could. Our
    // own page that we may write needs no asking.
    if (S_ISREG(page.st_mode) && !(page.st_uid == EffectiveUser() && (page.st_mode & S_IWUSR)) &&
        faccessat(folder.Descriptor(), name.c_str(), W_OK, 0) != 0 && errno == EACCES)
        return EACCES;
    return 0;
}

// The new page gets the old one's permission bits, and its owner and group
// as far as we may give them: only root gives a file away, and a user gives
// it only a group of their own. An owner we may not set fails nothing.
int KeepOwnerAndMode(int fd, const struct stat& created, const struct stat& page) {
    if ((created.st_uid != page.st_uid || created.st_gid != page.st_gid) &&
        fchown(fd, page.st_uid, page.st_gid) != 0 && created.st_gid != page.st_gid &&
        fchown(fd, static_cast<uid_t>(-1), page.st_gid) != 0) {
        // Neither was ours to give: the new page stays ours.
    }
    constexpr mode_t PermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
    const mode_t mode = page.st_mode & PermissionBits;
    if ((created.st_mode & PermissionBits) != mode && fchmod(fd, mode) != 0) return errno;
    return 0;
}

// The file is locked as soon as it exists. A cleaner that came between the
// creation and the lock has removed it, which the link count shows; then a
// new name is tried. Where the file system has no locks the file stays
// unlocked, and no cleaner can lock it either, so none removes it.
int CreateTemporary(const PageFolder& folder, const std::string& name, const struct stat& page, std::intptr_t& file,
                    int& lock) {
    const int fd = openat(folder.Descriptor(), name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const bool locked = flock(fd, LOCK_EX) == 0;
    struct stat created {};
    int error = fstat(fd, &created) == 0 ? 0 : errno;
    if (!error && locked && created.st_nlink == 0) {
        close(fd);
        return EEXIST;
    }
    if (!error && S_ISREG(page.st_mode)) error = KeepOwnerAndMode(fd, created, page);
    // Writing goes through a second descriptor of the same open file, so
    // closing it reports a failed write while the lock stays with the first.
    const int writer = error ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (!error && writer < 0) error = errno;
    if (error) {
        unlinkat(folder.Descriptor(), name.c_str(), 0);
        close(fd);
        return error;
    }
    file = writer;
    lock = fd;
    return 0;
}

// The page itself, written where it stands: opened without following a link
// and without waiting on a FIFO put at its name, only if it is a regular
// file, locked so that two exports writing it in place take turns, and
// emptied.
int OpenInPlace(const PageFolder& folder, const std::string& name, std::intptr_t& file) {
    const int fd = openat(folder.Descriptor(), name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    int error = fstat(fd, &info) == 0 ? 0 : errno;
    if (!error && !S_ISREG(info.st_mode)) error = EACCES;
    if (!error && fcntl(fd, F_SETFL, 0) != 0) error = errno;
    while (!error && flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (!error && ftruncate(fd, 0) != 0) error = errno;
    if (error) {
        close(fd);
        return error;
    }
    file = fd;
    return 0;
}

int WriteAll(std::intptr_t file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(static_cast<int>(file), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int PutInPlace(const PageFolder& folder, const std::string& temporary, const std::string& name, std::intptr_t& file,
               int& lock) {
    int error = close(static_cast<int>(file)) == 0 ? 0 : errno;
    file = NoFile;
    if (temporary.empty()) return error;  // written in place
    if (!error && renameat(folder.Descriptor(), temporary.c_str(), folder.Descriptor(), name.c_str()) != 0)
        error = errno;
    if (error) unlinkat(folder.Descriptor(), temporary.c_str(), 0);
    close(lock);
    lock = -1;
    return error;
}

void CloseFile(std::intptr_t file) { close(static_cast<int>(file)); }

void RemoveTemporary(const PageFolder& folder, const std::string& temporary, int& lock) {
    unlinkat(folder.Descriptor(), temporary.c_str(), 0);
    if (lock >= 0) close(lock);
    lock = -1;
}
#endif

}  // namespace

PageFile::PageFile(const PageFolder& folder, std::string_view name) : folder_(folder), name_(name) {}

PageFile::~PageFile() { Discard(); }

bool PageFile::Open() {
    Discard();
    inPlace_ = false;
#ifdef _WIN32
    if (const int error = WhyNotReplaceable(folder_, name_)) return Fail(error);
    const auto create = [&] { return CreateTemporary(folder_, temporary_, file_, lock_); };
#else
    const struct stat page = PageNow(folder_, name_);
    if (const int error = WhyNotReplaceable(folder_, name_, page)) return Fail(error);
    // A page the folder does not let us replace, but that we may write, is
    // written where it stands: in a sticky folder, another user's page; in a
    // folder we may not write, any page.
    const bool regular = S_ISREG(page.st_mode);
    const auto inPlace = [&] {
        const int error = OpenInPlace(folder_, name_, file_);
        inPlace_ = error == 0;
        return error;
    };
    if (regular && !folder_.MayReplaceFileOf(page.st_uid)) {
        const int error = inPlace();
        return error ? Fail(error) : true;
    }
    const auto create = [&] { return CreateTemporary(folder_, temporary_, page, file_, lock_); };
#endif
    int error = EEXIST;
    for (int attempt = 0; attempt < CreateAttempts && error == EEXIST; ++attempt) {
        temporary_ = temporary_name::Make();
        error = create();
    }
    if (error) temporary_.clear();
#ifndef _WIN32
    // The folder's refusal is what the user hears of, should the page not
    // be writable either.
    if ((error == EACCES || error == EPERM) && regular && inPlace() == 0) error = 0;
#endif
    return error ? Fail(error) : true;
}

bool PageFile::Write(std::string_view bytes) {
    if (file_ == NoFile) return Fail(EBADF);
    if (const int error = WriteAll(file_, bytes)) return Fail(error);
    return true;
}

bool PageFile::Commit() {
    if (file_ == NoFile) return Fail(EBADF);
    const int error = PutInPlace(folder_, temporary_, name_, file_, lock_);
    temporary_.clear();
    return error ? Fail(error) : true;
}

bool PageFile::Fail(int error) {
    error_ = error;
    return false;
}

void PageFile::Discard() {
    if (file_ != NoFile) CloseFile(file_);
    file_ = NoFile;
    if (!temporary_.empty()) RemoveTemporary(folder_, temporary_, lock_);
    temporary_.clear();
}

}  // namespace korvimo
