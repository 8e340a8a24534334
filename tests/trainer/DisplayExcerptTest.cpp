/*
 * ExcerptForDisplay is given texts built around two limits, 256 KB for the whole and 4 KB for one
 * line, and must return the right leading part with a matching notice. ShortLines makes text whose
 * lines are never too long, so the total size alone decides there, while runs of x make the
 * overlong lines. Notice builds the expected sentence from the two KB figures.
 */
#include "DisplayExcerpt.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp1251.h"

namespace korvimo {
namespace {

// Lines of 63 letters and an LF, as many as fill the given size, cut to it.
std::string ShortLines(std::size_t size) {
    std::string text;
    while (text.size() < size) text += std::string(63, 'a') + '\n';
    // The loop adds whole lines of 64 bytes and may overshoot, so the last line is cut to hit the
    // size exactly: 256 K + 1 ends in a single letter.
    text.resize(size);
    return text;
}

std::string Notice(int shownKb, int totalKb) {
    return Cp1251(u8"Показана только часть текста (").str() + std::to_string(shownKb) + Cp1251(u8" КБ из ").str() +
           std::to_string(totalKb) +
           Cp1251(u8" КБ): он слишком длинный для окна. Полный текст есть в HTML-пакете.").str();
}

TEST(DisplayExcerptTest, CutsAtTheTextLimitOrWhereALineGetsTooLong) {
    constexpr std::size_t K = 1024;
    struct Case {
        const char* what;
        std::string text;
        std::size_t shown;
        int shownKb, totalKb;  // 0, 0: shown whole
    };
    // The total is rounded up to full KB: 4 K + 4 bytes count as 5. In "a long line after short
    // ones" the long line starts at 1 K and is cut after 4 K of its own, so 5 K are shown.
    const Case cases[] = {
        {"empty", "", 0, 0, 0},
        {"a few lines", Cp1251(u8"Ответ: да.\nАвтор: Пётр").str(), 22, 0, 0},
        {"exactly the text limit", ShortLines(256 * K), 256 * K, 0, 0},
        {"one byte over the text limit", ShortLines(256 * K + 1), 256 * K, 256, 257},
        {"three megabytes", ShortLines(3 * K * K), 256 * K, 256, 3072},
        {"one line of exactly the line limit", std::string(4 * K, 'x'), 4 * K, 0, 0},
        {"one line a byte longer, in a short text", std::string(4 * K + 1, 'x'), 4 * K + 1, 0, 0},
        {"one line of the longest text shown whole", std::string(4 * K + 3, 'x'), 4 * K + 3, 0, 0},
        {"a long second line in a short text", "a\n" + std::string(4 * K + 1, 'x'), 4 * K + 3, 0, 0},
        {"one line a byte longer than that", std::string(4 * K + 4, 'x'), 4 * K, 4, 5},
        {"a long line after short ones", ShortLines(K) + std::string(10 * K, 'x'), 5 * K, 5, 11},
        {"a long last line with its LF", std::string(4 * K + 4, 'x') + "\n", 4 * K, 4, 5},
        {"a long line across the text limit", ShortLines(255 * K) + std::string(8 * K, 'x'), 256 * K, 256, 263},
        {"a long line only past the text limit", ShortLines(300 * K) + std::string(8 * K, 'x'), 256 * K, 256, 308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayExcerpt excerpt = ExcerptForDisplay(c.text);
        // This compares addresses, not characters: the excerpt points into the caller's text,
        // which must outlive it.
        EXPECT_EQ(excerpt.shown.data(), c.text.data()) << "the shown part is the start of the text";
        EXPECT_EQ(excerpt.shown.size(), c.shown);
        EXPECT_EQ(excerpt.notice, c.shownKb == 0 ? std::string() : Notice(c.shownKb, c.totalKb));
    }
}

}  // namespace
}  // namespace korvimo
