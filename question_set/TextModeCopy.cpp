#include "TextModeCopy.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvimo {

namespace {

constexpr char CarriageReturn = '\r';
constexpr std::size_t WordSize = sizeof(std::uint64_t);
constexpr std::uint64_t EveryByte = 0x0101010101010101u;
constexpr std::uint64_t HighBits = 0x8080808080808080u;
constexpr std::size_t GroupWords = 4;
constexpr std::size_t GroupSize = GroupWords * WordSize;
constexpr std::uint64_t NoCarriageReturn = std::uint64_t{1} << 63;

std::uint64_t LoadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, WordSize);
    return word;
}

void StoreWord(char* p, std::uint64_t word) { std::memcpy(p, &word, WordSize); }

// The high bit of the lowest CR byte of the word is exact; bits above it may
// be false (a 0x0C byte right after a CR), which only sends the word down
// the byte-by-byte path.
std::uint64_t CarriageReturnBits(std::uint64_t word) {
    const std::uint64_t zeroWhereCr = word ^ (EveryByte * static_cast<unsigned char>(CarriageReturn));
    return (zeroWhereCr - EveryByte) & ~zeroWhereCr & HighBits;
}

char* CopyBytes(const char* in, std::size_t size, char* out) {
    for (std::size_t i = 0; i < size; ++i) {
        *out = in[i];
        out += in[i] != CarriageReturn;
    }
    return out;
}

// One word in, seven or eight bytes out, with no branch on where the CR is.
// Words with more than one CR are left to the byte-by-byte copy.
char* CopyWord(const char* in, char* out) {
    const std::uint64_t word = LoadWord(in);
    const std::uint64_t cr = CarriageReturnBits(word);
    if (cr & (cr - 1)) [[unlikely]]
        return CopyBytes(in, WordSize, out);
    // The bytes below the CR stay, the ones above move down by one. Without
    // a CR the mask keeps the whole word.
    const std::uint64_t below = (cr >> 7) - 1;
    const std::uint64_t shifted = word >> 8;
    StoreWord(out, ((word ^ shifted) & below) ^ shifted);
    return out + 7 + (below >> 63);
}

// 32 bytes in, 31 or 32 out, again with no branch on where the CR is: a
// branch per line would be mispredicted about once a line, which costs more
// than the whole group. The group is copied twice, the second time from just
// past its CR to where that CR would have gone; without a CR the second copy
// lands past the end, to be overwritten. Reads up to 2 * GroupSize + 1 bytes
// from in and writes up to 2 * GroupSize to out.
char* CopyGroup(const char* in, char* out) {
    std::uint64_t crs = 0;  // bit 8 * byte + word for each CR
    for (std::size_t w = 0; w < GroupWords; ++w) crs |= CarriageReturnBits(LoadWord(in + w * WordSize)) >> (7 - w);
    if (crs & (crs - 1)) [[unlikely]] {
        for (std::size_t w = 0; w < GroupWords; ++w) out = CopyWord(in + w * WordSize, out);
        return out;
    }
    // The top bit stands for a CR past the end, seen only when there is none
    // in the group; a plain test of crs would compile to a branch.
    const auto bit = static_cast<std::size_t>(std::countr_zero(crs | NoCarriageReturn));
    const std::size_t at = std::min((bit & 7) * WordSize + (bit >> 3), GroupSize);
    std::memcpy(out, in, GroupSize);
    std::memcpy(out + at, in + at + 1, GroupSize);
    return out + GroupSize - (crs != 0);
}

#if defined(__SSE2__)
constexpr std::size_t VectorSize = 16;

__m128i LoadVector(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The group's trick on 16 bytes, the CR found by one compare of them all
// rather than word by word: the reading benchmark's pack reads in about a
// fifth less time so. Reads up to 2 * VectorSize + 1 bytes from in and
// writes up to 2 * VectorSize to out.
char* CopyVector(const char* in, char* out) {
    const __m128i bytes = LoadVector(in);
    const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(CarriageReturn))));
    if (crs & (crs - 1)) [[unlikely]]
        return CopyBytes(in, VectorSize, out);
    const auto at = static_cast<std::size_t>(std::countr_zero(crs | (1u << VectorSize)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), LoadVector(in + at + 1));
    return out + VectorSize - (crs != 0);
}
#endif

}  // namespace

std::size_t TextModeCopy(const char* in, std::size_t size, char* out) {
    // An empty range may come with null pointers, which memchr must not see.
    if (size == 0) return 0;
    char* const start = out;
    // An LF file has no CR at all: one fast search, one copy.
    const char* cr = static_cast<const char*>(std::memchr(in, CarriageReturn, size));
    const std::size_t clean = cr ? static_cast<std::size_t>(cr - in) : size;
    std::memcpy(out, in, clean);
    out += clean;
    in += clean;
    size -= clean;
#if defined(__SSE2__)
    for (; size > 2 * VectorSize; size -= VectorSize, in += VectorSize) out = CopyVector(in, out);
#endif
    // The word tricks below take the bytes of a word in little-endian order.
    if constexpr (std::endian::native == std::endian::little) {
        for (; size > 2 * GroupSize; size -= GroupSize, in += GroupSize) out = CopyGroup(in, out);
        for (; size >= WordSize; size -= WordSize, in += WordSize) out = CopyWord(in, out);
    }
    out = CopyBytes(in, size, out);
    return static_cast<std::size_t>(out - start);
}

}  // namespace korvimo
