/*
 * Builds the digit rows by rotating text, then scrolls them by rotating the array.
 */
#include "about/logic/BinScroll.h"

#include <algorithm>

namespace about {

BinScrollTexts binScrollDesign()
{
    BinScrollTexts rows;
    rows[0] = "1001001001111100000";
    rows[1] = "1001001001111110011";
    rows[2] = "1001001010000000011";
    rows[3] = "1001001010000010011";
    return rows;
}

std::string rotateLeft(const std::string& text, std::size_t count)
{
    const std::size_t n = std::min(count, text.size());
    return text.substr(n) + text.substr(0, n);
}

void loadBinScroll(BinScrollTexts& rows)
{
    // Rows 1 to 3 are rotated in place first, and later rows build on that: row 5 is seed 1
    // rotated by 1, then by 5.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = rotateLeft(rows[i % 4], i);
}

void tickBinScroll(BinScrollTexts& rows)
{
    std::rotate(rows.begin(), rows.begin() + 1, rows.end());
}

} // namespace about
