#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

#include "CodePages.h"
#include "CodePointDecoder.h"
#include "Cp1251.h"

namespace korvimo {
namespace {

// The code point glibc's iconv gives for one byte, none if the byte is no
// character there.
std::optional<char32_t> IconvCodePoint(const char* encoding, unsigned char byte) {
    const iconv_t cd = iconv_open("UTF-32LE", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv knows no " << encoding;
        return std::nullopt;
    }
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || outLeft != 0) return std::nullopt;
    return char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 | char32_t{out[3]} << 24;
}

// Each code page by its own name, which iconv knows it by too.
TEST(CodePages, UpperHalvesMatchIconv) {
    for (const SingleByteCodePage& page : SingleByteCodePages) {
        const std::string name(page.name);
        for (int b = 0x80; b <= 0xFF; ++b) {
            SCOPED_TRACE(name + " byte " + std::to_string(b));
            // 0 in a table is a byte that is no character.
            EXPECT_EQ(IconvCodePoint(name.c_str(), static_cast<unsigned char>(b)).value_or(0),
                      page.upperHalf[b - 0x80]);
        }
    }
}

// What the decoder, the conversion to Windows-1251 and the names give, each
// taken from the table, for every byte of every code page.
TEST(CodePages, TheDecoderAndTheNamesFollowTheTable) {
    for (const SingleByteCodePage& page : SingleByteCodePages) {
        SCOPED_TRACE(std::string(page.name));
        EXPECT_EQ(EncodingName(page.encoding), page.name);
        const CodePointDecoder decoder(page.encoding);
        for (int b = 0; b <= 0xFF; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            char32_t cp = CodePointDecoder::Replacement;
            EXPECT_EQ(decoder.Decode(&byte, &byte + 1, false, cp), 1u);
            EXPECT_EQ(cp, b < 0x80 ? char32_t(b) : page.upperHalf[b - 0x80]) << "byte " << b;
        }
    }
    for (int b = 0; b <= 0xFF; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(Cp1251CodePoint(byte), IconvCodePoint("WINDOWS-1251", byte).value_or(0)) << "byte " << b;
    }
    EXPECT_EQ(SingleByteCodePageOf(TextEncoding::Utf8), nullptr);
    EXPECT_EQ(EncodingName(TextEncoding::Utf16Be), "UTF-16BE");
}

TEST(CodePages, EveryWindows1251CharacterFindsItsByteAgain) {
    for (int b = 0; b <= 0xFF; ++b) {
        const auto cp = IconvCodePoint("WINDOWS-1251", static_cast<unsigned char>(b));
        if (!cp) continue;
        EXPECT_EQ(Cp1251ByteOf(*cp), b) << "U+" << std::hex << static_cast<unsigned>(*cp);
    }
    EXPECT_EQ(Cp1251ByteOf(0x03C0), -1) << "a Greek letter has no byte";
}

}  // namespace
}  // namespace korvimo
