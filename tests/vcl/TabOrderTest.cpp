/*
 * Controls are placed one after another by ID and tab order, and the resulting list of IDs is
 * checked with the ID that the last placed control follows. That ID is what a caller needs to put
 * a window in its place, and there is none for the first.
 */
#include "TabOrder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(TabOrder, OrdersByTabOrderThenByPlacingAndMovesAControlPlacedAgain) {
    struct Placing {
        int id;
        int tabOrder;
    };
    const struct {
        const char* what;
        std::vector<Placing> placings;
        std::vector<int> ids;
        std::optional<int> lastFollows;
    } cases[] = {
        {"one", {{1, 0}}, {1}, std::nullopt},
        {"placed out of order", {{1, 3}, {2, 0}, {3, 4}, {4, 1}, {5, 2}}, {2, 4, 5, 1, 3}, 4},
        {"equal tab orders keep the order of placing", {{1, 1}, {2, 1}, {3, 0}, {4, 1}}, {3, 1, 2, 4}, 2},
        {"placed again: it moves, and is there once", {{1, 0}, {2, 1}, {3, 2}, {1, 5}}, {2, 3, 1}, 3},
        {"made anew in its own place", {{1, 0}, {2, 1}, {3, 2}, {2, 1}}, {1, 2, 3}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vcl::TabOrder order;
        std::optional<int> follows;
        // Only the last answer is kept. In the second case 5 goes in with tab order 2, between 4
        // with 1 and 1 with 3, so it follows 4.
        for (const auto& p : c.placings) follows = order.Place(p.id, p.tabOrder);
        EXPECT_EQ(order.Ids(), c.ids);
        EXPECT_EQ(follows, c.lastFollows);
    }
}

}  // namespace
