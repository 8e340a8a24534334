/*
 * Encodes bytes as base64, each three bytes becoming four digits of six bits.
 */
#include "Base64.h"

#include <cstdint>

namespace korvimo {

std::string Base64(std::string_view bytes) {
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes take (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Without unsigned char, a byte from 0x80 up could sign-extend over its neighbours' bits.
    auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) out += Digits[group >> shift & 63];
    }
    const std::size_t left = bytes.size() - i;
    // One byte left gives two digits and "==", so "M" becomes "TQ=="; two give three digits and
    // "=".
    if (left > 0) {
        const std::uint32_t group = byte(i) << 16 | (left == 2 ? byte(i + 1) << 8 : 0);
        out += Digits[group >> 18 & 63];
        out += Digits[group >> 12 & 63];
        out += left == 2 ? Digits[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace korvimo
