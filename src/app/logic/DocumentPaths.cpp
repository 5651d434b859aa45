/*
 * Compares document paths by a chosen case rule and picks a free number for a new untitled
 * document. The number search folds the captions once, then tries candidates against them and
 * against the caller's optional check until a whole pass finds no clash.
 */
#include "app/logic/DocumentPaths.h"

#include "platform/Platform.h"

#include <algorithm>

namespace app {

namespace {

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return upper(c); });
    return text;
}

} // namespace

PathCase nativePathCase()
{
    return platform::namesIgnoreCase ? PathCase::IgnoreCase : PathCase::Exact;
}

bool samePath(const std::string& a, const std::string& b, PathCase rule)
{
    if (rule == PathCase::Exact)
        return a == b;
    return a.size() == b.size() && upper(a) == upper(b);
}

std::string untitledPath(const std::string& folder, const std::string& separator, int n)
{
    return folder + separator + "Untitled" + std::to_string(n) + ".pbp";
}

int untitledNumber(const std::vector<std::string>& captions, const std::string& folder, const std::string& separator,
                   const std::function<bool(const std::string&)>& blocked)
{
    std::vector<std::string> folded;
    folded.reserve(captions.size());
    for (const std::string& caption : captions)
        folded.push_back(upper(caption));
    int n = 1;
    // A raised n may clash with a caption already passed, so one hit forces another pass. With
    // captions for Untitled2 and then Untitled1, the first pass ends at 2, the second at 3, and
    // the third finds nothing.
    for (bool found = true; found;) {
        found = false;
        for (const std::string& caption : folded) {
            if (caption.find(upper(untitledPath(folder, separator, n))) != std::string::npos) {
                ++n;
                found = true;
            }
        }
        if (!found && blocked && blocked(untitledPath(folder, separator, n))) {
            ++n;
            found = true;
        }
    }
    return n;
}

} // namespace app
