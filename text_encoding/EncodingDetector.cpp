#include "EncodingDetector.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "CodePages.h"
#include "CodePointDecoder.h"
#include "Cp1251.h"
#include "QuestionMarkers.h"

namespace korvimo {

// Not constexpr, and never defined: a call stops the build, naming the fault.
void MarkerCharacterMissingFromTheCodePage();

namespace {

constexpr char CarriageReturn = '\r';
constexpr char CtrlZ = '\x1A';

// A Windows-1251 marker in a single-byte code page, built from the code
// page's table so the two can never disagree.
template <std::size_t N>
consteval std::array<char, N> InCodePage(const Cp1251Text<N>& marker, const char32_t (&upperHalf)[128]) {
    std::array<char, N> out{};
    for (std::size_t i = 0; i < marker.size; ++i) {
        const char32_t cp = Cp1251CodePoint(static_cast<unsigned char>(marker.bytes[i]));
        if (cp < 0x80) {
            out[i] = static_cast<char>(cp);
            continue;
        }
        int found = -1;
        for (int b = 0; b < 128; ++b)
            if (upperHalf[b] == cp) found = 0x80 + b;
        if (found < 0) MarkerCharacterMissingFromTheCodePage();
        out[i] = static_cast<char>(found);
    }
    return out;
}

constexpr std::size_t CodePageCount = std::size(SingleByteCodePages);

template <std::size_t N>
consteval std::array<std::array<char, N>, CodePageCount> InEveryCodePage(const Cp1251Text<N>& marker) {
    std::array<std::array<char, N>, CodePageCount> out{};
    for (std::size_t page = 0; page < CodePageCount; ++page)
        out[page] = InCodePage(marker, SingleByteCodePages[page].upperHalf);
    return out;
}

constexpr auto QuestionInCodePages = InEveryCodePage(QuestionMarker);
constexpr auto AnswerInCodePages = InEveryCodePage(AnswerMarker);
constexpr std::u8string_view Utf8Question = u8"Вопрос ";
constexpr std::u8string_view Utf8Answer = u8"Ответ:";

struct Marker {
    std::string_view bytes;
    TextEncoding encoding = TextEncoding::Windows1251;
};

std::string_view View(std::u8string_view text) { return {reinterpret_cast<const char*>(text.data()), text.size()}; }

using AllMarkers = std::array<Marker, 2 * CodePageCount + 2>;

// Windows-1251 first, as its table comes first: in the files read today its
// marker comes at once, and the others are then only looked for in front
// of it.
const AllMarkers& Markers() {
    static const AllMarkers markers = [] {
        AllMarkers all;
        std::size_t n = 0;
        for (std::size_t page = 0; page < CodePageCount; ++page) {
            const TextEncoding encoding = SingleByteCodePages[page].encoding;
            all[n++] = {{QuestionInCodePages[page].data(), QuestionMarker.size}, encoding};
            all[n++] = {{AnswerInCodePages[page].data(), AnswerMarker.size}, encoding};
        }
        all[n++] = {View(Utf8Question), TextEncoding::Utf8};
        all[n++] = {View(Utf8Answer), TextEncoding::Utf8};
        return all;
    }();
    return markers;
}

constexpr std::size_t LongestMarker = Utf8Question.size();
constexpr std::size_t LongestCp1251Marker = std::max(QuestionMarker.size, AnswerMarker.size);
constexpr char NoMarkerByte = '&';

struct ByteOrderMark {
    std::string_view bytes;
    TextEncoding encoding;
};

constexpr ByteOrderMark ByteOrderMarks[] = {
    {"\xEF\xBB\xBF", TextEncoding::Utf8},
    {"\xFF\xFE", TextEncoding::Utf16Le},
    {"\xFE\xFF", TextEncoding::Utf16Be},
};
constexpr std::size_t MaxByteOrderMark = 3;

// The encoding of the earliest marker in the text, if it holds one.
const Marker* EarliestMarker(std::string_view text) {
    const Marker* earliest = nullptr;
    std::size_t earliestAt = text.size();
    for (const Marker& marker : Markers()) {
        // Only an occurrence that starts before the earliest so far counts.
        const std::size_t searched = std::min(text.size(), earliestAt + marker.bytes.size() - 1);
        const std::size_t at = text.substr(0, searched).find(marker.bytes);
        if (at != std::string_view::npos && at < earliestAt) {
            earliest = &marker;
            earliestAt = at;
        }
    }
    return earliest;
}

}  // namespace

DetectedEncoding EncodingDetector::Detect(ByteSource& source) {
    char start[MaxByteOrderMark];
    const std::string_view begin(start, source.Read(start, sizeof start));
    for (const ByteOrderMark& mark : ByteOrderMarks) {
        if (!begin.starts_with(mark.bytes)) continue;
        char skipped[MaxByteOrderMark];
        if (source.Rewind() && source.Read(skipped, mark.bytes.size()) == mark.bytes.size() &&
            HoldsMarker(source, mark.encoding))
            return {.encoding = mark.encoding, .byteOrderMarkSize = mark.bytes.size()};
        break;
    }
    // No mark, or one the text does not bear out: its bytes are text then.
    source.Rewind();
    return {.encoding = FirstMarkerEncoding(source), .byteOrderMarkSize = 0};
}

TextEncoding EncodingDetector::FirstMarkerEncoding(ByteSource& source) {
    // Room in front of each block for the end of the last one, so a marker
    // split between two reads is still seen.
    std::array<char, LongestMarker - 1 + BlockSize> buffer;
    std::size_t kept = 0;
    while (true) {
        char* block = buffer.data() + kept;
        std::size_t got = source.Read(block, BlockSize);
        char* ctrlZ = std::find(block, block + got, CtrlZ);
        const bool atEnd = got == 0 || ctrlZ != block + got;
        got = std::remove(block, ctrlZ, CarriageReturn) - block;
        const std::string_view text(buffer.data(), kept + got);
        if (const Marker* marker = EarliestMarker(text)) return marker->encoding;
        if (atEnd) return TextEncoding::Windows1251;
        kept = std::min(text.size(), LongestMarker - 1);
        std::copy(text.end() - kept, text.end(), buffer.data());
    }
}

// The text decoded character by character into Windows-1251 bytes, as the
// conversion gives them, and searched for the two markers. A character with
// no Windows-1251 byte becomes a numeric reference there, which holds no
// marker byte and cuts any marker it stands in; one byte of those does the
// same here.
bool EncodingDetector::HoldsMarker(ByteSource& source, TextEncoding encoding) {
    const CodePointDecoder decoder(encoding);
    std::array<unsigned char, CodePointDecoder::MaxBytes + BlockSize> raw;
    std::array<char, LongestCp1251Marker - 1 + BlockSize> text;
    std::size_t rawKept = 0;
    std::size_t textKept = 0;
    while (true) {
        const std::size_t got = source.Read(reinterpret_cast<char*>(raw.data()) + rawKept, BlockSize);
        const bool atEnd = got == 0;
        const unsigned char* p = raw.data();
        const unsigned char* const end = p + rawKept + got;
        char* out = text.data() + textKept;
        bool ctrlZ = false;
        while (p < end && !ctrlZ) {
            char32_t cp = 0;
            const std::size_t used = decoder.Decode(p, end, atEnd, cp);
            if (used == 0) break;
            p += used;
            ctrlZ = cp == static_cast<unsigned char>(CtrlZ);
            if (ctrlZ || cp == static_cast<unsigned char>(CarriageReturn)) continue;
            const int byte = Cp1251ByteOf(cp);
            *out++ = byte >= 0 ? static_cast<char>(byte) : NoMarkerByte;
        }
        const std::string_view decoded(text.data(), out - text.data());
        if (decoded.find(QuestionMarker.view()) != std::string_view::npos ||
            decoded.find(AnswerMarker.view()) != std::string_view::npos)
            return true;
        if (atEnd || ctrlZ) return false;
        rawKept = static_cast<std::size_t>(end - p);
        std::copy(p, end, raw.data());
        textKept = std::min(decoded.size(), LongestCp1251Marker - 1);
        std::copy(decoded.end() - textKept, decoded.end(), text.data());
    }
}

}  // namespace korvimo
