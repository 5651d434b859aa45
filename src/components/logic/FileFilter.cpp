/*
 * Rewrites a pipe-separated dialog filter into Qt's form by cutting it at each "|" and reading the
 * pieces in twos, a description and then its patterns.
 */
#include "components/logic/FileFilter.h"

#include <vector>

namespace components {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the last character closes the final piece too: "a|" gives "a" and "",
    // and an empty text gives one empty piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string_view withoutShownPatterns(std::string_view description)
{
    if (description.empty() || description.back() != ')')
        return description;
    // The last " (" is taken, so earlier parentheses in the description stay.
    const auto open = description.rfind(" (");
    return open == std::string_view::npos ? description : description.substr(0, open);
}

} // namespace

std::string qtFileFilter(std::string_view pipeSeparated)
{
    std::vector<std::string_view> parts = split(pipeSeparated, '|');
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    std::string result;
    // A description with no pattern piece after it is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (std::string_view pattern : split(parts[i + 1], ';')) {
            if (pattern.empty())
                continue;
            if (!patterns.empty())
                patterns += ' ';
            patterns += pattern == "*.*" ? std::string_view("*") : pattern;
        }
        if (!result.empty())
            result += ";;";
        result += withoutShownPatterns(parts[i]);
        result += " (" + patterns + ")";
    }
    return result;
}

} // namespace components
