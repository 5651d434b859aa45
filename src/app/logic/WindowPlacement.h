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

// A window's outer rectangle, in pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The window made to fit `room` (the screen's available area): no wider or taller than it, and,
// when its top-left corner (where its title bar begins) lies outside the room, moved wholly in. A
// window that only hangs over the right or bottom edge stays where it was put.
PixelRect keptWithin(const PixelRect& window, const PixelRect& room);

int twipsToPixels(int twips, double dpi);
int pixelsToTwips(int pixels, double dpi);

// The twips of one restored edge or size and the pixels they became.
struct TwipsReading {
    int twips = 0;
    int pixels = 0;
};
// The twips to store for `pixels`: those read, while the window still has the pixels they gave
// (whole pixels cannot give back every twips value: Top=10 would come back 15 at 96 dpi).
int twipsToStore(int pixels, const std::optional<TwipsReading>& read, double dpi);

// Where Windows parks a minimised window (-32000 pixels), in twips.
inline constexpr int MinimisedPositionTwips = -480000;

} // namespace app
