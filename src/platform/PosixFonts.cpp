#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

// Type 1 fonts are left out of the list. The one that matters here is "Courier", the editor's
// face, which fontconfig gives to Nimbus Mono PS; the URW fonts come as Type 1 and OpenType files
// of the same design, and opening the Type 1 file and hinting its glyphs costs several times what
// the OpenType file does (the Type 1 program is decrypted and parsed whole before its first
// glyph). GTK programs have drawn no Type 1 font since Pango 1.44, so the desktop's other programs
// already show the OpenType copies.
constexpr const char* LeaveOutType1 = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="fontformat"><string>Type 1</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

} // namespace

void loadFontConfiguration()
{
    // The configuration is process-wide: Qt's font list, made later, takes the one read here.
    FcConfig* config = FcInitLoadConfig();
    if (config != nullptr &&
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(LeaveOutType1), FcFalse) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) {
        FcConfigDestroy(config); // the current configuration keeps its own reference
        return;
    }
    if (config != nullptr)
        FcConfigDestroy(config);
    FcInit();
}

} // namespace platform
