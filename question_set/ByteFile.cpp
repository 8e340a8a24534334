#include "ByteFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#endif

namespace korvimo {

ByteFile::~ByteFile() {
    if (file_) std::fclose(file_);
}

bool ByteFile::OpenForReading(const std::filesystem::path& path) {
    return Open(path, false);
}

bool ByteFile::OpenForWriting(const std::filesystem::path& path) {
    return Open(path, true);
}

bool ByteFile::Open(const std::filesystem::path& path, bool forWriting) {
    Close();
    errno = 0;
#ifdef _WIN32
    file_ = _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
    file_ = std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
    if (!file_) {
        error_ = errno ? errno : EIO;
        return false;
    }
    // POSIX lets a directory be opened for reading; Windows does not. Treat
    // it the same everywhere: it is not a file.
    struct stat info {};
    if (fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file_);
        file_ = nullptr;
        error_ = EISDIR;
        return false;
    }
    return true;
}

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

bool ByteFile::Write(std::string_view bytes) {
    if (!file_) return false;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error_ = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool ByteFile::Close() {
    if (!file_) return true;
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        error_ = !flushed && flushError ? flushError : (errno ? errno : EIO);
        return false;
    }
    return true;
}

std::string ByteFile::ErrorText() const {
    return error_ ? std::strerror(error_) : std::string();
}

}  // namespace korvimo
