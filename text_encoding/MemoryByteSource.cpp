/*
 * Serves bytes from memory, clipping each read to what remains, so reading at the end gives 0.
 */
#include "MemoryByteSource.h"

namespace korvimo {

std::size_t MemoryByteSource::Read(char* buffer, std::size_t size) {
    const std::size_t got = bytes_.copy(buffer, size, position_);
    position_ += got;
    return got;
}

bool MemoryByteSource::Rewind() {
    position_ = 0;
    return true;
}

}  // namespace korvimo
