#pragma once

#include <string_view>

#include "ByteSource.h"

namespace korvimo {

// Bytes in memory read as a source; they are not owned and must outlive it.
class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Read(char* buffer, std::size_t size) override;
    std::optional<std::uintmax_t> Size() const override { return bytes_.size(); }
    bool Rewind() override;

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

}  // namespace korvimo
