/*
 * Turns text in a known encoding into UTF-8 by one of two routes. Utf8Text sends single-byte code
 * pages through SingleByteDecoder's table of ready UTF-8 bytes, and other encodings through
 * Decoded, one character at a time. Both routes drop CRs and stop at Ctrl-Z, while ValidUtf8 uses
 * Decoded with those rules off. The tables are built once and shared.
 */
#include "Utf8Text.h"

#include <algorithm>
#include <vector>

#include "CodePages.h"
#include "CodePointDecoder.h"
#include "Utf8Encoder.h"

namespace korvimo {

namespace {

constexpr char32_t CarriageReturn = U'\r';
constexpr char32_t CtrlZ = U'\x1A';
constexpr int EntryCountShift = 24;

}  // namespace

bool SingleByteDecoder::Handles(TextEncoding encoding) { return SingleByteCodePageOf(encoding) != nullptr; }

const SingleByteDecoder& SingleByteDecoder::Of(TextEncoding encoding) {
    // Built on the first call, in the order of SingleByteCodePages, so a page's position there is
    // also its decoder's. The subtraction below needs an encoding for which Handles is true, since
    // for others the pointer is null.
    static const std::vector<SingleByteDecoder> decoders = [] {
        std::vector<SingleByteDecoder> all;
        for (const SingleByteCodePage& page : SingleByteCodePages) all.emplace_back(page.encoding);
        return all;
    }();
    return decoders[static_cast<std::size_t>(SingleByteCodePageOf(encoding) - SingleByteCodePages)];
}

// The characters come from the decoder once per byte value rather than once
// per byte of a file.
SingleByteDecoder::SingleByteDecoder(TextEncoding encoding) {
    const CodePointDecoder decoder(encoding);
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        char32_t cp = 0;
        decoder.Decode(&byte, &byte + 1, true, cp);
        std::string utf8;
        if (cp != CarriageReturn) AppendUtf8(utf8, cp);
        // In Windows-1251 the byte 0xC0 is U+0410, D0 90 in UTF-8, so its entry is 0x020090D0:
        // count 2, then the bytes with the first one lowest. A CR leaves the entry 0.
        std::uint32_t entry = static_cast<std::uint32_t>(utf8.size()) << EntryCountShift;
        for (std::size_t i = 0; i < utf8.size(); ++i)
            entry |= std::uint32_t{static_cast<unsigned char>(utf8[i])} << (8 * i);
        entries_[b] = entry;
    }
}

void SingleByteDecoder::Append(std::string_view bytes, std::string& out) const {
    const std::size_t start = out.size();
    // Three bytes are written for each input byte whatever its count, so the room must be there
    // even for ASCII. The bytes must not lie in out itself, as resizing may move it.
    out.resize(start + bytes.size() * 3);
    char* to = out.data() + start;
    for (const char c : bytes) {
        const std::uint32_t entry = entries_[static_cast<unsigned char>(c)];
        to[0] = static_cast<char>(entry);
        to[1] = static_cast<char>(entry >> 8);
        to[2] = static_cast<char>(entry >> 16);
        // Moves by the real count, so the next character overwrites the unused bytes; after a CR
        // it does not move at all.
        to += entry >> EntryCountShift;
    }
    // Cuts off the room that was not used.
    out.resize(static_cast<std::size_t>(to - out.data()));
}

namespace {

// Through the decoder a character at a time; in text mode a CR is dropped
// and a Ctrl-Z ends the text.
std::string Decoded(std::string_view bytes, TextEncoding encoding, bool textMode) {
    const CodePointDecoder decoder(encoding);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        char32_t cp = 0;
        // The loop ends only because Decode reports how many bytes it took; it must be at least
        // one.
        p += decoder.Decode(p, end, true, cp);
        if (textMode && cp == CarriageReturn) continue;
        if (textMode && cp == CtrlZ) break;
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace

std::string Utf8Text(std::string_view bytes, TextEncoding encoding, std::size_t skip) {
    // Removing more than the text holds is undefined, so a file shorter than skip becomes empty.
    bytes.remove_prefix(std::min(skip, bytes.size()));
    if (!SingleByteDecoder::Handles(encoding)) return Decoded(bytes, encoding, true);
    std::string out;
    // The table has no entry that ends the text, so it is cut at Ctrl-Z beforehand. With none
    // found, find gives npos and substr keeps everything.
    SingleByteDecoder::Of(encoding).Append(bytes.substr(0, bytes.find(static_cast<char>(CtrlZ))), out);
    return out;
}

// Text mode is off, so CRs and Ctrl-Z stay in the text.
std::string ValidUtf8(std::string_view bytes) { return Decoded(bytes, TextEncoding::Utf8, false); }

}  // namespace korvimo
