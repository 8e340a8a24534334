#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>

#include "CodePages.h"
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

TEST(CodePages, UpperHalvesMatchIconv) {
    struct Case {
        const char* encoding;
        char32_t (*codePoint)(unsigned char);
    };
    const Case cases[] = {
        {"KOI8-R", [](unsigned char b) { return code_pages::Koi8RUpperHalf[b - 0x80]; }},
        {"CP866", [](unsigned char b) { return code_pages::Cp866UpperHalf[b - 0x80]; }},
        {"WINDOWS-1251", [](unsigned char b) { return Cp1251CodePoint(b); }},
    };
    for (const auto& c : cases) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            SCOPED_TRACE(std::string(c.encoding) + " byte " + std::to_string(b));
            const auto byte = static_cast<unsigned char>(b);
            // 0 in a table is a byte that is no character.
            EXPECT_EQ(IconvCodePoint(c.encoding, byte).value_or(0), c.codePoint(byte));
        }
    }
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
