#include <gtest/gtest.h>

#include "Cp1251.h"
#include "QuestionMarkers.h"

namespace korvimo {
namespace {

TEST(Cp1251, MarkersAreTheWindows1251Bytes) {
    EXPECT_EQ(QuestionMarker.view(), "\xC2\xEE\xEF\xF0\xEE\xF1\x20");
    EXPECT_EQ(AnswerMarker.view(), "\xCE\xF2\xE2\xE5\xF2\x3A");
}

TEST(Cp1251, EncodesLettersAndPunctuation) {
    struct Case { std::string_view bytes; const char* character; };
    constexpr auto text = Cp1251(u8"AЁёАяЯ«»©…№—");
    const Case cases[] = {
        {"A", "A"}, {"\xA8", "Ё"}, {"\xB8", "ё"}, {"\xC0", "А"}, {"\xFF", "я"}, {"\xDF", "Я"},
        {"\xAB", "«"}, {"\xBB", "»"}, {"\xA9", "©"}, {"\x85", "…"}, {"\xB9", "№"}, {"\x97", "—"},
    };
    ASSERT_EQ(text.view().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].character);
        EXPECT_EQ(text.view().substr(i, 1), cases[i].bytes);
    }
}

}  // namespace
}  // namespace korvimo
