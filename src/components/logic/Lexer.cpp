/*
 * Splits source text into coloured tokens in one pass from left to right. The constructor prepares
 * a table that tells from a byte what kind of token it can start, and a hash table of keywords in
 * which a phrase hangs on the entry of its first word. The scan loop looks up the kind of the byte
 * at hand, finds the token's end and hands class, start and length to a callback. One caller joins
 * these tokens into runs, another writes a class for each byte. The lexing methods are const and
 * change none of the tables.
 */
#include "components/logic/Lexer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace components {
namespace {

// A byte can carry several flags at once: 'A' is WordStart, WordChar and HexDigit, '7' is
// WordChar, Digit and HexDigit. That lets one lookup answer a test for several classes.
enum : unsigned char {
    WordStart = 1,
    WordChar = 2,
    Digit = 4,
    HexDigit = 8,
    Blank = 16, // blanks, tabs and line ends
    LineEnd = 32,
    OperatorChar = 64,
};

struct ByteTables {
    std::array<unsigned char, 256> flags{};
    std::array<unsigned char, 256> upper{};
};

constexpr ByteTables makeTables()
{
    ByteTables t;
    for (int c = 0; c < 256; ++c) {
        unsigned char f = 0;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || c == '_')
            f |= WordStart | WordChar;
        if (digit)
            f |= WordChar | Digit | HexDigit;
        if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))
            f |= HexDigit;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            f |= Blank;
        if (c == '\r' || c == '\n')
            f |= LineEnd;
        for (char op : std::string_view("=+-*/<>,:()[]{}.&|^"))
            if (c == static_cast<unsigned char>(op))
                f |= OperatorChar;
        t.flags[std::size_t(c)] = f;
        t.upper[std::size_t(c)] = static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    }
    return t;
}

constexpr ByteTables Tables = makeTables();

inline unsigned char flagsOf(unsigned char c)
{
    return Tables.flags[c];
}

inline unsigned char upper(unsigned char c)
{
    return Tables.upper[c];
}

// Clearing bit 5 of each byte folds letter case: it maps a letter and its capital together and
// keeps apart every byte a word can hold (letters, digits and '_').
constexpr std::uint64_t CaseFold = 0xDFDFDFDFDFDFDFDFull;

// Up to the first eight bytes of `s`, case folded; the bytes after its end are zero.
inline std::uint64_t foldedPrefix(const unsigned char* s, std::size_t length, std::size_t available)
{
    std::uint64_t prefix = 0;
    // The eight-byte load needs eight readable bytes and a little-endian machine, where the first
    // byte lands lowest, just as in the loop below. Both ways must give the same value, since
    // keywords and scanned words may take different ones.
    if (std::endian::native == std::endian::little && available >= 8) {
        std::memcpy(&prefix, s, 8);
        // For length 3 the mask is 0xFFFFFF, which drops the bytes after the word. Length 8 must
        // skip this, as a shift by 64 is undefined.
        if (length < 8)
            prefix &= (std::uint64_t(1) << (8 * length)) - 1;
    } else {
        for (std::size_t i = 0; i < std::min<std::size_t>(length, 8); ++i)
            prefix |= std::uint64_t(s[i]) << (8 * i);
    }
    return prefix & CaseFold;
}

// A string and its capitals give the same hash.
inline std::uint32_t wordHash(std::uint64_t prefix, std::size_t length)
{
    // Only the first eight bytes and the length count, so longer words of equal length that differ
    // later share a hash and must be told apart by comparison.
    return std::uint32_t(((prefix ^ length) * 0x9E3779B97F4A7C15ull) >> 32);
}

std::uint64_t foldedPrefix(std::string_view s)
{
    return foldedPrefix(reinterpret_cast<const unsigned char*>(s.data()), s.size(), s.size());
}

std::uint32_t upperHash(std::string_view s)
{
    return wordHash(foldedPrefix(s), s.size());
}

// The end of the run of bytes with any of `flags` from `pos` on.
inline std::size_t runEnd(const unsigned char* bytes, std::size_t pos, std::size_t size, unsigned char flags)
{
    while (pos < size && (flagsOf(bytes[pos]) & flags))
        ++pos;
    return pos;
}

std::string toUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(upper(static_cast<unsigned char>(c)));
    return out;
}

// Only `text` is folded; `upperText` must already be in capitals or nothing matches its small
// letters.
bool equalsUpper(std::string_view text, std::string_view upperText)
{
    if (text.size() != upperText.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upperText[i]))
            return false;
    return true;
}

// Extends the last run when the class is the same, so neighbouring runs added here differ in
// class.
void append(std::vector<TokenRun>& out, int tokenClass, std::size_t length)
{
    if (!out.empty() && out.back().tokenClass == tokenClass)
        out.back().length += length;
    else
        out.push_back({tokenClass, length});
}

} // namespace

Lexer::Lexer()
{
    m_charWords.fill(0);
    buildKinds();
}

Lexer::Lexer(const LanguageDefinition& language) : m_comment1(language.lineComment1), m_comment2(language.lineComment2)
{
    m_charWords.fill(0);
    // A comment start or keyword that holds a line end could only match across lines, and a line
    // is coloured alone: it matches nothing.
    const auto holdsLineEnd = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    if (holdsLineEnd(m_comment1))
        m_comment1.clear();
    if (holdsLineEnd(m_comment2))
        m_comment2.clear();
    // Only the first byte of the delimiter is used; an empty delimiter leaves strings
    // unrecognised.
    if (!language.stringDelimiter.empty())
        m_quote = static_cast<unsigned char>(language.stringDelimiter.front());
    for (int group = 0; group < KeywordGroupCount; ++group) {
        for (const std::string& entry : language.keywords[std::size_t(group)]) {
            if (entry.empty() || holdsLineEnd(entry))
                continue;
            const std::string key = toUpper(entry);
            // The word lexer starts only at a letter or '_', so a single punctuation keyword such
            // as "#" gets a slot by byte value instead. The slot holds group + 1, leaving 0 for
            // "no keyword", and the first group to claim it keeps it.
            if (key.size() == 1 && !(flagsOf(static_cast<unsigned char>(key[0])) & WordChar)) {
                int& slot = m_charWords[static_cast<unsigned char>(key[0])];
                if (slot == 0)
                    slot = group + 1;
                continue;
            }
            const std::size_t blank = key.find(' ');
            if (blank == std::string::npos) {
                Entry& word = entryFor(key);
                // A word listed in several groups stays in the first one.
                if (word.group < 0)
                    word.group = group;
                continue;
            }
            // The phrase is filed under its first word, whose own group stays -1 unless it is also
            // listed alone. The reference is good only until the next entryFor call, which may
            // move the entries.
            auto& list = entryFor(key.substr(0, blank)).phrases;
            list.push_back({key, group});
            // Longest first, so "A B C" wins over "A B".
            std::stable_sort(list.begin(), list.end(),
                             [](const Phrase& a, const Phrase& b) { return a.upper.size() > b.upper.size(); });
        }
    }
    // The kinds depend on the quote and the comment starts, so this comes after both are set.
    buildKinds();
}

// What a byte can start, in the order the lexer tries them: blanks, a comment, a string, a number
// (a $ or % starts one when a digit of its base follows), a word; anything else is a one-character
// keyword, an operator or special.
void Lexer::buildKinds()
{
    for (int c = 0; c < 256; ++c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const unsigned char flags = flagsOf(byte);
        unsigned char kind = OtherKind;
        if (flags & Blank)
            kind = BlankKind;
        else if (m_quote != '\0' && byte == m_quote)
            kind = QuoteKind;
        else if (flags & Digit)
            kind = DigitKind;
        else if (byte == '$' || byte == '%')
            kind = RadixKind;
        else if (flags & WordStart)
            kind = WordKind;
        // The kind is kept apart from comments because a byte that may start a comment often does
        // not: with "//" as the start, a lone "/" must still come out as an operator.
        m_kindsBesideComments[byte] = kind;
        const bool startsComment = (!m_comment1.empty() && static_cast<unsigned char>(m_comment1.front()) == byte) ||
                                   (!m_comment2.empty() && static_cast<unsigned char>(m_comment2.front()) == byte);
        m_kinds[byte] = (startsComment && kind != BlankKind) ? static_cast<unsigned char>(StartsComment) : kind;
    }
}

// Returns the entry for a key in capitals, adding one without a group when there is none. The
// reference lasts until another entry is added.
Lexer::Entry& Lexer::entryFor(const std::string& upperKey)
{
    const std::uint32_t hash = upperHash(upperKey);
    // find gives a const pointer; its index leads to the entry that can be changed.
    if (const Entry* known = find(upperKey, hash))
        return m_entries[std::size_t(known - m_entries.data())];
    // Slots stay at most half full, so a probe ends quickly at a free one.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        rehash(std::max<std::size_t>(64, m_slots.size() * 2));
    const bool wordOnly = std::all_of(upperKey.begin(), upperKey.end(),
                                      [](char c) { return (flagsOf(static_cast<unsigned char>(c)) & WordChar) != 0; });
    m_entries.push_back({upperKey, hash, foldedPrefix(upperKey), wordOnly, -1, {}});
    std::size_t slot = hash & (m_slots.size() - 1);
    while (m_slots[slot] >= 0)
        slot = (slot + 1) & (m_slots.size() - 1);
    m_slots[slot] = std::int32_t(m_entries.size() - 1);
    m_longestEntry = std::max(m_longestEntry, upperKey.size());
    return m_entries.back();
}

// Only the slots are rebuilt; they hold indexes into m_entries, whose order does not change. The
// stored hashes save computing them again.
void Lexer::rehash(std::size_t slots)
{
    m_slots.assign(slots, -1);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::size_t slot = m_entries[i].hash & (slots - 1);
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & (slots - 1);
        m_slots[slot] = std::int32_t(i);
    }
}

// Probes from the hash's home slot until the word or a free slot turns up. The loop has no other
// end, so it relies on entryFor leaving slots free.
const Lexer::Entry* Lexer::find(std::string_view word, std::uint32_t hash) const
{
    if (m_slots.empty() || word.size() > m_longestEntry)
        return nullptr;
    for (std::size_t slot = hash & (m_slots.size() - 1);; slot = (slot + 1) & (m_slots.size() - 1)) {
        const std::int32_t index = m_slots[slot];
        if (index < 0)
            return nullptr;
        const Entry& entry = m_entries[std::size_t(index)];
        if (entry.hash == hash && equalsUpper(word, entry.upper))
            return &entry;
    }
}

// Judges the word by itself: phrases are not considered, and a word known only as the start of a
// phrase is a Symbol.
int Lexer::classifyWord(std::string_view word) const
{
    const Entry* entry = find(word, upperHash(word));
    return entry && entry->group >= 0 ? KeywordGroup0 + entry->group : Symbol;
}

std::vector<TokenRun> Lexer::lex(std::string_view text) const
{
    std::vector<TokenRun> out;
    lex(text, out);
    return out;
}

// Adds to `out` without clearing it; a first token of the same class as the last run already there
// extends that run.
void Lexer::lex(std::string_view text, std::vector<TokenRun>& out) const
{
    scan(text, [&out](int tokenClass, std::size_t, std::size_t length) { append(out, tokenClass, length); });
}

// Writes one class byte for each byte of the text, so `classes` needs room for text.size() bytes.
// No terminator is added.
void Lexer::classify(std::string_view text, char* classes) const
{
    const std::size_t size = text.size();
    // The block store is used only where all 16 bytes fit: in a text of 20 bytes, a 3-byte token
    // at 4 may use it, while one at 5 would reach 21 and takes the exact memset. This also relies
    // on scan reporting tokens from left to right without gaps.
    scan(text, [classes, size](int tokenClass, std::size_t pos, std::size_t length) {
        // Most tokens are short: one fixed 16-byte store, whose spill-over the next tokens write
        // again, costs far less than a call to memset per token.
        if (length <= 16 && pos + 16 <= size) {
            char block[16];
            std::memset(block, tokenClass, sizeof block);
            std::memcpy(classes + pos, block, sizeof block);
        } else {
            std::memset(classes + pos, tokenClass, length);
        }
    });
}

// Gives the comment's length up to, but not including, the line end, or 0 when none starts here.
// The start is compared byte for byte, so its letter case matters.
std::size_t Lexer::matchComment(std::string_view text, std::size_t pos) const
{
    const std::string_view rest = text.substr(pos);
    if ((!m_comment1.empty() && rest.starts_with(m_comment1)) ||
        (!m_comment2.empty() && rest.starts_with(m_comment2))) {
        std::size_t end = pos;
        while (end < text.size() && !(flagsOf(static_cast<unsigned char>(text[end])) & LineEnd))
            ++end;
        return end - pos;
    }
    return 0;
}

// Expects a letter or '_' at `pos`. Returns the length to colour, which is longer than the word
// itself when a phrase matches, and sets the class.
std::size_t Lexer::lexWord(std::string_view text, std::size_t pos, int& tokenClass) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const std::size_t length = runEnd(bytes, pos + 1, size, WordChar) - pos;
    tokenClass = Symbol;
    // A word longer than the longest entry cannot be a keyword, and the probe below needs at least
    // one slot.
    if (length > m_longestEntry || m_slots.empty())
        return length;
    const std::uint64_t prefix = foldedPrefix(bytes + pos, length, size - pos);
    const std::uint32_t hash = wordHash(prefix, length);
    const Entry* entry = nullptr;
    for (std::size_t slot = hash & (m_slots.size() - 1);; slot = (slot + 1) & (m_slots.size() - 1)) {
        const std::int32_t index = m_slots[slot];
        if (index < 0)
            return length;
        const Entry& e = m_entries[std::size_t(index)];
        // A word holds only word bytes, so only an entry of word bytes can be it; up to eight
        // bytes the folded prefixes decide.
        if (e.hash == hash && e.wordOnly && e.upper.size() == length && e.folded == prefix &&
            (length <= 8 || equalsUpper(text.substr(pos, length), e.upper))) {
            entry = &e;
            break;
        }
    }
    // The longest phrase comes first and the first match wins. "ADC_SAMPLEUS 50" takes 15 bytes,
    // but before another "0" it is refused, as the next byte would continue the number; then only
    // the 12-byte word is judged.
    for (const Phrase& phrase : entry->phrases) {
        const std::size_t phraseEnd = pos + phrase.upper.size();
        if (phraseEnd <= size && equalsUpper(text.substr(pos, phrase.upper.size()), phrase.upper) &&
            (phraseEnd == size || !(flagsOf(bytes[phraseEnd]) & WordChar))) {
            tokenClass = KeywordGroup0 + phrase.group;
            return phrase.upper.size();
        }
    }
    // A group of -1 marks a word that only starts phrases; it stays a Symbol.
    if (entry->group >= 0)
        tokenClass = KeywordGroup0 + entry->group;
    return length;
}

// Calls emit(class, start, length) for each token in order; neighbours may share a class.
template <class Emit> void Lexer::scan(std::string_view text, Emit&& emit) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Past the end this gives 0, a byte with no flags, so the number loops below stop there
    // without a bounds test of their own.
    const auto at = [&](std::size_t i) -> unsigned char { return i < size ? bytes[i] : 0; };
    std::size_t pos = 0;
    while (pos < size) {
        const unsigned char c = bytes[pos];
        // Each token takes at least this one byte, so the loop always moves on.
        std::size_t end = pos + 1;
        int tokenClass = Whitespace;
        unsigned char kind = m_kinds[c];
        if (kind == StartsComment) {
            if (const std::size_t comment = matchComment(text, pos)) {
                emit(Comment, pos, comment);
                pos += comment;
                continue;
            }
            kind = m_kindsBesideComments[c];
        }
        // Blanks and words are most tokens: tested first, outside the switch.
        if (kind == BlankKind) {
            // Line ends count as blanks, so one whitespace token can span several lines.
            end = runEnd(bytes, end, size, Blank);
            emit(Whitespace, pos, end - pos);
            pos = end;
            continue;
        }
        if (kind == WordKind) {
            end = pos + lexWord(text, pos, tokenClass);
            emit(tokenClass, pos, end - pos);
            pos = end;
            continue;
        }
        switch (kind) {
        case QuoteKind:
            // An unclosed string stops before the line end and does not colour the next line. The
            // closing quote, when there is one, belongs to the token.
            while (end < size && !(flagsOf(bytes[end]) & LineEnd) && bytes[end] != c)
                ++end;
            if (end < size && bytes[end] == c)
                ++end;
            tokenClass = String;
            break;
        case DigitKind:
            while (flagsOf(at(end)) & Digit)
                ++end;
            // The point is taken only when a digit follows: "1.5" is one number, while "1." is a
            // number and an operator. In "1.2.3" the second point ends the number.
            if (at(end) == '.' && (flagsOf(at(end + 1)) & Digit)) {
                end += 2;
                while (flagsOf(at(end)) & Digit)
                    ++end;
            }
            tokenClass = Number;
            break;
        case RadixKind:
            if (c == '$' && (flagsOf(at(end)) & HexDigit)) {
                while (flagsOf(at(end)) & HexDigit)
                    ++end;
                tokenClass = Number;
                break;
            }
            // Stops at the first byte that is not 0 or 1: "%102" gives "%10" and then "2", both
            // numbers. A "%" or "$" without a digit of its base falls through and is judged as a
            // single character.
            if (c == '%' && (at(end) == '0' || at(end) == '1')) {
                while (at(end) == '0' || at(end) == '1')
                    ++end;
                tokenClass = Number;
                break;
            }
            [[fallthrough]];
        default:
            // A one-character keyword wins over the operator class; the 1 added when the slot was
            // filled is taken off again.
            if (const int group = m_charWords[c])
                tokenClass = KeywordGroup0 + group - 1;
            else
                tokenClass = (flagsOf(c) & OperatorChar) ? Operator : Special;
            break;
        }
        emit(tokenClass, pos, end - pos);
        pos = end;
    }
}

} // namespace components
