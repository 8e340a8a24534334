#include "ByteFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace korvimo {

ByteFile::~ByteFile() { Close(); }

#ifdef _WIN32
// The C runtime opens without waiting on Windows; a device name such as CON
// or a pipe opens, and is then refused for its type.
// A link (any reparse point) is refused by its own attributes, which
// GetFileAttributesW gives without following it; making links there needs a
// privilege, so the moment between the look and the open is left open.
bool ByteFile::OpenForReading(const std::filesystem::path& path, Links links) {
    Close();
    if (links == Links::Refuse) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return Fail(ELOOP);
    }
    errno = 0;
    file_ = _wfopen(path.c_str(), L"rb");
    if (!file_) {
        const int error = errno ? errno : EIO;
        struct _stat64 info {};
        return Fail(error == EACCES && _wstat64(path.c_str(), &info) == 0 && (info.st_mode & _S_IFDIR) ? EISDIR
                                                                                                       : error);
    }
    struct _stat64 info {};
    if (_fstat64(_fileno(file_), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG) return true;
    std::fclose(file_);
    file_ = nullptr;
    return Fail((info.st_mode & _S_IFMT) == _S_IFDIR ? EISDIR : NotRegularFile);
}
#else
// O_NONBLOCK: a FIFO without a writer would block the open itself. The type
// is then taken from what was opened, not from the name, which may have
// changed in between.
bool ByteFile::OpenForReading(const std::filesystem::path& path, Links links) {
    Close();
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow);
    // A socket cannot be opened at all.
    if (fd < 0) return Fail(errno == ENXIO ? NotRegularFile : errno);
    struct stat info {};
    const int refusal = fstat(fd, &info) != 0   ? errno
                        : S_ISREG(info.st_mode) ? 0
                        : S_ISDIR(info.st_mode) ? EISDIR
                                                : NotRegularFile;
    if (refusal) {
        close(fd);
        return Fail(refusal);
    }
    // A regular file ignores O_NONBLOCK, except one of the kernel's that
    // would wait for data: its read then fails and ends the file.
    file_ = fdopen(fd, "rb");
    if (!file_) {
        const int error = errno;
        close(fd);
        return Fail(error ? error : EMFILE);
    }
    return true;
}
#endif

std::size_t ByteFile::Read(char* buffer, std::size_t size) {
    if (!file_) return 0;
    const std::size_t got = std::fread(buffer, 1, size, file_);
    if (got < size && std::ferror(file_)) error_ = errno ? errno : EIO;
    return got;
}

bool ByteFile::Rewind() {
    if (!file_) return false;
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

std::optional<std::uintmax_t> ByteFile::Size() const {
    if (!file_) return std::nullopt;
#ifdef _WIN32
    // The plain stat's size is 32 bits wide there.
    const long long size = _filelengthi64(_fileno(file_));
    if (size < 0) return std::nullopt;
    return static_cast<std::uintmax_t>(size);
#else
    struct stat info {};
    if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(info.st_size);
#endif
}

void ByteFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool ByteFile::Fail(int error) {
    error_ = error;
    return false;
}

std::string ByteFile::Describe(int errorCode) {
    if (errorCode == NotRegularFile) return "Not a regular file";
    return errorCode ? std::strerror(errorCode) : std::string();
}

}  // namespace korvimo
