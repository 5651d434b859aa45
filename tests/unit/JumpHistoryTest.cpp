/*
 * Checks the back and forward lists behind jumping between places in documents. A jump records the
 * place being left; back and forward take the current place, keep it for the opposite direction
 * and return where to go, or nothing at the end.
 */
#include "app/logic/JumpHistory.h"

#include <gtest/gtest.h>

using app::JumpHistory;
using app::JumpPlace;

namespace {

TEST(JumpHistory, backAndForwardRetraceTheJumpsAcrossDocuments)
{
    JumpHistory history;
    const JumpPlace a{"/p/a.pbp", 3, 7};
    const JumpPlace b{"/p/b.pbp", 10, 0};
    const JumpPlace c{"/p/a.pbp", 20, 0};
    history.jumped(a); // a -> b
    history.jumped(b); // b -> c
    EXPECT_EQ(history.back(c), b);
    EXPECT_EQ(history.back(b), a);
    // The failed step must leave the lists alone: forward from a still leads to b and then c.
    EXPECT_EQ(history.back(a), std::nullopt);
    EXPECT_EQ(history.forward(a), b);
    EXPECT_EQ(history.forward(b), c);
    EXPECT_EQ(history.forward(c), std::nullopt);
}

TEST(JumpHistory, aNewJumpDropsTheForwardPlaces)
{
    JumpHistory history;
    history.jumped({"a", 1, 0});
    EXPECT_TRUE(history.back({"a", 9, 0}).has_value());
    EXPECT_TRUE(history.canGoForward());
    history.jumped({"a", 1, 0});
    EXPECT_FALSE(history.canGoForward());
}

TEST(JumpHistory, keepsTheLastFiftyPlaces)
{
    JumpHistory history;
    for (int line = 0; line < 60; ++line)
        history.jumped({"a", line, 0});
    EXPECT_EQ(history.backCount(), JumpHistory::Depth);
    JumpPlace current{"a", 100, 0};
    int last = -1;
    while (auto to = history.back(current)) {
        last = to->line;
        current = *to;
    }
    EXPECT_EQ(last, 10);
}

TEST(JumpHistory, theSamePlaceTwiceInARowIsKeptOnce)
{
    JumpHistory history;
    history.jumped({"a", 4, 2});
    history.jumped({"a", 4, 2});
    EXPECT_EQ(history.backCount(), 1u);
}

} // namespace
