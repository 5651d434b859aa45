#pragma once
// The colour-coding lexer: a pure function over bytes, one line at a time. A line needs nothing of
// the lines before it (comments and strings end with their line), so any range can be styled alone.

#include "components/logic/Language.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace components {

struct TokenRun {
    int tokenClass;
    std::size_t length; // bytes

    bool operator==(const TokenRun&) const = default;
};

// The word sets of a LanguageDefinition, ready for fast lookups.
class Lexer {
public:
    Lexer();
    explicit Lexer(const LanguageDefinition& language);

    // Splits `text` into runs covering every byte in order; neighbouring runs differ in class.
    // `text` may hold several lines; a line end ("\r", "\n" or "\r\n") ends comments and strings.
    std::vector<TokenRun> lex(std::string_view text) const;
    // The same, appending to `out`.
    void lex(std::string_view text, std::vector<TokenRun>& out) const;

    // The class a whole word gets: the first keyword group that holds it, else Symbol.
    int classifyWord(std::string_view word) const;

private:
    struct Phrase {
        std::string upper; // the whole entry in capitals, blanks included
        int group;
    };
    int classOfUpper(const std::string& upperWord) const;
    std::size_t lexToken(std::string_view text, std::size_t pos, int& tokenClass) const;
    std::size_t matchComment(std::string_view text, std::size_t pos) const;

    std::string m_comment1;
    std::string m_comment2;
    char m_quote = '\0';
    std::unordered_map<std::string, int> m_words;                // capitals -> first group
    std::array<int, 256> m_charWords{};                          // one-character keywords: group+1
    std::unordered_map<std::string, std::vector<Phrase>> m_phrases; // first word -> longer entries
};

} // namespace components
