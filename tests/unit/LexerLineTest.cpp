#include "components/logic/Lexer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace components {

// Runs as "class x length" in a failure message.
[[maybe_unused]] static void PrintTo(const TokenRun& run, std::ostream* out)
{
    *out << run.tokenClass << 'x' << run.length;
}

} // namespace components

using namespace components;

// A line is coloured alone, so nothing in a language definition may match across a line end: a
// comment start or a keyword phrase holding one matches nothing.
TEST(LexerLine, DefinitionsHoldingALineEndMatchNothing)
{
    struct Case {
        const char* what;
        LanguageDefinition language;
        std::string text;
        std::vector<TokenRun> runs;
    };
    const Case cases[] = {
        {"a comment start over two lines",
         {"'", "x\ny", "\"", {}},
         "x\ny",
         {{Symbol, 1}, {Whitespace, 1}, {Symbol, 1}}},
        {"a keyword phrase over two lines",
         {"'", ";", "\"", {{{"GOTO \nX"}}}},
         "goto \nx",
         {{Symbol, 4}, {Whitespace, 2}, {Symbol, 1}}},
        {"bytes found by the fuzzer",
         {"", std::string("\xff\r\0\n", 4), "", {}},
         std::string("\xff\r\0\n\\", 5),
         {{Special, 1}, {Whitespace, 1}, {Special, 1}, {Whitespace, 1}, {Special, 1}}},
    };
    for (const Case& c : cases) {
        const Lexer lexer(c.language);
        EXPECT_EQ(lexer.lex(c.text), c.runs) << c.what;
    }
}
