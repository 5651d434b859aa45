#pragma once
// The colour-coding lexer: a pure function over bytes, one line at a time. A line needs nothing of
// the lines before it (comments and strings end with their line), so any range can be styled alone.

#include "components/logic/Language.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
    // The same split written as one token class per byte: `classes` holds text.size() bytes.
    void classify(std::string_view text, char* classes) const;

    // The class a whole word gets: the first keyword group that holds it, else Symbol.
    int classifyWord(std::string_view word) const;

private:
    struct Phrase {
        std::string upper; // the whole entry in capitals, blanks included
        int group;
    };
    // A word of the keyword groups, or the first word of entries that hold blanks, or both.
    struct Entry {
        std::string upper;
        std::uint32_t hash = 0;
        std::uint64_t folded = 0;    // the first eight bytes, case folded
        bool wordOnly = false;       // letters, digits and '_' only: a lexed word can match it
        int group = -1;              // the first group holding the word alone; -1 for none
        std::vector<Phrase> phrases; // longest first
    };
    enum Kind : unsigned char {
        BlankKind,
        StartsComment,
        QuoteKind,
        DigitKind,
        RadixKind,
        WordKind,
        OtherKind,
    };
    void buildKinds();
    template <class Emit> void scan(std::string_view text, Emit&& emit) const;
    std::size_t lexWord(std::string_view text, std::size_t pos, int& tokenClass) const;
    std::size_t matchComment(std::string_view text, std::size_t pos) const;
    Entry& entryFor(const std::string& upper);
    const Entry* find(std::string_view word, std::uint32_t hash) const;
    void rehash(std::size_t slots);

    std::string m_comment1;
    std::string m_comment2;
    unsigned char m_quote = '\0';
    std::array<unsigned char, 256> m_kinds{};               // what each byte starts
    std::array<unsigned char, 256> m_kindsBesideComments{}; // the same where no comment matches
    std::array<int, 256> m_charWords{};                     // one-character keywords: group+1
    std::vector<Entry> m_entries;
    std::vector<std::int32_t> m_slots; // open addressing into m_entries; -1 free
    std::size_t m_longestEntry = 0;    // longer words are never keywords
};

} // namespace components
