#pragma once
// The status-bar texts of a document window: the caret position and the help line of the
// statement under the caret.

#include "components/logic/DeviceHeader.h"
#include "editor/logic/StatementTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// "Line: 12 Col: 5" for the text position (column, line), both counted from 0.
std::string caretText(int column, int line);

// The column whose token the caret's help is taken from: the character before the caret, so that
// a caret just after a word still names it; at the start of a line the first character.
int helpTokenColumn(int caretColumn);

// The description of the first row whose keyword equals `word` ignoring letter case; nothing
// when no row matches (the help line then keeps its text).
std::optional<std::string> statementHelp(const StatementCatalogue& catalogue, std::string_view word);

// The help of a register or bit name of the device's header ("TRISB  0x86  bits TRISB7..TRISB0",
// "RCIF  PIR1 bit 5"); nothing without a header or for a name it does not hold.
std::optional<std::string> deviceNameHelp(const std::optional<components::DeviceHeader>& header, std::string_view word);

// True when row 1 of the catalogue belongs to the other compiler than `pbpMode` names.
bool holdsOtherDialect(const StatementCatalogue& catalogue, bool pbpMode);

} // namespace editor
