// Fold levels and partners of the block structure, over the classes the colouring lexer gives:
// real-looking programs with the expected level of each line ("H" marks a line that heads a block).
#include "components/logic/BlockStructure.h"
#include "components/logic/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace components;

namespace {

// ELSE, ELSEIF, ASM and ENDASM are in neither list, yet the fold tests expect them to shape
// blocks, so a word need not be listed here to count.
Lexer picLexer()
{
    LanguageDefinition lang;
    lang.lineComment1 = "'";
    lang.lineComment2 = ";";
    lang.stringDelimiter = "\"";
    lang.keywords[0] = {"IF", "THEN", "ENDIF", "FOR", "TO", "NEXT", "GOSUB", "GOTO", "HIGH", "LOW", "PAUSE", "RETURN"};
    lang.keywords[1] = {"SELECT CASE", "CASE", "END SELECT", "WHILE", "WEND", "DO", "LOOP", "UNTIL", "REPEAT"};
    return Lexer(lang);
}

struct Row {
    const char* text;
    const char* fold; // level, then "H" when the line heads a block
};

// Level 1 with a header gives "1H", without one "1", the same form as Row::fold.
std::string shown(const FoldLine& line)
{
    return std::to_string(line.level) + (line.header ? "H" : "");
}

// Joins the rows with line ends, but puts none after the last, so the text has as many lines as
// there are rows. The lexer fills one class per character, and foldLevels reads text and classes
// side by side, which is why the buffer must be as long as the text.
void expectFolds(const std::vector<Row>& rows)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += std::string(rows[i].text) + (i + 1 < rows.size() ? "\r\n" : "");
    std::vector<char> classes(text.size());
    picLexer().classify(text, classes.data());
    const std::vector<FoldLine> folds = foldLevels(text, classes.data());
    // Guards the indexing below. It leaves only this helper, not the test that called it.
    ASSERT_EQ(folds.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(shown(folds[i]), rows[i].fold) << "line " << i + 1 << ": " << rows[i].text;
}

// A label heads a block that runs to the next label, taking in the blank line before it. NEXT
// stands at the level of its FOR, and an IF with a target after THEN opens nothing.
TEST(FoldLevels, BlinkWithSubroutines)
{
    expectFolds({
        {"' Blink an LED on PORTB.0", "0H"},
        {"' and count the blinks", "1"},
        {"DEFINE OSC 4", "0"},
        {"i VAR BYTE", "0"},
        {"", "0"},
        {"main:", "0H"},
        {"    FOR i = 1 TO 10", "1H"},
        {"        GOSUB blink", "2"},
        {"    NEXT i", "1"},
        {"    IF PORTA.0 = 1 THEN main", "1"},
        {"    GOTO main", "1"},
        {"", "1"},
        {"blink:", "0H"},
        {"    HIGH PORTB.0 : PAUSE 500", "1"},
        {"    LOW PORTB.0 : PAUSE 500", "1"},
        {"    RETURN", "1"},
    });
}

// ELSEIF and ELSE fall back to the level of their IF and head a new part. A statement after THEN
// makes the IF single-line, and an ENDIF on that same line must not close the outer block, so
// WHILE stays at 1. A comment after THEN is no statement.
TEST(FoldLevels, IfElseNestedAndSingleLine)
{
    expectFolds({
        {"IF x > 10 THEN", "0H"},
        {"    IF y = 0 THEN y = 1", "1"},
        {"    IF z THEN HIGH 1 : ENDIF", "1"},
        {"    WHILE y < 5", "1H"},
        {"        y = y + 1", "2"},
        {"    WEND", "1"},
        {"ELSEIF x > 5 THEN   ' a middle", "0H"},
        {"    x = 0", "1"},
        {"ELSE", "0H"},
        {"    x = 1", "1"},
        {"ENDIF", "0"},
        {"if a then", "0H"},
        {"end if", "0"},
        {"IF a THEN b = 1 ELSE b = 2", "0"},
    });
}

// "loop:" is a label, not the end of a DO. DO WHILE opens one block, not two, since a single LOOP
// brings the level from 2 back to 1. FOR and NEXT on one line cancel out, so that line is no
// header.
TEST(FoldLevels, LoopsSelectAsmAndLabelsNamedLikeKeywords)
{
    expectFolds({
        {"loop:", "0H"},
        {"    DO WHILE x < 3", "1H"},
        {"        x = x + 1", "2"},
        {"    LOOP", "1"},
        {"    REPEAT", "1H"},
        {"        DO", "2H"},
        {"        LOOP UNTIL x = 0", "2"},
        {"    UNTIL x > 9 ; done", "1"},
        {"    SELECT CASE x", "1H"},
        {"        CASE 1", "2"},
        {"            GOTO loop", "2"},
        {"    END SELECT", "1"},
        {"    FOR i = 0 TO 3 : NEXT", "1"},
        {"ASM", "1H"},
        {"    movlw 0x10   ; IF inside asm is no block", "2"},
        {"    if_loop", "2"},
        {"ENDASM", "1"},
        {"    PRINT \"IF THEN FOR\"", "1"},
        {"    ' FOR in a comment", "1"},
    });
}

// A comment run needs at least two lines to fold, and may mix comment signs and indents. A NEXT or
// ENDIF with nothing open leaves the level at 0, and a FOR that is not closed reaches to the end
// of the text.
TEST(FoldLevels, CommentRunsAndUnbalancedText)
{
    expectFolds({
        {"' one comment line folds nothing", "0"},
        {"x = 1", "0"},
        {"; a run", "0H"},
        {"; of three", "1"},
        {"    ' comment lines", "1"},
        {"NEXT", "0"},
        {"ENDIF", "0"},
        {"FOR i = 0 TO 1", "0H"},
        {"    ' inside", "1"},
        {"", "1"},
    });
}

// 4095 fills twelve bits, so with the other fields set beside it an overlap in the packed number
// would show up as a changed state.
TEST(FoldLevels, StatePacksIntoAnInt)
{
    for (const FoldState state :
         {FoldState{}, FoldState{3, true, 0, true}, FoldState{4095, true, 2, true}, FoldState{0, false, 1, false}})
        EXPECT_EQ(FoldState::unpack(state.pack()), state);
}

// Columns count from 0. A partner of -1 means a bracket without a match, -2 that no bracket counts
// at that column.
struct PartnerCase {
    const char* line;
    std::size_t column;
    int partner;
};

TEST(BracketPartner, MatchesWithinTheLineOutsideStringsAndComments)
{
    // In the first line the brackets open at 4 and 9 and close at 15 and 16, so depth decides. The
    // last row shows that only brackets of the same kind are counted: "[" at 1 meets "]" at 4
    // despite the open "(".
    const PartnerCase cases[] = {
        {"x = (a + (b * 2))", 4, 16},
        {"x = (a + (b * 2))", 16, 4},
        {"x = (a + (b * 2))", 9, 15},
        {"SEROUT2 p, 84, [HEX4 w]", 15, 22},
        {"x = (a + \")\"", 4, -1},
        {"x = (a ' )", 4, -1},
        {"x = a)", 5, -1},
        {"x = a", 2, -2},
        {"' (comment)", 2, -2},
        {"a[(1])", 1, 4},
    };
    const Lexer lexer = picLexer();
    for (const PartnerCase& c : cases) {
        const std::string line = c.line;
        std::vector<char> classes(line.size());
        lexer.classify(line, classes.data());
        EXPECT_EQ(bracketPartner(line, classes.data(), c.column), c.partner) << c.line << " @" << c.column;
    }
}

// The numbers are start column and length: "SELECT CASE" starts at 5 and is 11 long, its inner
// blank included. The single-line IF is listed too, although the fold tests expect it to open no
// level. The label is not a block word and is reported apart.
TEST(BlockWords, NamesTheWordsAndTheirPlaces)
{
    const Lexer lexer = picLexer();
    const std::string line = "top: SELECT CASE x : END SELECT : IF a THEN b : ENDIF";
    std::vector<char> classes(line.size());
    lexer.classify(line, classes.data());
    const std::vector<BlockWord> expected = {
        {BlockKind::Select, BlockRole::Open, 5, 11},
        {BlockKind::Select, BlockRole::Close, 21, 10},
        {BlockKind::If, BlockRole::Open, 34, 2},
        {BlockKind::If, BlockRole::Close, 48, 5},
    };
    EXPECT_EQ(blockWords(line, classes.data()), expected);
    EXPECT_TRUE(startsWithLabel(line, classes.data()));
}

} // namespace
