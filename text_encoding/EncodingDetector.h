#pragma once

#include <cstddef>

#include "ByteSource.h"
#include "TextEncoding.h"

namespace korvimo {

struct DetectedEncoding {
    TextEncoding encoding = TextEncoding::Windows1251;
    std::size_t byteOrderMarkSize = 0;  // bytes at the start that are not text
};

// Decides which encoding a question file is in. A byte-order mark decides
// first. Otherwise the first marker of the text decides, looked for in
// Windows-1251, UTF-8, KOI8-R and CP866; a file with none is Windows-1251.
// The text is taken as the reader takes it: CR bytes do not count and the
// first Ctrl-Z ends it (both are the same bytes in all four encodings).
class EncodingDetector {
public:
    static constexpr std::size_t BlockSize = 8192;

    // Reads a source not yet read from its start up to the first marker,
    // and leaves it there.
    static DetectedEncoding Detect(ByteSource& source);
};

}  // namespace korvimo
