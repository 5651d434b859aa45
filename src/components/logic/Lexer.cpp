#include "components/logic/Lexer.h"

#include <algorithm>

namespace components {
namespace {

bool isWordStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isWordChar(unsigned char c)
{
    return isWordStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(unsigned char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isLineEnd(unsigned char c)
{
    return c == '\r' || c == '\n';
}

bool isOperator(unsigned char c)
{
    static constexpr std::string_view ops = "=+-*/<>,:()[]{}.&|^";
    return ops.find(static_cast<char>(c)) != std::string_view::npos;
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string toUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = upper(c);
    return out;
}

bool equalsUpper(std::string_view text, std::string_view upperText)
{
    if (text.size() != upperText.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != upperText[i])
            return false;
    return true;
}

void append(std::vector<TokenRun>& out, int tokenClass, std::size_t length)
{
    if (length == 0)
        return;
    if (!out.empty() && out.back().tokenClass == tokenClass)
        out.back().length += length;
    else
        out.push_back({tokenClass, length});
}

} // namespace

Lexer::Lexer()
{
    m_charWords.fill(0);
}

Lexer::Lexer(const LanguageDefinition& language)
    : m_comment1(language.lineComment1), m_comment2(language.lineComment2)
{
    m_charWords.fill(0);
    // A comment start or keyword that holds a line end could only match across lines, and a line
    // is coloured alone: it matches nothing.
    const auto holdsLineEnd = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    if (holdsLineEnd(m_comment1))
        m_comment1.clear();
    if (holdsLineEnd(m_comment2))
        m_comment2.clear();
    if (!language.stringDelimiter.empty())
        m_quote = language.stringDelimiter.front();
    for (int group = 0; group < KeywordGroupCount; ++group) {
        for (const std::string& entry : language.keywords[std::size_t(group)]) {
            if (entry.empty() || holdsLineEnd(entry))
                continue;
            const std::string key = toUpper(entry);
            if (key.size() == 1 && !isWordChar(static_cast<unsigned char>(key[0]))) {
                int& slot = m_charWords[static_cast<unsigned char>(key[0])];
                if (slot == 0)
                    slot = group + 1;
                continue;
            }
            const std::size_t blank = key.find(' ');
            if (blank == std::string::npos) {
                m_words.try_emplace(key, group);
                continue;
            }
            auto& list = m_phrases[key.substr(0, blank)];
            list.push_back({key, group});
            // Longest first, so "A B C" wins over "A B".
            std::stable_sort(list.begin(), list.end(), [](const Phrase& a, const Phrase& b) {
                return a.upper.size() > b.upper.size();
            });
        }
    }
}

int Lexer::classifyWord(std::string_view word) const
{
    return classOfUpper(toUpper(word));
}

int Lexer::classOfUpper(const std::string& upperWord) const
{
    const auto it = m_words.find(upperWord);
    return it == m_words.end() ? Symbol : KeywordGroup0 + it->second;
}

std::vector<TokenRun> Lexer::lex(std::string_view text) const
{
    std::vector<TokenRun> out;
    lex(text, out);
    return out;
}

void Lexer::lex(std::string_view text, std::vector<TokenRun>& out) const
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        int tokenClass = Whitespace;
        const std::size_t length = lexToken(text, pos, tokenClass);
        append(out, tokenClass, length);
        pos += length;
    }
}

std::size_t Lexer::matchComment(std::string_view text, std::size_t pos) const
{
    const std::string_view rest = text.substr(pos);
    if ((!m_comment1.empty() && rest.starts_with(m_comment1)) ||
        (!m_comment2.empty() && rest.starts_with(m_comment2))) {
        std::size_t end = pos;
        while (end < text.size() && !isLineEnd(static_cast<unsigned char>(text[end])))
            ++end;
        return end - pos;
    }
    return 0;
}

std::size_t Lexer::lexToken(std::string_view text, std::size_t pos, int& tokenClass) const
{
    const auto at = [&](std::size_t i) -> unsigned char {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    const unsigned char c = at(pos);
    std::size_t end = pos + 1;

    if (isLineEnd(c) || c == ' ' || c == '\t') {
        while (end < text.size() && (at(end) == ' ' || at(end) == '\t' || isLineEnd(at(end))))
            ++end;
        tokenClass = Whitespace;
        return end - pos;
    }
    if (const std::size_t comment = matchComment(text, pos)) {
        tokenClass = Comment;
        return comment;
    }
    if (m_quote != '\0' && c == static_cast<unsigned char>(m_quote)) {
        while (end < text.size() && !isLineEnd(at(end)) && at(end) != c)
            ++end;
        if (end < text.size() && at(end) == c)
            ++end;
        tokenClass = String;
        return end - pos;
    }
    if (isDigit(c)) {
        while (isDigit(at(end)))
            ++end;
        if (at(end) == '.' && isDigit(at(end + 1))) {
            end += 2;
            while (isDigit(at(end)))
                ++end;
        }
        tokenClass = Number;
        return end - pos;
    }
    if (c == '$' && isHexDigit(at(end))) {
        while (isHexDigit(at(end)))
            ++end;
        tokenClass = Number;
        return end - pos;
    }
    if (c == '%' && (at(end) == '0' || at(end) == '1')) {
        while (at(end) == '0' || at(end) == '1')
            ++end;
        tokenClass = Number;
        return end - pos;
    }
    if (isWordStart(c)) {
        while (isWordChar(at(end)))
            ++end;
        const std::string_view word = text.substr(pos, end - pos);
        const std::string key = toUpper(word);
        if (!m_phrases.empty()) {
            if (const auto it = m_phrases.find(key); it != m_phrases.end()) {
                for (const Phrase& phrase : it->second) {
                    const std::size_t phraseEnd = pos + phrase.upper.size();
                    if (phraseEnd <= text.size() &&
                        equalsUpper(text.substr(pos, phrase.upper.size()), phrase.upper) &&
                        !isWordChar(at(phraseEnd))) {
                        tokenClass = KeywordGroup0 + phrase.group;
                        return phrase.upper.size();
                    }
                }
            }
        }
        tokenClass = classOfUpper(key);
        return end - pos;
    }
    if (const int group = m_charWords[c]) {
        tokenClass = KeywordGroup0 + group - 1;
        return 1;
    }
    tokenClass = isOperator(c) ? Operator : Special;
    return 1;
}

} // namespace components
