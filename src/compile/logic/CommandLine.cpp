/*
 * Splits in one pass from left to right, holding the word so far and two flags, for being inside a
 * word and inside quotes. Marked characters skip all the rules and join the word. The short form
 * passes an empty list of marks.
 */
#include "compile/logic/CommandLine.h"

#include <utility>

namespace build {

std::vector<std::string> splitCommandLine(std::string_view line, const std::vector<bool>& plain)
{
    // Marks may be fewer than the characters; the rest count as unmarked. `is` is false past the
    // end and for marked characters, so a quote in an inserted value never pairs with a backslash
    // from the template.
    const auto isPlain = [&plain](std::size_t i) { return i < plain.size() && plain[i]; };
    const auto is = [&](std::size_t i, char c) { return i < line.size() && line[i] == c && !isPlain(i); };
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (isPlain(i)) {
            inWord = true;
            word += c;
            ++i;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            // The flag decides, not the length of the word, so "" gives an empty word while a run
            // of blanks gives none.
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
            ++i;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            std::size_t run = 0;
            while (is(i, '\\')) {
                ++run;
                ++i;
            }
            // Three backslashes and a quote give one backslash and a literal quote. With two, one
            // backslash is added and i stays on the quote, which the next round treats as
            // grouping.
            if (is(i, '"')) {
                word.append(run / 2, '\\');
                if (run % 2 == 1) {
                    word += '"';
                    ++i;
                }
            } else {
                word.append(run, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && is(i + 1, '"')) {
                word += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        word += c;
        ++i;
    }
    // A quote left open ends with the line, and its text still counts as a word.
    if (inWord)
        words.push_back(word);
    return words;
}

std::vector<std::string> splitCommandLine(std::string_view line)
{
    return splitCommandLine(line, {});
}

} // namespace build
