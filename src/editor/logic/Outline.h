#pragma once
// The outline of a document: the names it defines and the files it includes, each with its line,
// read from the byte lexer's runs of the text. Plain data, so the outline panel, Go to Definition
// and completion all read one list.

#include "components/logic/Lexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace editor {

enum class OutlineKind { Label, Subroutine, Include, Constant, Variable, Alias, Define };

struct OutlineEntry {
    OutlineKind kind;
    std::string name; // as written; for an include, the file name between the quotes
    int line;         // from 0

    bool operator==(const OutlineEntry&) const = default;
};

// The entries of `text` in file order. Labels are `name:` at a line's start (blanks before it
// allowed); a label that a GOSUB names anywhere in the text is a subroutine. `name CON value` is a
// constant, `name VAR BYTE` (WORD, BIT, LONG, or an array of them) a variable, `name VAR other` an
// alias, `DEFINE name ...` a define, `INCLUDE "file"` an include; PicBasic's `SYMBOL name = value`
// is a constant when the value is a number, else an alias. Comments, strings, ASM ... ENDASM blocks
// and `@` lines define nothing. Names compare without regard to letter case.
std::vector<OutlineEntry> outlineOf(std::string_view text, const components::Lexer& lexer);

// The same with a lexer that knows only PicBasic's comment and string rules.
std::vector<OutlineEntry> outlineOf(std::string_view text);

// The entries sorted by name (letter case ignored), file order among equal names.
std::vector<OutlineEntry> sortedByName(std::vector<OutlineEntry> entries);

// The names the document defines (labels, subroutines, constants, variables, aliases and defines),
// each once, in file order: what completion offers beside the keywords.
std::vector<std::string> outlineNames(const std::vector<OutlineEntry>& entries);

// The definition of `name` among the entries (an include by its file name), else nullptr.
const OutlineEntry* definitionOf(const std::vector<OutlineEntry>& entries, std::string_view name);

// "label", "subroutine", "include", "constant", "variable", "alias", "define".
const char* outlineKindName(OutlineKind kind);

// The word (letters, digits, '_') of `line` that holds byte `column` or ends right before it;
// empty when there is none. For the file name of an INCLUDE line, the text between its quotes
// when `column` lies inside them.
std::string nameAt(std::string_view line, std::size_t column);

} // namespace editor
