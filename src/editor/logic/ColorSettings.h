#pragma once
// The colour settings of the editor: which token class each "ViewColors" key colours, and the
// defaults a window shows when nothing is stored.

#include "components/logic/Language.h"

#include <optional>
#include <string>
#include <vector>

namespace editor {

struct ClassColorKey {
    int tokenClass;
    const char* key;
    components::ColorValue defaultColor;
};

// Classes 2, 3, 5, 6, 7 and 10 to 15, in the order they are applied.
const std::vector<ClassColorKey>& classColorKeys();
// The key of a class, or nullptr for a class without a colour setting.
const ClassColorKey* classColorKey(int tokenClass);

inline constexpr const char* BackgroundKey = "svBackGround";
inline constexpr const char* SelBackKey = "ViewSelBackColor";
inline constexpr const char* SelForeKey = "ViewSelForeColor";
inline constexpr components::ColorValue DefaultBackground = components::systemColor(5); // window
inline constexpr components::ColorValue DefaultSelBack = components::systemColor(13);   // highlight
inline constexpr components::ColorValue DefaultSelFore = components::systemColor(14);   // highlight text

// A stored colour text as a colour value; nothing when it is not a 32-bit number.
std::optional<components::ColorValue> parseColor(const std::string& text);

} // namespace editor
