#include "Cp1251Source.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "Cp1251.h"
#include "EncodingDetector.h"

namespace korvimo {

Cp1251Source::Cp1251Source(ByteFile& file)
    : file_(file), encoding_(TextEncoding::Windows1251), decoder_(encoding_) {
    const DetectedEncoding detected = EncodingDetector::Detect(file_);
    encoding_ = detected.encoding;
    byteOrderMarkSize_ = detected.byteOrderMarkSize;
    decoder_ = CodePointDecoder(encoding_);
    if (encoding_ == TextEncoding::Windows1251) {
        total_ = file_.Size().value_or(0);
        failed_ = !Restart();
        return;
    }
    raw_ = std::make_unique_for_overwrite<unsigned char[]>(RawBlockSize);
    failed_ = !Restart();
    // What a converted file gives is only known by converting it. A text
    // of more than one block may be long, and the set stores a long text
    // best when it knows its size beforehand, so such files are converted
    // once to count.
    if (!failed_ && file_.Size().value_or(0) > RawBlockSize) {
        const auto counted = std::make_unique_for_overwrite<char[]>(RawBlockSize);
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
    if (!file_.Rewind()) return false;
    char skipped[4];
    return file_.Read(skipped, byteOrderMarkSize_) == byteOrderMarkSize_;
}

std::size_t Cp1251Source::Read(char* buffer, std::size_t size) {
    if (failed_) return 0;
    const std::size_t got = encoding_ == TextEncoding::Windows1251 ? file_.Read(buffer, size) : Convert(buffer, size);
    given_ += got;
    return got;
}

std::uintmax_t Cp1251Source::BytesLeft() const {
    return total_ > given_ ? total_ - given_ : 0;
}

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

// Keeps the start of a character cut off by the end of the last read, so it
// decodes as if it had come whole.
void Cp1251Source::Refill() {
    const std::size_t kept = rawEnd_ - rawPos_;
    std::memmove(raw_.get(), raw_.get() + rawPos_, kept);
    rawPos_ = 0;
    const std::size_t got = file_.Read(reinterpret_cast<char*>(raw_.get()) + kept, RawBlockSize - kept);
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
