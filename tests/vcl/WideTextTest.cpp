/*
 * Checks the conversions from Windows-1251 to UTF-16 and from UTF-16 to UTF-8 against values
 * written as escapes.
 */
#include "WideText.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp1251.h"

namespace {

using korvimo::Cp1251;

TEST(WideText, Cp1251BecomesTheSameCharactersInUtf16) {
    struct Case {
        std::string cp1251;
        std::wstring wide;
    };
    // The last letters but one case, U+0451 and U+0401, lie outside the unbroken Unicode run
    // U+0410 to U+044F of the other Russian letters.
    const Case cases[] = {
        {"", L""},
        {"Korvimo", L"Korvimo"},
        {Cp1251(u8"Вопрос 1:").str(), L"\u0412\u043e\u043f\u0440\u043e\u0441 1:"},
        {Cp1251(u8"Тренинг «Korvimo»").str(), L"\u0422\u0440\u0435\u043d\u0438\u043d\u0433 \u00abKorvimo\u00bb"},
        {Cp1251(u8"© 2026 ёЁ").str(), L"\u00a9 2026 \u0451\u0401"},
        {"a\nb", L"a\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp1251);
        EXPECT_EQ(vcl::WideFromCp1251(c.cp1251), c.wide);
    }
}

TEST(WideText, Utf8FromWideKeepsCyrillic) {
    EXPECT_EQ(vcl::Utf8FromWide(L"\u0412\u043e\u043f\u0440\u043e\u0441"),
              "\xd0\x92\xd0\xbe\xd0\xbf\xd1\x80\xd0\xbe\xd1\x81");
    EXPECT_EQ(vcl::Utf8FromWide(L""), "");
}

}  // namespace
