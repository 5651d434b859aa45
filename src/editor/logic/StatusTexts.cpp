/*
 * Builds the status-bar texts from plain values and passes word lookups on to the statement
 * catalogue or the device header.
 */
#include "editor/logic/StatusTexts.h"

namespace editor {
namespace {

// Numbers that are not negative get a blank before them, as the classic Basic conversion writes.
std::string blankedNumber(long long n)
{
    return (n < 0 ? "" : " ") + std::to_string(n);
}

} // namespace

std::string caretText(int column, int line)
{
    return "Line:" + blankedNumber(line + 1LL) + " Col:" + blankedNumber(column + 1LL);
}

int helpTokenColumn(int caretColumn)
{
    return caretColumn < 1 ? caretColumn : caretColumn - 1;
}

std::optional<std::string> statementHelp(const StatementCatalogue& catalogue, std::string_view word)
{
    // A row without a description gives an empty string, which is not the same as nothing.
    if (const StatementRow* row = findStatement(catalogue, word))
        return row->description;
    return std::nullopt;
}

std::optional<std::string> deviceNameHelp(const std::optional<components::DeviceHeader>& header, std::string_view word)
{
    if (!header)
        return std::nullopt;
    return components::registerHelp(*header, word);
}

bool holdsOtherDialect(const StatementCatalogue& catalogue, bool pbpMode)
{
    // Only the Pro table starts with "@"; any other first keyword counts as PicBasic.
    return (catalogue.codes[0].keyword == "@") != pbpMode;
}

} // namespace editor
