#pragma once
// The PicBasic vocabulary of a document window: the six keyword groups the editor colours, built
// from the statement catalogue, the dialect and the ports of the selected device.

#include "components/logic/Language.h"
#include "editor/logic/StatementTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace editor {

using workspace::DevicePortCount;
using workspace::DevicePorts;

using KeywordGroups = std::array<std::vector<std::string>, components::KeywordGroupCount>;

// Keyword groups 0 to 5 for the dialect: statements (and, for PicBasic Pro, the port names of the
// device), defines, variable sizes, math functions, logic operators and output modifiers.
KeywordGroups reservedWords(const StatementCatalogue& catalogue, bool pbpMode, const DevicePorts& ports);

// The comment and string rules of PicBasic source; the keyword groups are left empty.
components::LanguageDefinition picBasicLanguage();

} // namespace editor
