#pragma once
// The statement help catalogue: keyword, syntax line and description of each BASIC statement of the
// configured compiler, and the DEFINE words of PicBasic Pro. All document windows share one.

#include <array>
#include <string>
#include <string_view>

namespace editor {

struct StatementRow {
    std::string keyword;
    std::string syntax;
    std::string description;

    bool operator==(const StatementRow&) const = default;
};

inline constexpr int StatementRows = 97;
inline constexpr int DefineCount = 66;

// codes[i] is row i + 1; defines[i] is entry i + 1. Row 1's keyword tells the dialect it holds:
// "@" for PicBasic Pro, "Branch" for PicBasic.
struct StatementCatalogue {
    std::array<StatementRow, StatementRows> codes;
    std::array<std::string, DefineCount> defines;
};

// The process-wide catalogue (PBPCodes and PBPDefines).
extern StatementCatalogue PBPCatalogue;

// Fills the catalogue for PicBasic Pro (all 97 rows and the 66 defines) or for PicBasic (rows 1 to
// 40, rows 41 to 97 emptied, the defines left as they are).
void InitPBPCodes(StatementCatalogue& catalogue, bool pbpMode);

// The first row, from row 1 on, whose keyword equals `word` ignoring ASCII letter case; nullptr
// when none does or `word` is empty.
const StatementRow* findStatement(const StatementCatalogue& catalogue, std::string_view word);

} // namespace editor
