// Small pieces cut from real archive packs (Windows-1251, as published; some
// with CR LF), each next to the JSON the game page must get for it.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "ArchiveReader.h"
#include "CodePointDecoder.h"
#include "PackJson.h"
#include "Utf8Encoder.h"

namespace korvimo {
namespace {

std::string ReadWhole(const std::string& name) {
    std::ifstream in(std::string(KORVIMO_ARCHIVE_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

class ArchiveFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(ArchiveFixture, ReadsAsItsJsonSays) {
    const std::string name = GetParam();
    const std::string json = PackJson(ReadArchivePack(ReadWhole(name + ".txt"), name + ".txt"));
    EXPECT_EQ(json + "\n", ReadWhole(name + ".json"));
}

// A fake "Вопрос " at a comment's line start and indented; tours with their
// own dates and numbers; a picture before an indented paragraph; handouts and
// numbered sources; a pack with no headings at all; a handout that quotes a
// question's labels and an indented line of dialogue that starts with one; a
// blitz and a duplet whose items are paragraphs of their own, as the game
// plays them one by one; a "Своя игра" pack by its kind; a warm-up tour with
// "Вопрос 0"; a "Незачет" written inside the answer, after a note to the reader.
INSTANTIATE_TEST_SUITE_P(Packs, ArchiveFixture,
                         ::testing::Values("fake-question", "tours", "picture", "handout", "no-headings",
                                           "quoted-labels", "blitz", "duplet", "theme", "warm-up", "inline-rejected"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

// Windows-1251 text in another encoding, through the decoders' own tables
// turned round, so the test needs no converter of its own.
std::string Encoded(std::string_view cp1251, TextEncoding encoding) {
    const CodePointDecoder from(TextEncoding::Windows1251);
    const CodePointDecoder to(encoding);
    std::string out;
    for (const char c : cp1251) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t cp = 0;
        from.Decode(&byte, &byte + 1, true, cp);
        switch (encoding) {
            case TextEncoding::Utf8: AppendUtf8(out, cp); break;
            case TextEncoding::Utf16Le:
            case TextEncoding::Utf16Be: {
                const std::array<char, 2> unit = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8)};
                out += encoding == TextEncoding::Utf16Le ? unit[0] : unit[1];
                out += encoding == TextEncoding::Utf16Le ? unit[1] : unit[0];
                break;
            }
            default:
                for (int b = 0; b < 256; ++b) {
                    const auto candidate = static_cast<unsigned char>(b);
                    char32_t back = 0;
                    to.Decode(&candidate, &candidate + 1, true, back);
                    if (back == cp) {
                        out += static_cast<char>(b);
                        break;
                    }
                }
        }
    }
    return out;
}

struct EncodedCase {
    TextEncoding encoding;
    std::string_view byteOrderMark{};
};

class ArchiveEncoding : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(ArchiveEncoding, ReadsTheSamePackAsInWindows1251) {
    const std::string cp1251 = ReadWhole("picture.txt");
    ArchivePack expected = ReadArchivePack(cp1251, "picture.txt");
    expected.encoding = GetParam().encoding;
    const ArchivePack got =
        ReadArchivePack(std::string(GetParam().byteOrderMark) + Encoded(cp1251, GetParam().encoding), "picture.txt");
    EXPECT_EQ(PackJson(got), PackJson(expected));
}

INSTANTIATE_TEST_SUITE_P(Encodings, ArchiveEncoding,
                         ::testing::Values(EncodedCase{.encoding = TextEncoding::Utf8},
                                           EncodedCase{.encoding = TextEncoding::Koi8R},
                                           EncodedCase{.encoding = TextEncoding::Cp866},
                                           EncodedCase{.encoding = TextEncoding::Utf8, .byteOrderMark = "\xEF\xBB\xBF"},
                                           EncodedCase{.encoding = TextEncoding::Utf16Le, .byteOrderMark = "\xFF\xFE"},
                                           EncodedCase{.encoding = TextEncoding::Utf16Be, .byteOrderMark = "\xFE\xFF"}),
                         [](const auto& param) {
                             std::string name(EncodingName(param.param.encoding));
                             std::erase_if(name, [](char c) { return c == '-'; });
                             return name + (param.param.byteOrderMark.empty() ? "" : "WithMark");
                         });

}  // namespace
}  // namespace korvimo
