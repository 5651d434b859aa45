/*
 * Computes window rectangles by integer division: strips for tiling, and icon rows counted up from
 * the bottom edge.
 */
#include "app/logic/WindowArrangement.h"

#include <algorithm>

namespace app {

std::vector<Rect> tileRects(int count, int width, int height, Tiling tiling)
{
    std::vector<Rect> rects;
    if (count <= 0)
        return rects;
    const int extent = tiling == Tiling::Horizontal ? height : width;
    const int share = extent / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * share;
        // Three windows over 100 pixels get 33 each, except the last, which starts at 66 and takes
        // 34.
        const int size = i == count - 1 ? extent - start : share;
        if (tiling == Tiling::Horizontal)
            rects.push_back({0, start, width, size});
        else
            rects.push_back({start, 0, size, height});
    }
    return rects;
}

std::vector<Rect> iconRects(int count, int iconWidth, int iconHeight, int width, int height)
{
    std::vector<Rect> rects;
    // At least one per row, or the division below would be by zero in an area narrower than an
    // icon.
    const int perRow = std::max(1, iconWidth > 0 ? width / iconWidth : 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        rects.push_back({column * iconWidth, height - (row + 1) * iconHeight, iconWidth, iconHeight});
    }
    return rects;
}

} // namespace app
