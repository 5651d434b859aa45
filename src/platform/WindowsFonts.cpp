#include "platform/Fonts.h"

namespace platform {

void loadFontConfiguration() {}

} // namespace platform
