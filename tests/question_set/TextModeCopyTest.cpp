#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextModeCopy.h"

namespace korvimo {
namespace {

// Bytes made by one of these rules, for every length from empty to a few
// groups of the copy's word-at-a-time path. CRs one line length apart move
// through every place a group or a word can hold them.
std::string Make(std::size_t size, char (*byteAt)(std::size_t, std::size_t), std::size_t period) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += byteAt(i, period);
    return bytes;
}

void ExpectCopied(const std::string& in) {
    // Exactly as long as the bytes, so that AddressSanitizer sees any read
    // past them.
    const std::vector<char> exact(in.begin(), in.end());
    std::string expected = in;
    expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());

    std::vector<char> out(in.size() + TextModeCopySlack, '#');
    const std::size_t written = TextModeCopy(exact.data(), exact.size(), out.data());
    ASSERT_EQ(std::string(out.data(), written), expected);
}

TEST(TextModeCopyTest, DropsEveryCarriageReturnAndNothingElse) {
    struct Pattern {
        const char* name;
        char (*byteAt)(std::size_t i, std::size_t period);
    };
    const Pattern patterns[] = {
        {"CR LF lines",
         [](std::size_t i, std::size_t n) { return i % n == n - 2   ? '\r'
                                                   : i % n == n - 1 ? '\n'
                                                                    : 'x'; }},
        {"lone CRs", [](std::size_t i, std::size_t n) { return i % n == 0 ? '\r' : static_cast<char>('a' + i % 26); }},
        {"CR then form feed",
         [](std::size_t i, std::size_t n) { return i % n == 0   ? '\r'
                                                   : i % n == 1 ? '\x0C'
                                                                : 'y'; }},
        {"only CRs", [](std::size_t, std::size_t) { return '\r'; }},
        {"no CR", [](std::size_t i, std::size_t) { return static_cast<char>(i); }},
    };
    for (const auto& pattern : patterns) {
        for (const std::size_t period : {2, 3, 9, 31, 32, 33, 57, 63, 64, 65}) {
            for (std::size_t size = 0; size <= 300; ++size) {
                SCOPED_TRACE(std::string(pattern.name) + " every " + std::to_string(period) + ", " +
                             std::to_string(size) + " bytes");
                ExpectCopied(Make(size, pattern.byteAt, period));
            }
        }
    }
}

// The copy lines its groups up on the first CR; a second one at every
// distance from it lands on every place in a later group.
TEST(TextModeCopyTest, SecondCarriageReturnAtEveryDistance) {
    for (std::size_t distance = 1; distance < 200; ++distance) {
        SCOPED_TRACE(distance);
        std::string in(260, 'x');
        in[5] = '\r';
        in[5 + distance] = '\r';
        ExpectCopied(in);
    }
}

}  // namespace
}  // namespace korvimo
