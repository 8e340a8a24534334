#include "ArchiveReader.h"

#include <cstring>

#include "ArchiveParser.h"
#include "CodePointDecoder.h"
#include "EncodingDetector.h"
#include "MemoryByteSource.h"
#include "Utf8Text.h"

namespace korvimo {

namespace {

// The name as UTF-8 that the page can show: bytes that are no UTF-8 become
// U+FFFD.
std::string ValidUtf8(std::string_view name) {
    const CodePointDecoder decoder(TextEncoding::Utf8);
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = p + name.size();
    while (p < end) {
        char32_t cp = 0;
        p += decoder.Decode(p, end, true, cp);
        AppendUtf8(out, cp);
    }
    return out;
}

std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "pack.txt" gives "pack"; a name that is all extension stays whole.
std::string_view WithoutExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

void ParseLines(std::string_view text, ArchiveParser& parser) {
    while (!text.empty()) {
        const void* lf = std::memchr(text.data(), '\n', text.size());
        const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        parser.Line(text.substr(0, length));
        text.remove_prefix(lf ? length + 1 : length);
    }
    parser.Finish();
}

}  // namespace

ArchivePack ReadArchivePack(std::string_view fileBytes, std::string_view fileName) {
    ArchivePack pack;
    pack.file = ValidUtf8(BaseName(fileName));
    MemoryByteSource source(fileBytes);
    const DetectedEncoding detected = EncodingDetector::Detect(source);
    pack.encoding = detected.encoding;
    const std::string text = Utf8Text(fileBytes, detected.encoding, detected.byteOrderMarkSize);
    ArchiveParser parser(pack);
    ParseLines(text, parser);
    if (pack.headings[Heading::Title].empty()) pack.headings[Heading::Title] = std::string(WithoutExtension(pack.file));
    return pack;
}

}  // namespace korvimo
