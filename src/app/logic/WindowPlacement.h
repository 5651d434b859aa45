#pragma once
// How the main window's stored placement is restored, and twips <-> pixels.

#include <optional>
#include <string>

namespace app {

inline constexpr int DefaultHeightTwips = 6000;
inline constexpr int DefaultWidthTwips = 9000;

// The stored texts, as read with their defaults.
struct StoredPlacement {
    std::string top = "0";
    std::string left = "0";
    std::string width = "9000";
    std::string height = "6000";
    std::string windowState = "0";
};

// What to apply, in twips; a missing value leaves that property as the window has it.
struct Placement {
    std::optional<int> height;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> windowState; // 0 normal, 1 minimised, 2 maximised
};

// A negative top outside the maximised state (a window closed while minimised on Windows) gives
// the default placement in the normal state; otherwise each stored value is taken on its own.
Placement restorePlacement(const StoredPlacement& stored);

int twipsToPixels(int twips, double dpi);
int pixelsToTwips(int pixels, double dpi);

// Where Windows parks a minimised window (-32000 pixels), in twips.
inline constexpr int MinimisedPositionTwips = -480000;

} // namespace app
