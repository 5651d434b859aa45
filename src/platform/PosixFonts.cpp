#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>

namespace platform {

void loadFontConfiguration()
{
    // The configuration is process-wide: Qt's font list, made later, takes the one read here.
    FcInit();
}

} // namespace platform
