#include "EncodingDetector.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "CodePages.h"
#include "QuestionMarkers.h"

namespace korvimo {

// Not constexpr, and never defined: a call stops the build, naming the fault.
void MarkerCharacterMissingFromTheCodePage();

namespace {

constexpr char CarriageReturn = '\r';
constexpr char CtrlZ = '\x1A';

// A Windows-1251 marker in another single-byte code page, built from the
// code page's table so the two can never disagree.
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

constexpr auto Koi8RQuestion = InCodePage(QuestionMarker, code_pages::Koi8RUpperHalf);
constexpr auto Koi8RAnswer = InCodePage(AnswerMarker, code_pages::Koi8RUpperHalf);
constexpr auto Cp866Question = InCodePage(QuestionMarker, code_pages::Cp866UpperHalf);
constexpr auto Cp866Answer = InCodePage(AnswerMarker, code_pages::Cp866UpperHalf);
constexpr std::u8string_view Utf8Question = u8"Вопрос ";
constexpr std::u8string_view Utf8Answer = u8"Ответ:";

struct Marker {
    std::string_view bytes;
    TextEncoding encoding;
};

std::string_view View(std::u8string_view text) { return {reinterpret_cast<const char*>(text.data()), text.size()}; }

// Windows-1251 first: in the files read today its marker comes at once, and
// the others are then only looked for in front of it.
const std::array<Marker, 8>& Markers() {
    static const std::array<Marker, 8> markers = {{
        {QuestionMarker.view(), TextEncoding::Windows1251},
        {AnswerMarker.view(), TextEncoding::Windows1251},
        {View(Utf8Question), TextEncoding::Utf8},
        {View(Utf8Answer), TextEncoding::Utf8},
        {{Koi8RQuestion.data(), QuestionMarker.size}, TextEncoding::Koi8R},
        {{Koi8RAnswer.data(), AnswerMarker.size}, TextEncoding::Koi8R},
        {{Cp866Question.data(), QuestionMarker.size}, TextEncoding::Cp866},
        {{Cp866Answer.data(), AnswerMarker.size}, TextEncoding::Cp866},
    }};
    return markers;
}

constexpr std::size_t LongestMarker = Utf8Question.size();

struct ByteOrderMark {
    std::string_view bytes;
    TextEncoding encoding;
};

constexpr ByteOrderMark ByteOrderMarks[] = {
    {"\xEF\xBB\xBF", TextEncoding::Utf8},
    {"\xFF\xFE", TextEncoding::Utf16Le},
    {"\xFE\xFF", TextEncoding::Utf16Be},
};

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
    DetectedEncoding detected;
    // Room in front of each block for the end of the last one, so a marker
    // split between two reads is still seen.
    std::array<char, LongestMarker - 1 + BlockSize> buffer;
    std::size_t kept = 0;
    bool first = true;
    while (true) {
        char* block = buffer.data() + kept;
        std::size_t got = source.Read(block, BlockSize);
        if (first) {
            first = false;
            const std::string_view start(block, got);
            for (const auto& mark : ByteOrderMarks) {
                if (start.starts_with(mark.bytes)) {
                    detected = {mark.encoding, mark.bytes.size()};
                    break;
                }
            }
            if (detected.byteOrderMarkSize > 0) break;
        }
        char* ctrlZ = std::find(block, block + got, CtrlZ);
        const bool atEnd = got == 0 || ctrlZ != block + got;
        got = std::remove(block, ctrlZ, CarriageReturn) - block;
        const std::string_view text(buffer.data(), kept + got);
        if (const Marker* marker = EarliestMarker(text)) {
            detected.encoding = marker->encoding;
            break;
        }
        if (atEnd) break;
        kept = std::min(text.size(), LongestMarker - 1);
        std::copy(text.end() - kept, text.end(), buffer.data());
    }
    return detected;
}

}  // namespace korvimo
