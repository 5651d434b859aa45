/*
 * Turns an error number into its fixed text by walking a small table in order, and builds an error
 * from that text and a detail.
 */
#include "components/logic/AppError.h"

#include <array>
#include <utility>

namespace components {

std::string errorDescription(int number)
{
    static constexpr std::array<std::pair<int, const char*>, 7> table = {{
        {ErrTypeMismatch, "Type mismatch"},
        {ErrFileNotFound, "File not found"},
        {ErrPermissionDenied, "Permission denied"},
        {ErrPathFileAccess, "Path/File access error"},
        {ErrObjectNotSet, "Object variable or With block variable not set"},
        {ErrPrinterError, "Printer error"},
        {ErrCancel, "Cancel was selected."},
    }};
    for (const auto& [n, text] : table)
        if (n == number)
            return text;
    return {};
}

AppError basicError(int number, const std::string& detail)
{
    // The detail is joined on exactly as given, so a caller that wants a blank before it passes
    // one.
    return {number, errorDescription(number) + detail};
}

} // namespace components
