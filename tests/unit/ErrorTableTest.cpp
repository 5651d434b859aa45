#include "components/logic/AppError.h"

#include <gtest/gtest.h>

using namespace components;

namespace {

// The numbers and texts are the ones users see and search for, so they are written out here
// rather than taken from the code's own table: a changed number or text must fail this test.
TEST(ErrorTableTest, NumbersCarryTheirClassicDescriptions)
{
    const struct {
        int constant;
        int number;
        const char* description;
    } cases[] = {
        {ErrTypeMismatch, 13, "Type mismatch"},
        {ErrFileNotFound, 53, "File not found"},
        {ErrPermissionDenied, 70, "Permission denied"},
        {ErrPathFileAccess, 75, "Path/File access error"},
        {ErrObjectNotSet, 91, "Object variable or With block variable not set"},
        {ErrPrinterError, 482, "Printer error"},
        {ErrCancel, 32755, "Cancel was selected."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.constant, c.number) << c.description;
        EXPECT_EQ(errorDescription(c.number), c.description) << c.number;
    }
}

TEST(ErrorTableTest, ANumberOutsideTheTableHasNoDescription)
{
    for (const int number : {0, -1, 1, 52, 54, 12345})
        EXPECT_EQ(errorDescription(number), "") << number;
}

TEST(ErrorTableTest, AnErrorShowsItsNumberDescriptionAndDetail)
{
    EXPECT_EQ(errorText(basicError(53)), "Error( 53): File not found");
    EXPECT_EQ(errorText(basicError(91)), "Error( 91): Object variable or With block variable not set");
    EXPECT_EQ(errorText(basicError(70, ": cannot read /x")), "Error( 70): Permission denied: cannot read /x");
    EXPECT_EQ(errorText(basicError(32755)), "Error( 32755): Cancel was selected.");
}

TEST(ErrorTableTest, ANegativeNumberIsShownWithItsSignInsteadOfTheBlank)
{
    EXPECT_EQ(errorText(AppError{-1, "Unknown"}), "Error(-1): Unknown");
    EXPECT_EQ(errorText(AppError{0, ""}), "Error( 0): ");
}

} // namespace
