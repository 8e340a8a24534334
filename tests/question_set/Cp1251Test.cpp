/*
 * Holds the compile-time Cp1251() conversion and its inverse Cp1251ToUnicode() to byte values
 * written out by hand, so that a mistake shared by both directions still shows.
 */
#include <gtest/gtest.h>

#include "Cp1251.h"
#include "QuestionFileReader.h"

namespace korvimo {
namespace {

TEST(Cp1251, MarkersAreTheWindows1251Bytes) {
    // The last byte is a blank and part of the marker, so a longer word with the same beginning is
    // no question.
    EXPECT_EQ(QuestionMarker.view(), "\xC2\xEE\xEF\xF0\xEE\xF1\x20");
    EXPECT_EQ(AnswerMarker.view(), "\xCE\xF2\xE2\xE5\xF2\x3A");
}

TEST(Cp1251, EncodesLettersAndPunctuationBothWays) {
    struct Case { std::string_view bytes; char32_t unicode; };
    constexpr auto text = Cp1251(u8"AЁёАяЯ«»©…№—");
    const Case cases[] = {
        {"A", U'A'}, {"\xA8", U'Ё'}, {"\xB8", U'ё'}, {"\xC0", U'А'}, {"\xFF", U'я'}, {"\xDF", U'Я'},
        {"\xAB", U'«'}, {"\xBB", U'»'}, {"\xA9", U'©'}, {"\x85", U'…'}, {"\xB9", U'№'}, {"\x97", U'—'},
    };
    // Twelve characters must give twelve bytes, one each; the loop relies on this when it takes
    // byte i for case i.
    ASSERT_EQ(text.view().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.view().substr(i, 1), cases[i].bytes);
        EXPECT_EQ(Cp1251ToUnicode(static_cast<unsigned char>(cases[i].bytes[0])), cases[i].unicode);
    }
    // 0x98 is the one byte Windows-1251 assigns no character.
    EXPECT_EQ(Cp1251ToUnicode(0x98), U'\uFFFD');
}

}  // namespace
}  // namespace korvimo
