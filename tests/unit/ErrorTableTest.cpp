#include "components/logic/AppError.h"

#include <gtest/gtest.h>

using namespace components;

namespace {

TEST(ErrorTableTest, NumbersCarryTheirClassicDescriptions)
{
    const struct {
        int number;
        const char* description;
    } cases[] = {
        {ErrTypeMismatch, "Type mismatch"},
        {ErrFileNotFound, "File not found"},
        {ErrPermissionDenied, "Permission denied"},
        {ErrPathFileAccess, "Path/File access error"},
        {ErrObjectNotSet, "Object variable or With block variable not set"},
        {ErrPrinterError, "Printer error"},
        {ErrCancel, "Cancel was selected."},
        {12345, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorDescription(c.number), c.description) << c.number;
}

TEST(ErrorTableTest, AnErrorShowsItsNumberDescriptionAndDetail)
{
    EXPECT_EQ(errorText(basicError(ErrObjectNotSet)), "Error( 91): Object variable or With block variable not set");
    EXPECT_EQ(errorText(basicError(ErrPermissionDenied, ": cannot read /x")),
              "Error( 70): Permission denied: cannot read /x");
}

} // namespace
