#pragma once

#include <cstddef>

#include "TextEncoding.h"

namespace korvimo {

// Decodes one character at a time from a file's bytes in a given encoding.
// Bytes that are not valid there decode as the replacement character; in
// UTF-8 each maximal subpart of a broken sequence is one replacement, the
// rule Unicode recommends, so a cut-off character costs one replacement and
// the byte after it is read afresh.
class CodePointDecoder {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    explicit CodePointDecoder(TextEncoding encoding);

    // Decodes the character that starts at p (p < end) into cp and returns
    // how many bytes it took. Returns 0 when the bytes before end are only
    // the start of a character and more may follow (atEnd false); at the end
    // of the file an unfinished character is a replacement.
    std::size_t Decode(const unsigned char* p, const unsigned char* end, bool atEnd, char32_t& cp) const;

    // The most bytes one character takes, so a caller knows how much to
    // keep when it refills its buffer.
    static constexpr std::size_t MaxBytes = 4;

private:
    std::size_t DecodeUtf8(const unsigned char* p, const unsigned char* end, bool atEnd, char32_t& cp) const;
    std::size_t DecodeUtf16(const unsigned char* p, const unsigned char* end, bool atEnd, char32_t& cp) const;
    char32_t Unit16(const unsigned char* p) const;

    TextEncoding encoding_;
    // A single-byte code page's upper half (CodePages.h); null for the others.
    const char32_t* upperHalf_;
};

}  // namespace korvimo
