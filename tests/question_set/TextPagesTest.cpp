/*
 * Plays lists of steps on a TextPages and, side by side, on plain strings, and compares every text
 * after each step. A step acts on the text written last or begins the next one, so earlier texts
 * are only read from then on, and any change to them shows up as a difference. The table aims at
 * page borders, reserved room and dropped texts; a seeded random run then mixes the steps.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TextPages.h"

namespace korvimo {
namespace {

// What a load does to its texts, step by step: the text written last grows,
// has room reserved or is dropped and begun again, or the next text begins.
enum class Step { Append, Reserve, Drop, Next };

struct Case {
    const char* name;
    std::vector<std::pair<Step, std::size_t>> steps;  // with the bytes to append or reserve
};

// Every text reads back as a plain string built by the same steps, however
// its pages were moved, shared and given back.
void ExpectSameAsStrings(const Case& c) {
    SCOPED_TRACE(c.name);
    TextPages pages;
    std::vector<TextPages::Text> texts(1);
    std::vector<std::string> expected(1);
    // Each appended piece is filled with the letter after the previous piece's, so bytes taken
    // from a neighbouring piece or put in the wrong order do not match.
    char next = 'a';
    const auto check = [&] {
        for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(pages.View(texts[i]), expected[i]) << "text " << i;
    };
    for (const auto& [step, bytes] : c.steps) {
        switch (step) {
            case Step::Append: {
                const std::string piece(bytes, next);
                next = next == 'z' ? 'a' : static_cast<char>(next + 1);
                pages.Append(texts.back(), piece);
                expected.back() += piece;
                break;
            }
            case Step::Reserve:
                pages.Reserve(texts.back(), bytes);
                ASSERT_GE(pages.RoomSize(texts.back()), bytes);
                break;
            case Step::Drop:
                pages.Drop(texts.back());
                expected.back().clear();
                break;
            case Step::Next:
                texts.emplace_back();
                expected.emplace_back();
                break;
        }
        check();
    }
    // The texts must also outlast the return of room they never filled, so all are compared once
    // more.
    pages.GiveBackUnusedRoom();
    check();
}

// Each text is made by two appends, 9 bytes and then size: with 200 and 2000 that is 200 * 2009 =
// 401,800 bytes, a little over six times the test's Page. The closing Next leaves one empty text
// at the end.
std::vector<std::pair<Step, std::size_t>> ManyShortTexts(int count, std::size_t size) {
    std::vector<std::pair<Step, std::size_t>> steps;
    for (int i = 0; i < count; ++i) {
        steps.emplace_back(Step::Append, 9);
        steps.emplace_back(Step::Append, size);
        steps.emplace_back(Step::Next, 0);
    }
    return steps;
}

TEST(TextPagesTest, TextsReadBackAsWritten) {
    constexpr std::size_t Page = std::size_t{1} << 16;
    // The sizes are set around Page, 65,536 bytes: in the second case the 100 bytes of the first
    // text and the 65,486 that follow make 65,586, just 50 too many for one Page.
    const Case cases[] = {
        {"many short texts over several pages", ManyShortTexts(200, 2000)},
        {"a text that outgrows its page piece by piece",
         {{Step::Append, 100},
          {Step::Next, 0},
          {Step::Append, Page - 50},
          {Step::Append, Page},
          {Step::Append, 3 * Page},
          {Step::Next, 0},
          {Step::Append, 10}}},
        {"a reserved long text, then short texts in its room",
         {{Step::Append, 30},
          {Step::Next, 0},
          {Step::Append, 7},
          {Step::Reserve, 4 * Page},
          {Step::Append, Page},
          {Step::Next, 0},
          {Step::Append, 20},
          {Step::Next, 0},
          {Step::Append, 2 * Page},
          {Step::Append, 2 * Page}}},
        {"a reserved empty text", {{Step::Reserve, 3 * Page}, {Step::Append, 5}, {Step::Next, 0}, {Step::Append, 5}}},
        {"the last text dropped and begun again",
         {{Step::Append, 40},
          {Step::Next, 0},
          {Step::Append, 40'000},
          {Step::Drop, 0},
          {Step::Append, 12},
          {Step::Next, 0},
          {Step::Append, 8}}},
        {"a long text alone in its page dropped",
         {{Step::Append, 40},
          {Step::Next, 0},
          {Step::Append, 5 * Page},
          {Step::Drop, 0},
          {Step::Append, 3},
          {Step::Next, 0},
          {Step::Append, Page}}},
        {"empty texts between others",
         {{Step::Next, 0}, {Step::Append, 1}, {Step::Next, 0}, {Step::Next, 0}, {Step::Drop, 0}, {Step::Append, 2}}},
    };
    for (const auto& c : cases) ExpectSameAsStrings(c);

    // The fixed seed gives the same steps on every run with one standard library; another may draw
    // differently from the same generator.
    std::mt19937 random(7);
    Case mixed{.name = "a random mix of steps", .steps = {}};
    for (int i = 0; i < 400; ++i) {
        const auto step = static_cast<Step>(std::uniform_int_distribution<int>(0, 3)(random));
        // Drop and Next ignore the size drawn for them. The largest, 66,536, lets a single append
        // exceed Page.
        mixed.steps.emplace_back(step, std::uniform_int_distribution<std::size_t>(0, Page + 1000)(random));
    }
    ExpectSameAsStrings(mixed);
}

}  // namespace
}  // namespace korvimo
