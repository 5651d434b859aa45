#pragma once
// The block structure of a program, read from the lexer's classes of each line: the keywords that
// open and close blocks (IF/ENDIF, FOR/NEXT, WHILE/WEND, SELECT CASE/END SELECT, REPEAT/UNTIL,
// DO/LOOP, ASM/ENDASM), labels, and comment lines. From them come the fold levels (one line at a
// time, from the state the line before left) and the partners of brackets and block keywords.
//
// A block keyword counts only as the first word of a statement (at the line's start, after a label
// or after a ':'), so `GOTO loop` closes no DO and the UNTIL of `LOOP UNTIL x` closes no REPEAT.
// An IF whose THEN is followed by a statement on the same line opens no block; an ENDIF later on
// that line closes it there.

#include <cstdint>
#include <string_view>
#include <vector>

namespace components {

enum class BlockKind : unsigned char { If, For, While, Select, Repeat, Do, Asm };
enum class BlockRole : unsigned char { Open, Middle, Close }; // Middle: ELSE, ELSEIF

struct BlockWord {
    BlockKind kind;
    BlockRole role;
    std::size_t column; // byte offset of the word in the line
    std::size_t length; // bytes, both words of "SELECT CASE" / "END SELECT" included
    bool operator==(const BlockWord&) const = default;
};

// What one line leaves for the next.
struct FoldState {
    int depth = 0;        // open blocks
    bool label = false;   // a label's block is open (it runs to the next label)
    int comment = 0;      // the line was a comment line (nothing but a comment): 1 the first of
                          // a run, 2 one after it
    bool asmCode = false; // inside ASM ... ENDASM: only ENDASM counts

    bool operator==(const FoldState&) const = default;
    // Packed into one int, as the editor keeps it beside each line.
    int pack() const;
    static FoldState unpack(int packed);
};

// The fold of one line: its level (0 at the outside) and whether it heads a block.
struct FoldLine {
    int level = 0;
    bool header = false;
    bool operator==(const FoldLine&) const = default;
};

struct FoldStep {
    FoldLine line;
    FoldState after;
    // When the line before was the first of a run of comment lines (FoldState::comment 1): whether
    // it heads a fold, which only this line tells. Otherwise the line before stays as it was.
    bool previousCommentHeads = false;
};

// `line` is one line without its line end; `classes` the lexer's class of each of its bytes.
std::vector<BlockWord> blockWords(std::string_view line, const char* classes);
// Whether the line starts with a label (`name:`, blanks before it allowed).
bool startsWithLabel(std::string_view line, const char* classes);
// Whether the line holds a comment and nothing else but blanks.
bool isCommentLine(std::string_view line, const char* classes);

FoldStep foldLine(const FoldState& before, std::string_view line, const char* classes);

// The fold of every line of `text` (lines ended by "\r\n", "\n" or "\r"), `classes` holding a class
// per byte of it; the whole-text form of foldLine.
std::vector<FoldLine> foldLevels(std::string_view text, const char* classes);

// The partner of the bracket at `column` of the line (a "(" or "[" and its closing one), matched
// within the line outside strings and comments: its column, -1 when it has none, -2 when `column`
// holds no bracket.
int bracketPartner(std::string_view line, const char* classes, std::size_t column);

} // namespace components
