#pragma once
// Where the main window's arrangement commands put its child windows, in pixels of its client area.

#include <vector>

namespace app {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

enum class Tiling {
    Horizontal, // stacked top to bottom, each the full width
    Vertical,   // side by side, each the full height
};

// `count` windows sharing a client area of `width` x `height` without gaps; the last one takes
// what does not divide evenly.
std::vector<Rect> tileRects(int count, int width, int height, Tiling tiling);

// `count` minimised windows of `iconWidth` x `iconHeight` in rows along the bottom of the client
// area, left to right, a new row above when one is full.
std::vector<Rect> iconRects(int count, int iconWidth, int iconHeight, int width, int height);

} // namespace app
