#include "app/logic/WindowPlacement.h"

#include "settings/Store.h"

#include <cmath>
#include <limits>

namespace app {
namespace {

std::optional<int> asInt(const std::string& text)
{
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
    if (*top < 0 && *state != 2)
        return defaults;
    Placement p;
    p.height = asInt(stored.height);
    p.left = asInt(stored.left);
    p.top = top;
    p.width = asInt(stored.width);
    if (*state >= 0 && *state <= 2)
        p.windowState = *state;
    return p;
}

int twipsToPixels(int twips, double dpi)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(int pixels, double dpi)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

} // namespace app
