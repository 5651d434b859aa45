#pragma once
// The statement help catalogue: keyword, syntax line and description of each BASIC statement of the
// configured compiler, and the DEFINE words of PicBasic Pro. All document windows share one.

#include "workspace/logic/Workspace.h"

#include <string_view>

namespace editor {

using workspace::DefineCount;
using workspace::StatementCatalogue;
using workspace::StatementRow;
using workspace::StatementRows;

// Fills the catalogue for PicBasic Pro (all 97 rows and the 66 defines) or for PicBasic (rows 1 to
// 40, rows 41 to 97 emptied, the defines left as they are).
void InitPBPCodes(StatementCatalogue& catalogue, bool pbpMode);

// The first row, from row 1 on, whose keyword equals `word` ignoring ASCII letter case; nullptr
// when none does or `word` is empty.
const StatementRow* findStatement(const StatementCatalogue& catalogue, std::string_view word);

} // namespace editor
