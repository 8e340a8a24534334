#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace korvimo {

// Where a question file's bytes come from: a file on disk, or bytes already
// in memory (a test, a fuzzer, a file the browser handed over). Reading is
// from the start onwards; the encoding detection reads a little and rewinds.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills up to size bytes; 0 at the end or on a read error.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // How many bytes there are from the first, if that can be told.
    virtual std::optional<std::uintmax_t> Size() const = 0;
    // Back to the first byte, for reading again; false if it cannot.
    virtual bool Rewind() = 0;

protected:
    ByteSource() = default;
    ByteSource(const ByteSource&) = default;
    ByteSource& operator=(const ByteSource&) = default;
};

}  // namespace korvimo
