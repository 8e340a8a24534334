#include "Cp1251Source.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "CodePages.h"
#include "Cp1251.h"
#include "EncodingDetector.h"

namespace korvimo {

Cp1251Source::Cp1251Source(ByteSource& bytes)
    : bytes_(bytes), encoding_(TextEncoding::Windows1251), decoder_(encoding_) {
    const DetectedEncoding detected = EncodingDetector::Detect(bytes_);
    encoding_ = detected.encoding;
    byteOrderMarkSize_ = detected.byteOrderMarkSize;
    decoder_ = CodePointDecoder(encoding_);
    if (encoding_ == TextEncoding::Windows1251) {
        total_ = bytes_.Size().value_or(0);
        failed_ = !Restart();
        return;
    }
    // Left uninitialised, as make_unique_for_overwrite would, which older
    // C++ libraries for WebAssembly do not have.
    raw_.reset(new unsigned char[RawBlockSize]);
    if (const SingleByteCodePage* page = SingleByteCodePageOf(encoding_)) {
        singleByte_ = true;
        for (std::size_t b = 0; b < upperHalf_.size(); ++b)
            upperHalf_[b] = static_cast<std::int16_t>(Cp1251ByteOf(page->upperHalf[b]));
    }
    failed_ = !Restart();
    // What a converted file gives is only known by converting it. A text
    // of more than one block may be long, and the set stores a long text
    // best when it knows its size beforehand, so such files are converted
    // once to count.
    if (!failed_ && bytes_.Size().value_or(0) > RawBlockSize) {
        const std::unique_ptr<char[]> counted(new char[RawBlockSize]);
        std::uintmax_t total = 0;
        while (const std::size_t got = Convert(counted.get(), RawBlockSize)) total += got;
        failed_ = !Restart();
        total_ = total;
    }
}

bool Cp1251Source::Restart() {
    rawPos_ = rawEnd_ = 0;
    rawAtEnd_ = false;
    pending_ = {};
    given_ = 0;
    if (!bytes_.Rewind()) return false;
    char skipped[4];
    return bytes_.Read(skipped, byteOrderMarkSize_) == byteOrderMarkSize_;
}

std::size_t Cp1251Source::Read(char* buffer, std::size_t size) {
    if (failed_) return 0;
    const std::size_t got = encoding_ == TextEncoding::Windows1251 ? bytes_.Read(buffer, size) : Convert(buffer, size);
    given_ += got;
    return got;
}

std::uintmax_t Cp1251Source::BytesLeft() const { return total_ > given_ ? total_ - given_ : 0; }

std::size_t Cp1251Source::Convert(char* out, std::size_t size) {
    std::size_t n = 0;
    while (n < size) {
        if (!pending_.empty()) {
            const std::size_t part = std::min(size - n, pending_.size());
            std::memcpy(out + n, pending_.data(), part);
            pending_.remove_prefix(part);
            n += part;
            continue;
        }
        n += ConvertPlainRun(out + n, size - n);
        if (n == size) break;
        char32_t cp = 0;
        const std::size_t used =
            rawPos_ < rawEnd_ ? decoder_.Decode(raw_.get() + rawPos_, raw_.get() + rawEnd_, rawAtEnd_, cp) : 0;
        if (used == 0) {
            if (rawAtEnd_) break;
            Refill();
            continue;
        }
        rawPos_ += used;
        const int byte = Cp1251ByteOf(cp);
        if (byte >= 0)
            out[n++] = static_cast<char>(byte);
        else
            QueueReference(cp);
    }
    return n;
}

// The characters that need no more than a look at one or two bytes and
// have a Windows-1251 byte, the bulk of a Russian text, without a call per
// character; it stops at anything else, which the decoder then handles.
std::size_t Cp1251Source::ConvertPlainRun(char* out, std::size_t size) {
    const unsigned char* raw = raw_.get();
    std::size_t pos = rawPos_;
    const std::size_t end = rawEnd_;
    std::size_t n = 0;
    if (singleByte_) {
        for (; n < size && pos < end; ++pos) {
            const int byte = raw[pos] < 0x80 ? raw[pos] : upperHalf_[raw[pos] - 0x80];
            if (byte < 0) break;
            out[n++] = static_cast<char>(byte);
        }
    } else if (encoding_ == TextEncoding::Utf8) {
        while (n < size && pos < end) {
            const unsigned char lead = raw[pos];
            if (lead < 0x80) {
                out[n++] = static_cast<char>(lead);
                ++pos;
                continue;
            }
            // Two bytes, C2..DF then a continuation byte: U+0080..U+07FF.
            if (lead < 0xC2 || lead > 0xDF || pos + 1 == end || (raw[pos + 1] & 0xC0) != 0x80) break;
            const int byte = Cp1251ByteOf(char32_t{lead & 0x1Fu} << 6 | (raw[pos + 1] & 0x3Fu));
            if (byte < 0) break;
            out[n++] = static_cast<char>(byte);
            pos += 2;
        }
    }
    rawPos_ = pos;
    return n;
}

// Keeps the start of a character cut off by the end of the last read, so it
// decodes as if it had come whole.
void Cp1251Source::Refill() {
    const std::size_t kept = rawEnd_ - rawPos_;
    std::memmove(raw_.get(), raw_.get() + rawPos_, kept);
    rawPos_ = 0;
    const std::size_t got = bytes_.Read(reinterpret_cast<char*>(raw_.get()) + kept, RawBlockSize - kept);
    rawEnd_ = kept + got;
    rawAtEnd_ = got == 0;
}

void Cp1251Source::QueueReference(char32_t cp) {
    char* p = reference_.data();
    *p++ = '&';
    *p++ = '#';
    p = std::to_chars(p, reference_.data() + reference_.size() - 1, static_cast<std::uint32_t>(cp)).ptr;
    *p++ = ';';
    pending_ = std::string_view(reference_.data(), p - reference_.data());
}

}  // namespace korvimo
