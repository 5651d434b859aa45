/*
 * Turns BASIC source text into a list of named entries and answers lookups on that list. The text
 * is cut into lines; each is lexed on its own and reduced to tokens, a leading label is taken off,
 * and the rest is split at colons into statements. A statement may add an entry or put names in a
 * set of GOSUB targets, and once the last line is read, labels found in that set become
 * subroutines. Sorting, name listing and lookup work on the finished list, while nameAt reads a
 * raw line without the lexer.
 */
#include "editor/logic/Outline.h"

#include "editor/logic/Vocabulary.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace editor {
namespace {

using components::TokenRun;

// The text is a view into the document given to outlineOf, so a token lasts only as long as that
// text; entries copy what they keep.
struct Token {
    int tokenClass;
    std::string_view text;
};

char upper(char c)
{
    // toupper is undefined for negative values other than EOF, so a char above 127 has to pass
    // through unsigned char first.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool sameWord(std::string_view a, std::string_view b)
{
    // The sizes go first: this form of std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

std::string upperOf(std::string_view word)
{
    std::string out(word);
    for (char& c : out)
        c = upper(c);
    return out;
}

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isWord(const Token& t)
{
    // The emptiness test must come before front(). Keywords count as words here too; by class only
    // comments, strings and numbers are ruled out.
    return !t.text.empty() && isWordChar(t.text.front()) && !std::isdigit(static_cast<unsigned char>(t.text.front())) &&
           t.tokenClass != components::Comment && t.tokenClass != components::String &&
           t.tokenClass != components::Number;
}

bool isColon(const Token& t)
{
    return t.tokenClass == components::Operator && t.text == ":";
}

// The tokens of one line, blanks and comments left out, operators one character each; `blankBefore`
// tells for each token whether blanks came right before it.
void tokensOf(std::string_view line, const std::vector<TokenRun>& runs, std::vector<Token>& tokens,
              std::vector<bool>& blankBefore)
{
    tokens.clear();
    blankBefore.clear();
    std::size_t pos = 0;
    bool blank = false;
    for (const TokenRun& run : runs) {
        const std::string_view text = line.substr(pos, run.length);
        // A run gives only its length, so positions come from adding the lengths up, and blanks
        // must be added before they are skipped.
        pos += run.length;
        if (run.tokenClass == components::Whitespace) {
            blank = true;
            continue;
        }
        if (run.tokenClass == components::Comment)
            break;
        if (run.tokenClass == components::Operator || run.tokenClass == components::Special) {
            // One run may hold several operator characters, such as "):". Single-character tokens
            // let the tests for ":", "=" and "@" match, and only the first of them can have blanks
            // before it.
            for (std::size_t i = 0; i < text.size(); ++i) {
                tokens.push_back({run.tokenClass, text.substr(i, 1)});
                blankBefore.push_back(blank && i == 0);
            }
        } else {
            tokens.push_back({run.tokenClass, text});
            blankBefore.push_back(blank);
        }
        blank = false;
    }
}

bool isSize(std::string_view word)
{
    for (const char* size : {"BIT", "BYTE", "WORD", "LONG"})
        if (sameWord(word, size))
            return true;
    return false;
}

std::string unquoted(std::string_view text)
{
    if (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    // Tested apart from the opening quote, since a string left open at the line's end has no
    // closing one; a lone quote is already empty here.
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return std::string(text);
}

// One statement of a line: tokens [first, last).
void readStatement(const std::vector<Token>& tokens, std::size_t first, std::size_t last, int line,
                   std::vector<OutlineEntry>& entries, std::set<std::string>& gosubTargets)
{
    // Two colons in a row, or one at the line's end, give an empty range.
    if (first >= last)
        return;
    const Token& head = tokens[first];
    if (!isWord(head))
        return;
    const std::size_t count = last - first;
    if (sameWord(head.text, "INCLUDE")) {
        if (count >= 2 && tokens[first + 1].tokenClass == components::String)
            entries.push_back({OutlineKind::Include, unquoted(tokens[first + 1].text), line});
        // Returns even when the file name is missing, so the line is not tried as CON, VAR or
        // GOSUB; DEFINE and SYMBOL do the same.
        return;
    }
    if (sameWord(head.text, "DEFINE")) {
        if (count >= 2 && isWord(tokens[first + 1]))
            entries.push_back({OutlineKind::Define, std::string(tokens[first + 1].text), line});
        return;
    }
    if (sameWord(head.text, "SYMBOL")) {
        if (count >= 4 && isWord(tokens[first + 1]) && tokens[first + 2].text == "=") {
            // Only the first token after "=" decides: SYMBOL LED = 5 is a constant, SYMBOL LED =
            // PORTB an alias.
            const bool number = tokens[first + 3].tokenClass == components::Number;
            entries.push_back(
                {number ? OutlineKind::Constant : OutlineKind::Alias, std::string(tokens[first + 1].text), line});
        }
        return;
    }
    if (count >= 3 && isWord(tokens[first + 1])) {
        const Token& second = tokens[first + 1];
        if (sameWord(second.text, "CON")) {
            entries.push_back({OutlineKind::Constant, std::string(head.text), line});
            return;
        }
        if (sameWord(second.text, "VAR")) {
            // Only the token after VAR counts: "buf VAR BYTE[10]" is a variable whose brackets are
            // not read, "led VAR PORTB" an alias.
            const bool sized = isWord(tokens[first + 2]) && isSize(tokens[first + 2].text);
            entries.push_back({sized ? OutlineKind::Variable : OutlineKind::Alias, std::string(head.text), line});
            return;
        }
    }
    // GOSUB name, and ON x GOSUB a, b, c: every name after the GOSUB.
    for (std::size_t i = first; i < last; ++i)
        if (isWord(tokens[i]) && sameWord(tokens[i].text, "GOSUB")) {
            // The GOSUB may stand anywhere in the statement, as in IF x THEN GOSUB blink. Names
            // are stored in upper case for the lookup at the end of outlineOf; a word that names
            // no label has no effect there.
            for (std::size_t j = i + 1; j < last; ++j)
                if (isWord(tokens[j]))
                    gosubTargets.insert(upperOf(tokens[j].text));
            return;
        }
}

} // namespace

std::vector<OutlineEntry> outlineOf(std::string_view text, const components::Lexer& lexer)
{
    std::vector<OutlineEntry> entries;
    std::set<std::string> gosubTargets;
    std::vector<TokenRun> runs;
    std::vector<Token> tokens;
    std::vector<bool> blankBefore;
    // The lexer gets one line at a time, so being inside an ASM block has to be remembered here.
    bool inAsm = false;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= an empty text, or the empty line after a final line break, still gets its pass; the
    // break below ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        runs.clear();
        lexer.lex(line, runs);
        tokensOf(line, runs, tokens, blankBefore);

        const bool startsWord = !tokens.empty() && isWord(tokens.front());
        // Only the first word of a line opens or closes a block, and the rest of that line is
        // skipped in both cases.
        if (inAsm) {
            if (startsWord && sameWord(tokens.front().text, "ENDASM"))
                inAsm = false;
        } else if (startsWord && sameWord(tokens.front().text, "ASM")) {
            inAsm = true;
        } else if (!tokens.empty() && tokens.front().text != "@") {
            std::size_t first = 0;
            // The colon must touch the word: "Loop:" is a label, "Loop :" a statement followed by
            // a separator.
            if (tokens.size() >= 2 && startsWord && isColon(tokens[1]) && !blankBefore[1]) {
                entries.push_back({OutlineKind::Label, std::string(tokens.front().text), lineNumber});
                first = 2;
            }
            // The pass with i at the token count closes the last statement, which has no colon
            // after it. "Loop: x VAR BYTE : y CON 5" has nine tokens: first starts at 2 and the
            // statements are [2, 5) and [6, 9).
            for (std::size_t i = first; i <= tokens.size(); ++i)
                if (i == tokens.size() || isColon(tokens[i])) {
                    readStatement(tokens, first, i, lineNumber, entries, gosubTargets);
                    first = i + 1;
                }
        }

        if (end >= text.size())
            break;
        // CR LF is one line break: with end at the CR of "a\r\nb", which is 1, start becomes 3.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        ++lineNumber;
    }
    // Has to wait for the last line, since a GOSUB may come before or after the label it names.
    for (OutlineEntry& entry : entries)
        if (entry.kind == OutlineKind::Label && gosubTargets.count(upperOf(entry.name)))
            entry.kind = OutlineKind::Subroutine;
    return entries;
}

std::vector<OutlineEntry> outlineOf(std::string_view text)
{
    static const components::Lexer lexer(picBasicLanguage());
    return outlineOf(text, lexer);
}

std::vector<OutlineEntry> sortedByName(std::vector<OutlineEntry> entries)
{
    // Works on its own copy, so the caller's list stays in file order. Names that differ only in
    // letter case compare equal here.
    std::stable_sort(entries.begin(), entries.end(), [](const OutlineEntry& a, const OutlineEntry& b) {
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                            [](char x, char y) { return upper(x) < upper(y); });
    });
    return entries;
}

std::vector<std::string> outlineNames(const std::vector<OutlineEntry>& entries)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    // The kind is tested first, so a file name never enters the set and cannot hide a definition
    // of the same name. The first spelling wins: Led, then LED, gives Led.
    for (const OutlineEntry& entry : entries)
        if (entry.kind != OutlineKind::Include && seen.insert(upperOf(entry.name)).second)
            names.push_back(entry.name);
    return names;
}

const OutlineEntry* definitionOf(const std::vector<OutlineEntry>& entries, std::string_view name)
{
    // An include with nothing between its quotes has an empty name and would match otherwise.
    if (name.empty())
        return nullptr;
    // The first match in the list's order wins. The result points into the caller's vector and is
    // good only until that vector changes or goes away.
    for (const OutlineEntry& entry : entries)
        if (sameWord(entry.name, name))
            return &entry;
    return nullptr;
}

const char* outlineKindName(OutlineKind kind)
{
    switch (kind) {
    case OutlineKind::Label:
        return "label";
    case OutlineKind::Subroutine:
        return "subroutine";
    case OutlineKind::Include:
        return "include";
    case OutlineKind::Constant:
        return "constant";
    case OutlineKind::Variable:
        return "variable";
    case OutlineKind::Alias:
        return "alias";
    case OutlineKind::Define:
        return "define";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::string nameAt(std::string_view line, std::size_t column)
{
    // Inside the quotes of an INCLUDE: the file name.
    const std::size_t open = line.find('"');
    // In INCLUDE "a.bas" the quotes are at 8 and 14, so columns 9 to 14 give a.bas. Column 8 goes
    // on to the word search and finds nothing.
    if (open != std::string_view::npos && column > open) {
        std::size_t head = line.find_first_not_of(" \t");
        const std::string_view before = line.substr(head, open - head);
        const std::size_t close = line.find('"', open + 1);
        if (before.size() >= 7 && sameWord(before.substr(0, 7), "INCLUDE") &&
            (close == std::string_view::npos || column <= close))
            return std::string(
                line.substr(open + 1, (close == std::string_view::npos ? line.size() : close) - open - 1));
    }
    // A column equal to the size is allowed, for a caret at the line's end; anything larger would
    // read outside the line.
    if (column > line.size())
        return {};
    std::size_t from = column;
    while (from > 0 && isWordChar(line[from - 1]))
        --from;
    std::size_t to = column;
    while (to < line.size() && isWordChar(line[to]))
        ++to;
    // Equal ends mean no word character on either side of the column. A run that starts with a
    // digit is a number, not a name.
    if (from == to || std::isdigit(static_cast<unsigned char>(line[from])))
        return {};
    return std::string(line.substr(from, to - from));
}

} // namespace editor
