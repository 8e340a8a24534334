#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ByteSource.h"
#include "CodePointDecoder.h"
#include "TextEncoding.h"

namespace korvimo {

// A question file's bytes as Windows-1251, whatever encoding the file is in:
// a Windows-1251 file's bytes exactly as they are, any other converted
// character by character. A character Windows-1251 has no byte for becomes
// its HTML numeric reference, &#N; in decimal, so a page shows it as it was;
// bytes not valid in the file's encoding become &#65533;, the replacement
// character. A byte-order mark is not text and is left out. Line ends and
// Ctrl-Z are passed on as they are: the reader's text-mode rules apply to
// the converted bytes.
class Cp1251Source {
public:
    // Decides the file's encoding and reads it from its start; the bytes
    // are not owned and must outlive this.
    explicit Cp1251Source(ByteSource& bytes);

    TextEncoding Encoding() const { return encoding_; }

    // Fills up to size bytes; 0 at the end of the file or on a read error.
    std::size_t Read(char* buffer, std::size_t size);

    // At most how many more bytes Read can give; 0 if that is not known.
    std::uintmax_t BytesLeft() const;

private:
    static constexpr std::size_t RawBlockSize = 1 << 16;
    // &#1114111; is the longest reference.
    static constexpr std::size_t MaxReference = 10;

    bool Restart();
    std::size_t Convert(char* out, std::size_t size);
    std::size_t ConvertPlainRun(char* out, std::size_t size);
    void Refill();
    void QueueReference(char32_t cp);

    ByteSource& bytes_;
    TextEncoding encoding_;
    std::size_t byteOrderMarkSize_ = 0;
    CodePointDecoder decoder_;
    std::unique_ptr<unsigned char[]> raw_;  // only for a converted file
    // For a file in a single-byte code page, its upper half as Windows-1251
    // bytes; -1 where there is none.
    bool singleByte_ = false;
    std::array<std::int16_t, 128> upperHalf_{};
    std::size_t rawPos_ = 0;
    std::size_t rawEnd_ = 0;
    bool rawAtEnd_ = false;
    std::array<char, MaxReference> reference_{};
    std::string_view pending_;  // the part of reference_ not yet handed on
    bool failed_ = false;
    std::uintmax_t total_ = 0;  // what the whole file gives; 0 if not known
    std::uintmax_t given_ = 0;
};

}  // namespace korvimo
