#include "editor/logic/GotoLine.h"

#include <algorithm>

namespace editor {

std::optional<int> gotoLineTarget(const std::string& typed, int lineCount)
{
    if (typed.empty() || lineCount < 1)
        return std::nullopt;
    long long wanted = 0;
    for (const char c : typed) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Past the last line is the last line, whatever more digits follow.
        if (wanted <= lineCount)
            wanted = wanted * 10 + (c - '0');
    }
    return static_cast<int>(std::clamp<long long>(wanted, 1, lineCount) - 1);
}

} // namespace editor
