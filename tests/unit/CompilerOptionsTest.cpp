/*
 * Checks the option text stored for the compiler, where the quiet switch is added for the
 * assembler, and the caption that counts down to the closing of the output screen.
 */
#include "compile/logic/CompilerOptions.h"

#include <gtest/gtest.h>

TEST(CompilerOptionsTest, AssemblerSwitchGetsTheQuietOptionOnce)
{
    // Blanks at the ends are trimmed only when -oq is added; text that already has it in either
    // case, or has no -ampasm, comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"-ampasm", "-ampasm -oq"},
        {"  -AMPASM  ", "-AMPASM -oq"},
        {" -ampasm -v ", "-ampasm -v -oq"},
        {" -ampasm -OQ ", " -ampasm -OQ "},
        {"-ampasm -oq", "-ampasm -oq"},
        {"  -v  ", "  -v  "},
        {"", ""},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(build::storedCompilerOptions(typed), stored) << '"' << typed << '"';
}

TEST(CompilerOptionsTest, AutoCloseTextWritesTheSecondsWithALeadingBlank)
{
    EXPECT_EQ(build::autoCloseText(5), "Auto Close Compiler Output Screen in: 5 Secs");
    EXPECT_EQ(build::autoCloseText(60), "Auto Close Compiler Output Screen in: 60 Secs");
    EXPECT_EQ(build::autoCloseText(1), "Auto Close Compiler Output Screen in: 1 Secs");
}
