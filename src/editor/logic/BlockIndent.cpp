/*
 * Works out, from plain numbers and text, which lines a block command covers and how much an
 * outdent removes.
 */
#include "editor/logic/BlockIndent.h"

namespace editor {

LineRange blockLines(bool textSelected, int selectionStartLine, int selectionEndLine, int caretLine,
                     int selectionEndColumn)
{
    if (!textSelected)
        return {caretLine, caretLine};
    if (selectionEndColumn == 0 && selectionEndLine > selectionStartLine)
        --selectionEndLine;
    return {selectionStartLine, selectionEndLine};
}

int outdentWidth(std::string_view line)
{
    if (!line.empty() && line.front() == '\t')
        return 1;
    // Blanks before a tab count alone: two blanks and a tab give 2.
    int width = 0;
    while (width < 4 && std::size_t(width) < line.size() && line[std::size_t(width)] == ' ')
        ++width;
    return width;
}

} // namespace editor
