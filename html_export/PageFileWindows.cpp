#include "PageFile.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TemporaryName.h"

namespace korvimo {

namespace {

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
        // Kept as itself, so that the user reads what Windows says of it
        // rather than a vague "Input/output error".
        default: return error <= 0xFFFF ? PageFile::WindowsErrors - static_cast<int>(error) : EIO;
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

}  // namespace

// The handle does not share deletion, so the cleaner cannot remove the file
// while it is being written.
int PageFile::Begin() {
    if (placement_ == Placement::NewFileOnly) {
        if (GetFileAttributesW(Page().c_str()) != INVALID_FILE_ATTRIBUTES) return EEXIST;
    } else if (const int error = WhyNotReplaceable(Page())) {
        return error;
    }
    return temporary_name::CreateUnderFreshName(temporary_, [&](const std::string& name) {
        HANDLE handle = CreateFileW((folder_.Path() / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return ErrnoFromWindows(GetLastError());
        handle_ = handle;
        return 0;
    });
}

int PageFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data(), size, &written, nullptr)) return ErrnoFromWindows(GetLastError());
        bytes.remove_prefix(written);
    }
    return 0;
}

// A piece at a time, never the whole file in memory.
int PageFile::CopyAll(ByteFile& source, bool& sourceFailed) {
    std::vector<char> buffer(1 << 20);
    while (const std::size_t got = source.Read(buffer.data(), buffer.size()))
        if (const int error = WriteAll(std::string_view(buffer.data(), got))) return error;
    sourceFailed = source.ErrorCode() != 0;
    return source.ErrorCode();
}

// Closed first: a page still open could not be replaced by the next export.
int PageFile::CloseFile() {
    const bool closed = CloseHandle(handle_);
    handle_ = nullptr;
    return closed ? 0 : ErrnoFromWindows(GetLastError());
}

int PageFile::Rename() {
    const auto temporary = folder_.Path() / temporary_;
    // Without MOVEFILE_REPLACE_EXISTING the move fails where anything stands.
    const bool moved = placement_ == Placement::ReplaceWhole
                           ? MoveIntoPlace(temporary, Page())
                           : MoveFileExW(temporary.c_str(), Page().c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) return ErrnoFromWindows(GetLastError());
    temporary_.clear();
    return 0;
}

std::string PageFile::SystemWords(int errorCode) {
    if (errorCode > WindowsErrors) return ByteFile::Describe(errorCode);
    const auto error = static_cast<DWORD>(WindowsErrors - errorCode);
    wchar_t* words = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring text(words ? words : L"", length);
    LocalFree(words);
    // One clause of a sentence: no line end or full stop of its own.
    while (!text.empty() &&
           (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    if (text.empty()) return "Windows error " + std::to_string(error);
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

bool PageFile::IsOpen() const { return handle_ != nullptr; }

void PageFile::Discard() {
    if (handle_) CloseHandle(handle_);
    handle_ = nullptr;
    if (!temporary_.empty()) DeleteFileW((folder_.Path() / temporary_).c_str());
    temporary_.clear();
}

}  // namespace korvimo
