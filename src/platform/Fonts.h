#pragma once
// The system's font configuration, read ahead of the toolkit's first look at a font.

namespace platform {

// Reads the font configuration and its caches (fontconfig's), so that the toolkit's first font
// look-up finds them read. Safe on any thread; where the system keeps no such configuration
// (Windows) it does nothing.
void loadFontConfiguration();

} // namespace platform
