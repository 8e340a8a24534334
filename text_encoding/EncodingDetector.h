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
// when the text after it, read in its encoding, holds a marker: "яю" or
// "п»ї" may just as well be the first letters of a Windows-1251 file. Else
// the first marker of the text decides, the mark's bytes counted as text,
// looked for in each single-byte code page (CodePages.h) and UTF-8; a file
// with none is Windows-1251. The text is taken as the reader takes it: CR bytes do not
// count and the first Ctrl-Z ends it.
class EncodingDetector {
public:
    static constexpr std::size_t BlockSize = 8192;

    // Reads a source not read yet from its start, as far as it needs, and
    // leaves it anywhere: rewind it before reading the text.
    static DetectedEncoding Detect(ByteSource& source);

private:
    static TextEncoding FirstMarkerEncoding(ByteSource& source);
    static bool HoldsMarker(ByteSource& source, TextEncoding encoding);
};

}  // namespace korvimo
