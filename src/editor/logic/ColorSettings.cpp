/*
 * Holds the table that ties token classes to their setting keys and default colours, finds a class
 * in it, and turns stored text into a colour value.
 */
#include "editor/logic/ColorSettings.h"

#include "settings/Store.h"

#include <cstdint>

namespace editor {

using components::rgbColor;

const std::vector<ClassColorKey>& classColorKeys()
{
    // Built on the first call and kept until the program ends, so pointers that classColorKey
    // returns into it stay valid.
    static const std::vector<ClassColorKey> keys = {
        {2, "svSymbol", rgbColor(0, 0, 0)},       {3, "svNumber", rgbColor(0, 192, 192)},
        {5, "svSpecial", rgbColor(0, 0, 0)},      {6, "svComment", rgbColor(0, 150, 0)},
        {7, "svString", rgbColor(180, 0, 0)},     {10, "svStatements", rgbColor(0, 0, 180)},
        {11, "svDefines", rgbColor(192, 0, 192)}, {12, "svVarSize", rgbColor(0, 0, 180)},
        {13, "svMath", rgbColor(0, 0, 180)},      {14, "svLogic", rgbColor(0, 0, 180)},
        {15, "svModifer", rgbColor(0, 0, 180)},
    };
    return keys;
}

const ClassColorKey* classColorKey(int tokenClass)
{
    for (const ClassColorKey& k : classColorKeys())
        if (k.tokenClass == tokenClass)
            return &k;
    return nullptr;
}

std::optional<components::ColorValue> parseColor(const std::string& text)
{
    const auto value = settings::toInteger(text);
    // The range is checked before the cast, which could otherwise change the value: 2147483647 is
    // accepted, 2147483648 gives nothing.
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<components::ColorValue>(*value);
}

} // namespace editor
