#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "ByteSource.h"

namespace korvimo {

// A file opened by path and read as raw bytes. Line-end translation is the
// callers' business, so files read the same on every platform. This is the one place that knows how each platform opens a
// path: wide names on Windows, so Cyrillic file names work whatever the
// system's code page.
class ByteFile : public ByteSource {
public:
    ByteFile() = default;
    ~ByteFile() override;
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    // Not an errno value: the name is there but is no regular file (a FIFO,
    // a device, a socket), which is never read, so that none can make a load
    // wait for a writer or read without end.
    static constexpr int NotRegularFile = -1;

    // Whether a symbolic link at the name itself is read through or refused
    // (ELOOP); links in the folders above it are always followed.
    enum class Links { Follow, Refuse };

    // Opens only a regular file, and without waiting: false for anything
    // else, a directory (EISDIR) included.
    bool OpenForReading(const std::filesystem::path& path, Links links = Links::Follow);

    // Fills up to size bytes; 0 at the end of the file or on a read error.
    std::size_t Read(char* buffer, std::size_t size) override;
    // Back to the first byte, for reading the file again; false if it cannot.
    bool Rewind() override;
    // The open file's size in bytes, if the system can tell.
    std::optional<std::uintmax_t> Size() const override;
    // The open file's descriptor, for copying it by the system's own call
    // before anything is read through the file; -1 when none is open.
    int Descriptor() const { return file_ ? fileno(file_) : -1; }
    void Close();

    // The system's reason for the last failure: its errno value, and the
    // same in the system's own words.
    int ErrorCode() const { return error_; }
    std::string ErrorText() const { return Describe(error_); }
    // The system's words for one of the ErrorCode values.
    static std::string Describe(int errorCode);

private:
    bool Fail(int error);

    std::FILE* file_ = nullptr;
    int error_ = 0;
};

}  // namespace korvimo
