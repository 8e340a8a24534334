#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvimo::testing {

// Small inputs mutate fast, but the reader's limits lie far out: 64 KB read
// blocks, 4095-byte chunks, 1023 questions. So one byte of the input says how
// many times the bytes after it are repeated to make a file.
std::string RepeatedFile(const std::uint8_t* data, std::size_t size);

}  // namespace korvimo::testing
