#pragma once
// The colour-coding lexer: a pure function over bytes, one line at a time. A line needs nothing of
// the lines before it (comments and strings end with their line), so any range can be styled alone.

#include "components/logic/Language.h"

#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace components {

struct TokenRun {
    int tokenClass;
    std::size_t length; // bytes
};

// The word sets built from a LanguageDefinition, ready for fast lookups.
class Lexer {
public:
    Lexer() = default;
    explicit Lexer(const LanguageDefinition& language);

    // Splits `text` into runs of token classes covering every byte, in order. `text` may hold
    // several lines; a line end ("\r", "\n" or "\r\n") ends comments and strings.
    std::vector<TokenRun> lex(std::string_view text) const;

    // Appends the runs of `text` to `out` (the allocation-free form for the control).
    void lex(std::string_view text, std::vector<TokenRun>& out) const;

    // The class a whole word gets: the first keyword group that holds it, else Symbol.
    int classifyWord(std::string_view word) const;

private:
    struct Phrase {
        std::string upper; // the whole entry in capitals, blanks included
        int group;
    };
    std::size_t lexLine(std::string_view text, std::size_t pos, std::vector<TokenRun>& out) const;

    std::string m_comment1;
    std::string m_comment2;
    char m_quote = '\0';
    std::vector<std::unordered_set<std::string>> m_words; // per group, in capitals
    std::unordered_set<char> m_symbolWords;               // one-character keywords such as "@"
    std::vector<Phrase> m_phrases;                        // entries that hold a blank
};

} // namespace components
