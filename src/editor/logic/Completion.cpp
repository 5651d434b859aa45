/*
 * Builds the word list for completion and finds the labels in a text. completionWords filters,
 * merges and sorts keywords and names; completionList joins its result into one string.
 */
#include "editor/logic/Completion.h"

#include <algorithm>
#include <unordered_set>

namespace editor {

namespace {

// Changes only the letters a to z, so the result does not depend on the locale.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string upperCase(std::string_view word)
{
    std::string result(word);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

bool wordStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool wordChar(char c)
{
    return wordStart(c) || (c >= '0' && c <= '9');
}

} // namespace

std::vector<std::string> completionWords(const KeywordGroups& keywords, const std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> entries; // capital form, word
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& word, bool keyword) {
        // A word holding the separator would fall apart into two entries in the joined list.
        if (word.empty() || word.find_first_of(" \t") != std::string::npos ||
            word.find(CompletionSeparator) != std::string::npos)
            return;
        std::string key = upperCase(word);
        // The first word with a given capital form wins, so the keywords must be added before the
        // names: with the keyword HSerin present, a name hserin is dropped and HSERIN is listed.
        if (seen.insert(key).second)
            entries.emplace_back(key, keyword ? key : word);
    };
    for (const auto& group : keywords)
        for (const std::string& word : group)
            add(word, true);
    for (const std::string& name : names)
        add(name, false);
    // The control compares capital forms byte by byte while it searches the list.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> words;
    words.reserve(entries.size());
    for (auto& entry : entries)
        words.push_back(std::move(entry.second));
    return words;
}

std::string completionList(const KeywordGroups& keywords, const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& word : completionWords(keywords, names)) {
        if (!list.empty())
            list += CompletionSeparator;
        list += word;
    }
    return list;
}

std::vector<std::string> labelDefinitions(std::string_view text)
{
    std::vector<std::string> labels;
    // The views point into text, which outlives this set. Letter case counts here, so Loop and
    // loop are both returned.
    std::unordered_set<std::string_view> seen;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Without a further line break find gives npos, and min then ends the last line at the end
        // of the text.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        if (wordStart(text[pos])) {
            std::size_t i = pos + 1;
            while (i < end && wordChar(text[i]))
                ++i;
            // The colon must follow the name directly: "main: x = 1" gives main, while "main :"
            // gives nothing.
            if (i < end && text[i] == ':') {
                const std::string_view name = text.substr(pos, i - pos);
                if (seen.insert(name).second)
                    labels.emplace_back(name);
            }
        }
        // Steps over the line break, so an empty line also moves the search on by one.
        pos = end + 1;
    }
    return labels;
}

} // namespace editor
