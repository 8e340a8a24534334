#include "ArchiveReader.h"

#include <cstring>

#include "ArchiveParser.h"
#include "EncodingDetector.h"
#include "MemoryByteSource.h"
#include "Utf8Text.h"

namespace korvimo {

namespace {

std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "pack.txt" gives "pack"; a name that is all extension stays whole.
std::string_view WithoutExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// Calls back with each line of text, without its LF.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
    while (!text.empty()) {
        const void* lf = std::memchr(text.data(), '\n', text.size());
        const std::size_t length =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        onLine(text.substr(0, length));
        text.remove_prefix(lf ? length + 1 : length);
    }
}

// A single-byte file is decoded a line at a time into one buffer, which
// costs less than its whole text decoded first; LF is the same byte in
// every such code page.
void ParseText(std::string_view bytes, const DetectedEncoding& detected, ArchiveParser& parser) {
    if (!SingleByteDecoder::Handles(detected.encoding)) {
        const std::string text = Utf8Text(bytes, detected.encoding, detected.byteOrderMarkSize);
        ForEachLine(text, [&](std::string_view line) { parser.Line(line); });
        return;
    }
    const SingleByteDecoder& decoder = SingleByteDecoder::Of(detected.encoding);
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::string line;
    ForEachLine(bytes, [&](std::string_view lineBytes) {
        line.clear();
        decoder.Append(lineBytes, line);
        parser.Line(line);
    });
}

}  // namespace

ArchivePack ReadArchivePack(std::string_view fileBytes, std::string_view fileName) {
    ArchivePack pack;
    pack.file = ValidUtf8(BaseName(fileName));
    MemoryByteSource source(fileBytes);
    const DetectedEncoding detected = EncodingDetector::Detect(source);
    pack.encoding = detected.encoding;
    ArchiveParser parser(pack);
    ParseText(fileBytes, detected, parser);
    parser.Finish();
    if (pack.headings[Heading::Title].empty()) pack.headings[Heading::Title] = std::string(WithoutExtension(pack.file));
    return pack;
}

}  // namespace korvimo
