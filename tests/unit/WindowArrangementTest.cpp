/*
 * Checks the arithmetic that places tiled windows and rows of icons inside an area. Rectangles are
 * x, y, width, height, measured from the area's top left corner.
 */
#include "app/logic/WindowArrangement.h"

#include <gtest/gtest.h>

using app::Rect;
using app::Tiling;

namespace {

TEST(WindowArrangementTest, TilesShareTheAreaWithoutGaps)
{
    // The last tile takes the remainder: 400 / 3 gives 133, 133 and 134, so the tiles end exactly
    // at the edge.
    const struct {
        int count, width, height;
        Tiling tiling;
        std::vector<Rect> rects;
    } cases[] = {
        {1, 600, 400, Tiling::Horizontal, {{0, 0, 600, 400}}},
        {3, 600, 400, Tiling::Horizontal, {{0, 0, 600, 133}, {0, 133, 600, 133}, {0, 266, 600, 134}}},
        {2, 600, 400, Tiling::Vertical, {{0, 0, 300, 400}, {300, 0, 300, 400}}},
        {3, 100, 50, Tiling::Vertical, {{0, 0, 33, 50}, {33, 0, 33, 50}, {66, 0, 34, 50}}},
        {0, 600, 400, Tiling::Vertical, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::tileRects(c.count, c.width, c.height, c.tiling), c.rects) << c.count << " " << c.width;
}

TEST(WindowArrangementTest, IconsLineTheBottomAndWrapUpwards)
{
    // Two icons of 100 fit into 250; the third starts a row above, at 300 - 2 * 20 = 260.
    const std::vector<Rect> expected = {{0, 280, 100, 20}, {100, 280, 100, 20}, {0, 260, 100, 20}};
    EXPECT_EQ(app::iconRects(3, 100, 20, 250, 300), expected);
    // An area narrower than one icon still takes one per row.
    EXPECT_EQ(app::iconRects(2, 100, 20, 50, 300), (std::vector<Rect>{{0, 280, 100, 20}, {0, 260, 100, 20}}));
}

} // namespace
