#include <gtest/gtest.h>

#include "Cp1251.h"
#include "QuestionMarkers.h"
#include "Utf8ToCp1251.h"

namespace korvimo {
namespace {

TEST(Cp1251, MarkersAreTheWindows1251Bytes) {
    EXPECT_EQ(QuestionMarker.view(), "\xC2\xEE\xEF\xF0\xEE\xF1\x20");
    EXPECT_EQ(AnswerMarker.view(), "\xCE\xF2\xE2\xE5\xF2\x3A");
}

TEST(Cp1251, EncodesLettersAndPunctuation) {
    struct Case {
        std::string_view bytes;
        const char* character;
    };
    constexpr auto text = Cp1251(u8"AЁёАяЯ«»©…№—");
    const Case cases[] = {
        {"A", "A"},    {"\xA8", "Ё"}, {"\xB8", "ё"}, {"\xC0", "А"}, {"\xFF", "я"}, {"\xDF", "Я"},
        {"\xAB", "«"}, {"\xBB", "»"}, {"\xA9", "©"}, {"\x85", "…"}, {"\xB9", "№"}, {"\x97", "—"},
    };
    ASSERT_EQ(text.view().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].character);
        EXPECT_EQ(text.view().substr(i, 1), cases[i].bytes);
    }
}

// The system's words for an error, as the window shows them.
TEST(Cp1251, Utf8TextBecomesWindows1251WithAQuestionMarkForWhatItLacks) {
    struct Case {
        std::string_view utf8;
        std::string cp1251;
    };
    const Case cases[] = {
        {"Access is denied", "Access is denied"},
        {"Отказано в доступе", Cp1251(u8"Отказано в доступе").str()},
        {"Ёлка — «ель»", Cp1251(u8"Ёлка — «ель»").str()},
        {"日本 €", "?? \x88"},  // no such letters; the euro sign has a byte
        {"a\xFF\xC3"
         "b\xE2\x82",
         "a??b?"},              // no UTF-8, a character cut short
        {"\xEF\xBF\xBD", "?"},  // the replacement character has no byte either
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.utf8));
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
    }
}

}  // namespace
}  // namespace korvimo
