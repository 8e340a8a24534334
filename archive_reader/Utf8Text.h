#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "TextEncoding.h"

namespace korvimo {

// A single-byte code page's text as UTF-8, a piece at a time, CRs dropped.
class SingleByteDecoder {
public:
    static bool Handles(TextEncoding encoding);
    explicit SingleByteDecoder(TextEncoding encoding);

    // One decoder per code page, made when first asked for; encoding is one
    // the decoder handles.
    static const SingleByteDecoder& Of(TextEncoding encoding);

    // Appends the piece's characters to out.
    void Append(std::string_view bytes, std::string& out) const;

private:
    // Each entry holds a byte's character as UTF-8 in its low three bytes
    // and their count in the top one, so a byte costs one load and a few
    // stores with no branch; a CR counts no bytes.
    std::array<std::uint32_t, 256> entries_{};
};

// A file's text as UTF-8, read the way the trainer reads a file: CRs are
// dropped and the first Ctrl-Z ends it. Bytes that are not valid in the
// encoding become U+FFFD. skip is the byte-order mark's size.
std::string Utf8Text(std::string_view bytes, TextEncoding encoding, std::size_t skip);

// Bytes meant as UTF-8 made sure to be: those that are not become U+FFFD.
std::string ValidUtf8(std::string_view bytes);

}  // namespace korvimo
