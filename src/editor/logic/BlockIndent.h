#pragma once
// The lines a block indent or outdent works on, and what an outdent removes from one line.

#include <string_view>

namespace editor {

struct LineRange {
    int first = 0;
    int last = 0;
    bool operator==(const LineRange&) const = default;
};

// The selected lines when text is selected, else the caret line alone. A selection that ends at the
// start of a line does not take that line.
LineRange blockLines(bool textSelected, int selectionStartLine, int selectionEndLine, int caretLine,
                     int selectionEndColumn);

// How many characters an outdent deletes from the start of `line`: a leading tab alone, else up
// to four leading blanks.
int outdentWidth(std::string_view line);

} // namespace editor
