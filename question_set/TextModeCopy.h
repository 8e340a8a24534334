#pragma once

#include <cstddef>

namespace korvimo {

// Room a TextModeCopy target needs past the bytes it will hold: the copy
// stores whole 8-byte words, and the last may reach beyond the end.
inline constexpr std::size_t TextModeCopySlack = 64;

// Copies size bytes from in to out, leaving out every CR, and returns how
// many were written. The two ranges must not overlap, and out must have
// room for size + TextModeCopySlack bytes.
std::size_t TextModeCopy(const char* in, std::size_t size, char* out);

}  // namespace korvimo
