#pragma once
// The numbers the editor control and its host exchange: editor command codes and style flags.

namespace components {

// Codes of the control's ExecuteCommand event; the host answers these three itself.
enum EditorCommand : int {
    CommandGotoLine = 39,
    CommandIndent = 43,  // indent the selected lines
    CommandOutdent = 44, // outdent the selected lines
};

// Style flags of a colour table class, or-ed together.
enum StyleFlag : int {
    StyleBold = 1,
    StyleItalic = 2,
    StyleUnderline = 4,
};

} // namespace components
