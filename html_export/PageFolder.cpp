#include "PageFolder.h"

#include <system_error>
#include <utility>

#include "TemporaryName.h"

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace korvimo {

namespace {

#ifdef _WIN32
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
// Only a file that no running export holds locked can be locked here.
void RemoveIfStale(int folder, const char* name) {
    const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlinkat(folder, name, 0);
    close(fd);
}

// Only looked up through, never read, so a folder that may be written but
// not listed still takes pages.
#ifdef O_PATH
constexpr int FolderAccess = O_PATH;
#else
constexpr int FolderAccess = O_RDONLY;
#endif
#endif

}  // namespace

PageFolder::PageFolder(std::filesystem::path path) : path_(std::move(path)) {}

PageFolder::~PageFolder() {
#ifdef _WIN32
    if (lock_) CloseHandle(lock_);
#else
    if (lock_ >= 0) close(lock_);
    if (descriptor_ >= 0) close(descriptor_);
#endif
}

#ifdef _WIN32
std::string PageFolder::NameKey(std::string_view name) {
    try {
        std::wstring wide = std::filesystem::path(std::u8string(name.begin(), name.end())).wstring();
        CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
        const std::u8string upper = std::filesystem::path(wide).u8string();
        return std::string(upper.begin(), upper.end());
    } catch (const std::exception&) {
        return std::string(name);  // no UTF-8: no file of the folder's either
    }
}

bool PageFolder::Open() { return true; }

// Another export's lock file is open to no one else until it goes; one
// being deleted refuses access for a moment, as does a folder that takes no
// files for good, so that refusal is only waited on briefly.
void PageFolder::LockForExport() {
    constexpr auto Pause = std::chrono::milliseconds(10);
    constexpr int DeniedAttempts = 100;
    const auto name = (path_.empty() ? std::filesystem::path(".") : path_) / ".Korvimo-lock";
    for (int denied = 0; !lock_ && denied < DeniedAttempts;) {
        HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            lock_ = handle;
            return;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED)
            ++denied;
        else if (error != ERROR_SHARING_VIOLATION)
            return;
        std::this_thread::sleep_for(Pause);
    }
}

void PageFolder::RemoveStaleFiles() const {
    std::error_code error;
    std::filesystem::directory_iterator entries(path_.empty() ? std::filesystem::path(".") : path_, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const auto& candidate = entries->path();
        if (temporary_name::Matches(std::wstring_view(candidate.filename().native()))) RemoveIfStale(candidate);
    }
}
#else
std::string PageFolder::NameKey(std::string_view name) { return std::string(name); }

bool PageFolder::Open() {
    if (descriptor_ >= 0) return true;
    descriptor_ = open(path_.empty() ? "." : path_.c_str(), FolderAccess | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (descriptor_ < 0 || fstat(descriptor_, &info) != 0) {
        error_ = errno;
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = -1;
        return false;
    }
    error_ = 0;
    sticky_ = (info.st_mode & S_ISVTX) != 0;
    owner_ = info.st_uid;
    return true;
}

void PageFolder::LockForExport() {
    if (descriptor_ < 0 || lock_ >= 0) return;
    lock_ = openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ < 0) return;
    // A file system without locks has none to wait for.
    while (flock(lock_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

bool PageFolder::MayReplaceFileOf(uid_t owner) const {
    if (!sticky_) return true;
    const uid_t us = geteuid();
    return owner == us || owner_ == us || us == 0;
}

void PageFolder::RemoveStaleFiles() const {
    if (descriptor_ < 0) return;
    const int listing = openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = fdopendir(listing);
    if (!entries) {
        close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries))
        if (temporary_name::Matches(std::string_view(entry->d_name))) RemoveIfStale(descriptor_, entry->d_name);
    closedir(entries);
}
#endif

}  // namespace korvimo
