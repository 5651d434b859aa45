#pragma once
// The About box's column of scrolling digit rows: the texts built from four seeds when the box
// loads, and the step by which every row moves up one place per tick.

#include <array>
#include <cstddef>
#include <string>

namespace about {

inline constexpr std::size_t BinScrollRows = 18;
using BinScrollTexts = std::array<std::string, BinScrollRows>;

// The design texts: the four seeds in rows 0 to 3, the rest empty.
BinScrollTexts binScrollDesign();

// The text from its character `count` + 1 on, followed by its first `count` characters; a count
// past the end leaves the text as it is.
std::string rotateLeft(const std::string& text, std::size_t count);

// Loading: row i takes row (i modulo 4)'s current text rotated left by i characters, in order of i.
void loadBinScroll(BinScrollTexts& rows);

// One tick: row k takes row k + 1's text and the last row takes the first row's.
void tickBinScroll(BinScrollTexts& rows);

} // namespace about
