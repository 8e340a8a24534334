/*
 * Checks how SplitIntoPieces cuts a text: each piece but the last must end in a carriage return,
 * and the pieces joined in order must give the text back.
 */
#include "TextPieces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every paragraph carries its own break, so Paragraphs(3, 4096) has 3 * 4097 = 12291 characters
// and ends in one.
std::wstring Paragraphs(std::size_t count, std::size_t length) {
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i) text += std::wstring(length, L'a') + L'\r';
    return text;
}

TEST(TextPieces, CutOnlyAfterAParagraphAndGiveBackTheWholeText) {
    struct Case {
        const char* what;
        std::wstring text;
        std::size_t pieces;  // 0: several, as many as their layout takes
    };
    const Case cases[] = {
        {"empty", L"", 1},
        {"a short text", L"a\rb", 1},
        {"many short paragraphs", Paragraphs(3000, 70), 0},
        {"one long paragraph without a break", std::wstring(100000, L'a'), 1},
        {"long paragraphs go one by one", Paragraphs(3, 4096), 3},
        {"short ones after a long one", Paragraphs(1, 4096) + Paragraphs(10, 70), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = vcl::SplitIntoPieces(c.text);
        if (c.pieces == 0) {
            EXPECT_GT(pieces.size(), 2u);
        } else {
            EXPECT_EQ(pieces.size(), c.pieces);
        }
        std::wstring joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The last piece is exempt, since a text need not end in a break; this also keeps
            // back() off the single empty piece of the empty text.
            if (i + 1 < pieces.size()) {
                EXPECT_EQ(pieces[i].back(), L'\r') << "piece " << i;
            }
            joined += pieces[i];
        }
        EXPECT_EQ(joined, c.text);
    }
}

}  // namespace
