/*
 * Reads a line's text beside the lexer's class of each byte and turns it into block words, fold
 * levels and bracket partners. items() cuts a line into words, colons and the rest; blockWords()
 * picks the block keywords at statement starts from these, and foldLine() moves a FoldState over
 * them to get the line's level and the state for the next line. foldLevels() does this from the
 * top of a text down, and the order matters because a line's level rests on the state left by the
 * one above.
 */
#include "components/logic/BlockStructure.h"

#include "components/logic/Language.h"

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

bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

// A class a word of code has: a name or a keyword of any group.
bool isCodeWord(char tokenClass)
{
    return tokenClass == Symbol || tokenClass >= KeywordGroup0;
}

bool isCodeClass(char tokenClass)
{
    return tokenClass != Comment && tokenClass != String;
}

// Letters of the first word alone are raised to capitals, so the second has to be given in
// capitals to match.
bool sameWord(std::string_view word, std::string_view upperWord)
{
    if (word.size() != upperWord.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        const unsigned char u = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
        if (u != static_cast<unsigned char>(upperWord[i]))
            return false;
    }
    return true;
}

// The line split into what the block structure reads: words, statement separators and the rest.
struct Item {
    enum Type : unsigned char { Word, Colon, Other } type;
    std::size_t column;
    std::size_t length;
};

// The items come in column order, with blanks and the comment left out: `lab: IF a` gives a word
// at 0, a colon at 3 and words at 5 and 8.
std::vector<Item> items(std::string_view line, const char* classes)
{
    std::vector<Item> out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    std::size_t pos = 0;
    while (pos < line.size()) {
        const unsigned char c = bytes[pos];
        const char tokenClass = classes[pos];
        if (tokenClass == Comment)
            break; // a comment runs to the line's end
        if (isBlank(c) || c == '\r' || c == '\n') {
            ++pos;
            continue;
        }
        if (isWordStart(c) && isCodeWord(tokenClass)) {
            std::size_t end = pos + 1;
            while (end < line.size() && isWordChar(bytes[end]))
                ++end;
            out.push_back({Item::Word, pos, end - pos});
            pos = end;
            continue;
        }
        // A colon inside a string carries the String class and ends up in the string's item below,
        // so it starts no statement.
        if (c == ':' && isCodeClass(tokenClass)) {
            out.push_back({Item::Colon, pos, 1});
            ++pos;
            continue;
        }
        // Anything else: a string whole, a number with the word bytes after it, or one byte.
        std::size_t end = pos + 1;
        if (tokenClass == String)
            while (end < line.size() && classes[end] == String)
                ++end;
        else if (isWordChar(c))
            while (end < line.size() && isWordChar(bytes[end]))
                ++end;
        out.push_back({Item::Other, pos, end - pos});
        pos = end;
    }
    return out;
}

} // namespace

// Depth fills bits 0 to 11, the label bit 12, the comment state bits 13 and 14, and the ASM flag
// bit 15. Depth 3 with an open label and comment 1 gives 3 + 0x1000 + 0x2000 = 0x3003. The clamps
// keep a large depth from spilling into the flags.
int FoldState::pack() const
{
    return std::clamp(depth, 0, 0xFFF) | (label ? 0x1000 : 0) | (std::clamp(comment, 0, 2) << 13) |
           (asmCode ? 0x8000 : 0);
}

FoldState FoldState::unpack(int packed)
{
    return {packed & 0xFFF, (packed & 0x1000) != 0, (packed >> 13) & 3, (packed & 0x8000) != 0};
}

// The colon has to touch the word: `loop:` is a label, `loop :` is not.
bool startsWithLabel(std::string_view line, const char* classes)
{
    const std::vector<Item> parts = items(line, classes);
    return parts.size() >= 2 && parts[0].type == Item::Word && parts[1].type == Item::Colon &&
           parts[1].column == parts[0].column + parts[0].length;
}

// A blank or empty line has no comment byte and so gives false.
bool isCommentLine(std::string_view line, const char* classes)
{
    bool comment = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (classes[i] == Comment)
            comment = true;
        else if (!isBlank(c) && c != '\r' && c != '\n')
            return false;
    }
    return comment;
}

// A flag set at the line's start and after each colon marks where a statement may begin, and a
// keyword is looked up only there. An IF with more after its THEN waits in inlineIfs; it is
// reported if an ENDIF on the same line closes it and dropped otherwise.
std::vector<BlockWord> blockWords(std::string_view line, const char* classes)
{
    const std::vector<Item> parts = items(line, classes);
    std::vector<BlockWord> out;
    std::vector<BlockWord> inlineIfs; // IFs with a statement after THEN on this line
    // An index past the end, or an item that is no word, gives empty text. That matches no
    // keyword, so the tests below can ask for i + 1 without checking it, and parts[i + 1] is read
    // only after such a match.
    const auto word = [&](std::size_t i) {
        return i < parts.size() && parts[i].type == Item::Word ? line.substr(parts[i].column, parts[i].length)
                                                               : std::string_view();
    };
    // The length runs to the end of the last item, blanks between included: `END SELECT` has
    // length 10.
    const auto add = [&out](BlockKind kind, BlockRole role, const Item& first, const Item& last) {
        out.push_back({kind, role, first.column, last.column + last.length - first.column});
    };
    bool statementStart = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Item& item = parts[i];
        if (item.type == Item::Colon) {
            statementStart = true;
            continue;
        }
        // The flag is cleared before the item's type is looked at, so a number or string also uses
        // up the start: in `10 FOR` the FOR does not count.
        const bool first = statementStart;
        statementStart = false;
        if (item.type != Item::Word || !first)
            continue;
        // A label names a place; its colon starts the statement after it.
        if (i + 1 < parts.size() && parts[i + 1].type == Item::Colon &&
            parts[i + 1].column == item.column + item.length && i == 0)
            continue;
        const std::string_view w = word(i);
        if (sameWord(w, "IF")) {
            std::size_t then = i + 1;
            while (then < parts.size() && !sameWord(word(then), "THEN"))
                ++then;
            // In `IF a THEN b` THEN is item 2 of 4, so something follows it and the IF waits. In
            // `IF a THEN`, or with no THEN at all, the IF opens a block at once.
            const BlockWord opening{BlockKind::If, BlockRole::Open, item.column, item.length};
            if (then < parts.size() && then + 1 < parts.size())
                inlineIfs.push_back(opening);
            else
                out.push_back(opening);
        } else if (sameWord(w, "ELSEIF") || sameWord(w, "ELSE")) {
            // While a one-line IF waits, an ELSE is taken as part of it and marks no middle of an
            // outer block.
            if (inlineIfs.empty())
                add(BlockKind::If, BlockRole::Middle, item, item);
        } else if (sameWord(w, "ENDIF") || (sameWord(w, "END") && sameWord(word(i + 1), "IF"))) {
            const Item& last = sameWord(w, "END") ? parts[i + 1] : item;
            // The innermost waiting IF is reported together with its ENDIF, so the pair cancels
            // out in the depth count and no outer IF is closed by it.
            if (!inlineIfs.empty()) {
                out.push_back(inlineIfs.back());
                inlineIfs.pop_back();
            }
            add(BlockKind::If, BlockRole::Close, item, last);
        } else if (sameWord(w, "FOR")) {
            add(BlockKind::For, BlockRole::Open, item, item);
        } else if (sameWord(w, "NEXT")) {
            add(BlockKind::For, BlockRole::Close, item, item);
        } else if (sameWord(w, "WHILE")) {
            add(BlockKind::While, BlockRole::Open, item, item);
        } else if (sameWord(w, "WEND")) {
            add(BlockKind::While, BlockRole::Close, item, item);
        } else if (sameWord(w, "SELECT") && sameWord(word(i + 1), "CASE")) {
            add(BlockKind::Select, BlockRole::Open, item, parts[i + 1]);
        } else if (sameWord(w, "ENDSELECT") || (sameWord(w, "END") && sameWord(word(i + 1), "SELECT"))) {
            add(BlockKind::Select, BlockRole::Close, item, sameWord(w, "END") ? parts[i + 1] : item);
        } else if (sameWord(w, "REPEAT")) {
            add(BlockKind::Repeat, BlockRole::Open, item, item);
        } else if (sameWord(w, "UNTIL")) {
            add(BlockKind::Repeat, BlockRole::Close, item, item);
        } else if (sameWord(w, "DO")) {
            add(BlockKind::Do, BlockRole::Open, item, item);
        } else if (sameWord(w, "LOOP")) {
            add(BlockKind::Do, BlockRole::Close, item, item);
        } else if (sameWord(w, "ASM")) {
            add(BlockKind::Asm, BlockRole::Open, item, item);
        } else if (sameWord(w, "ENDASM")) {
            add(BlockKind::Asm, BlockRole::Close, item, item);
        }
    }
    // A waiting IF is added only when its ENDIF is met, after block words that stand to its right,
    // so the list has to be put back in column order.
    std::sort(out.begin(), out.end(), [](const BlockWord& a, const BlockWord& b) { return a.column < b.column; });
    return out;
}

// A line's level is the lowest one it touches, and it heads a block when the next line starts
// deeper than that. From depth 0, `FOR` has level 0 and leaves depth 1, so it is a header; a FOR
// closed by a NEXT on the same line returns to 0 and is not.
FoldStep foldLine(const FoldState& before, std::string_view line, const char* classes)
{
    FoldStep step;
    step.after = before;
    const bool commentLine = isCommentLine(line, classes);
    step.after.comment = commentLine ? (before.comment > 0 ? 2 : 1) : 0;
    // True on the second line of a comment run alone: a single comment line has nothing to fold.
    step.previousCommentHeads = before.comment == 1 && commentLine;
    const int outside = before.depth + (before.label ? 1 : 0);
    if (commentLine) {
        // The first line of a run of comment lines heads it; the others sit one level inside.
        step.line = {outside + (before.comment > 0 ? 1 : 0), false};
        return step;
    }
    int depth = before.depth;
    bool label = before.label;
    bool asmCode = before.asmCode;
    int lowest = outside;
    // Inside ASM a `name:` is left to the assembler code and opens no label block.
    if (!asmCode && startsWithLabel(line, classes)) {
        // A label ends the block of the label before it and opens its own.
        lowest = depth;
        label = true;
    }
    // Read after the label test, so the words on a label's own line already count one level
    // deeper.
    const int labelLevel = label ? 1 : 0;
    for (const BlockWord& w : blockWords(line, classes)) {
        if (asmCode && !(w.kind == BlockKind::Asm && w.role == BlockRole::Close))
            continue;
        switch (w.role) {
        case BlockRole::Open:
            ++depth;
            asmCode = w.kind == BlockKind::Asm;
            break;
        case BlockRole::Middle:
            // ELSE belongs to the level of its IF: at depth 1 without a label the line gets level
            // 0, while the next line is back at 1, which makes the ELSE a header too.
            if (depth > 0)
                lowest = std::min(lowest, depth - 1 + labelLevel);
            break;
        case BlockRole::Close:
            // A closing word with nothing open leaves the depth at 0. The kind of block is not
            // compared, so any closing word ends the innermost block.
            depth = std::max(0, depth - 1);
            lowest = std::min(lowest, depth + labelLevel);
            if (w.kind == BlockKind::Asm)
                asmCode = false;
            break;
        }
    }
    step.after.depth = depth;
    step.after.label = label;
    step.after.asmCode = asmCode;
    const int next = depth + labelLevel;
    step.line = {lowest, next > lowest};
    return step;
}

// An empty text gives one line, and a text that ends in a line end gives an empty last line after
// it; the `<=` below lets that line through.
std::vector<FoldLine> foldLevels(std::string_view text, const char* classes)
{
    std::vector<FoldLine> out;
    FoldState state;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const FoldStep step = foldLine(state, text.substr(start, end - start), classes + start);
        // The line before is already in the list, so its header mark is set afterwards, once this
        // line has shown that the comment goes on.
        if (step.previousCommentHeads && !out.empty())
            out.back().header = true;
        out.push_back(step.line);
        state = step.after;
        if (end == text.size())
            break;
        // "\r\n" is stepped over as one line end; taken as two it would add an empty line and
        // shift the lines after it.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

int bracketPartner(std::string_view line, const char* classes, std::size_t column)
{
    if (column >= line.size() || !isCodeClass(classes[column]))
        return -2;
    const char c = line[column];
    const char* const pairs = "()[]";
    const char* at = std::find(pairs, pairs + 4, c);
    if (at == pairs + 4)
        return -2;
    // Opening brackets sit at even places in the table and closing ones right after: for "]" the
    // index is 3, and clearing or setting the lowest bit gives 2 for "[" and 3 for "]".
    const std::size_t index = std::size_t(at - pairs);
    const char open = pairs[index & ~std::size_t(1)];
    const char close = pairs[index | 1];
    const bool forward = c == open;
    int depth = 0;
    // The bracket itself brings the depth to 1 and its partner brings it back to 0. In `f(a(1))`
    // from column 1 the depth goes 1, 2, 1, 0 and the result is 6. Brackets of the other kind are
    // not counted, and the signed index lets a walk to the left run off the start.
    for (long i = long(column); i >= 0 && i < long(line.size()); i += forward ? 1 : -1) {
        if (!isCodeClass(classes[i]))
            continue;
        if (line[std::size_t(i)] == open)
            depth += forward ? 1 : -1;
        else if (line[std::size_t(i)] == close)
            depth += forward ? -1 : 1;
        if (depth == 0)
            return int(i);
    }
    return -1;
}

} // namespace components
