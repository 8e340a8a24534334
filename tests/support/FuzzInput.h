#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvimo::testing {

// Small inputs mutate fast, but the reader's limits lie far out: 64 KB read
// blocks, 4095-byte chunks, 1023 questions. So one byte of the input says how
// many times the bytes after it are repeated to make a file.
std::string RepeatedFile(const std::uint8_t* data, std::size_t size);

// A file's bytes as the reader takes them in, Windows-1251: as they are, or
// converted from the encoding the file is read in (the conversion has tests
// of its own), so the plain model can read them.
std::string Cp1251Form(std::string_view fileBytes);

}  // namespace korvimo::testing
