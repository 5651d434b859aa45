/*
 * Turns stored texts into a placement, fits a pixel rectangle into the screen's room, and converts
 * between pixels and twips, 1440 to the inch.
 */
#include "app/logic/WindowPlacement.h"

#include "settings/Store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

std::optional<int> asInt(const std::string& text)
{
    // A number outside the range of int counts as unreadable instead of being narrowed.
    const auto value = settings::toInteger(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

Placement restorePlacement(const StoredPlacement& stored)
{
    const auto top = asInt(stored.top);
    const auto state = asInt(stored.windowState);
    Placement defaults{DefaultHeightTwips, 0, 0, DefaultWidthTwips, std::nullopt};
    if (!top || !state)
        return defaults;
    // A maximised window may keep a negative top.
    if (*top < 0 && *state != 2)
        return defaults;
    Placement p;
    p.height = asInt(stored.height);
    p.left = asInt(stored.left);
    p.top = top;
    p.width = asInt(stored.width);
    // Another state is left unset, while the size and position still apply.
    if (*state >= 0 && *state <= 2)
        p.windowState = *state;
    return p;
}

PixelRect keptWithin(const PixelRect& window, const PixelRect& room)
{
    if (room.width <= 0 || room.height <= 0)
        return window;
    PixelRect kept = window;
    kept.width = std::clamp(window.width, 1, room.width);
    kept.height = std::clamp(window.height, 1, room.height);
    const bool cornerInside = window.left >= room.left && window.left < room.left + room.width &&
                              window.top >= room.top && window.top < room.top + room.height;
    if (!cornerInside) {
        // The size was limited to the room first, so the upper bound cannot fall below the lower
        // one, which clamp requires. In a room from 0 to 1920, a window 800 wide at 2000 moves to
        // 1120.
        kept.left = std::clamp(window.left, room.left, room.left + room.width - kept.width);
        kept.top = std::clamp(window.top, room.top, room.top + room.height - kept.height);
    }
    return kept;
}

int twipsToPixels(int twips, double dpi)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(int pixels, double dpi)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

int twipsToStore(int pixels, const std::optional<TwipsReading>& read, double dpi)
{
    return read && read->pixels == pixels ? read->twips : pixelsToTwips(pixels, dpi);
}

} // namespace app
