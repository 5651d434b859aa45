/*
 * Checks how a statement catalogue and a device's ports turn into the editor's keyword groups. The
 * fixture's build fills m_catalogue for one dialect and hands it to reservedWords; the tests then
 * find words by group index through groupOf. Group 0 holds the statements followed by the port
 * names. The last test stands apart and looks at the language's comment and string marks.
 */
#include "editor/logic/Vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace editor;

namespace {

bool holds(const std::vector<std::string>& group, const std::string& word)
{
    // The comparison is exact, so the table must spell a word in the catalogue's letter case:
    // "Next", not "NEXT".
    return std::find(group.begin(), group.end(), word) != group.end();
}

// The group that holds `word`, or -1.
int groupOf(const KeywordGroups& groups, const std::string& word)
{
    // The first group with the word wins; a second copy in a later group would go unnoticed.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (holds(groups[g], word))
            return int(g);
    }
    return -1;
}

DevicePorts portsOf(std::initializer_list<std::pair<int, int>> values)
{
    DevicePorts ports;
    for (const auto& [index, value] : values)
        ports.value[std::size_t(index)] = value;
    return ports;
}

class VocabularyTest : public ::testing::Test {
protected:
    KeywordGroups build(bool pbpMode, const DevicePorts& ports = {})
    {
        // The catalogue must be filled before reservedWords reads it. Each call fills it again, so
        // a test can build both dialects in turn; the groups returned earlier hold their own
        // strings.
        InitPBPCodes(m_catalogue, pbpMode);
        return reservedWords(m_catalogue, pbpMode, ports);
    }

    StatementCatalogue m_catalogue;
};

struct WordCase {
    const char* word;
    int proGroup; // -1: a plain word
    int picBasicGroup;
};

TEST_F(VocabularyTest, WordsByDialect)
{
    // The numbered modifiers are tested at their edges: BIN runs from 1 to 16, so BIN0 and BIN17
    // are plain words, as are DEC6 and HEX5. A define is found both with its value and without it.
    const WordCase cases[] = {
        {"@", 0, -1},
        {"HSerout", 0, -1},
        {"Branch", 0, 0},
        {"Symbol", -1, 0},
        {"Next", 0, 0},
        {"DEFINE", 1, -1},
        {"ADC_SAMPLEUS 50", 1, -1},
        {"ADC_SAMPLEUS", 1, -1},
        {"XOUTXLAT_OFF", 1, -1},
        {"WORD", 2, -1},
        {"BIT", 2, -1},
        {"ABS", 3, -1},
        {"SQR", 3, -1},
        {"MAX", 3, 3},
        {"MIN", 3, 3},
        {"XOR", 4, 4},
        {"NOT", 4, 4},
        {"BIN", 5, -1},
        {"ISBIN", 5, -1},
        {"BIN1", 5, -1},
        {"BIN16", 5, -1},
        {"ISBIN16", 5, -1},
        {"BIN17", -1, -1},
        {"DEC5", 5, -1},
        {"ISDEC5", 5, -1},
        {"DEC6", -1, -1},
        {"HEX4", 5, -1},
        {"SHEX4", 5, -1},
        {"HEX5", -1, -1},
        {"REP", 5, -1},
        {"STR", 5, -1},
        {"BIN0", -1, -1},
    };
    const KeywordGroups pro = build(true);
    const KeywordGroups picBasic = build(false);
    for (const WordCase& c : cases) {
        EXPECT_EQ(groupOf(pro, c.word), c.proGroup) << c.word;
        EXPECT_EQ(groupOf(picBasic, c.word), c.picBasicGroup) << c.word;
    }
}

TEST_F(VocabularyTest, GroupSizesAndOrder)
{
    const KeywordGroups pro = build(true);
    EXPECT_EQ(pro[0].size(), std::size_t(StatementRows));
    EXPECT_EQ(pro[1].size(), std::size_t(DefineCount));
    // Four prefixes (none, I, S, IS) go with BIN alone and 1 to 16, DEC alone and 1 to 5, HEX
    // alone and 1 to 4; REP and STR make the 2. That is 68 + 24 + 20 + 2 = 114.
    EXPECT_EQ(pro[5].size(), std::size_t(4 * 17 + 4 * 6 + 4 * 5 + 2));
    const std::vector<std::string> modifierStart = {"BIN", "IBIN", "SBIN", "ISBIN", "BIN1", "IBIN1"};
    EXPECT_TRUE(std::equal(modifierStart.begin(), modifierStart.end(), pro[5].begin()));
    EXPECT_EQ(pro[5].back(), "STR");

    const KeywordGroups picBasic = build(false);
    EXPECT_EQ(picBasic[0].size(), std::size_t(41));
    EXPECT_EQ(picBasic[0].back(), "Symbol");
    EXPECT_TRUE(picBasic[1].empty());
    EXPECT_TRUE(picBasic[2].empty());
    EXPECT_TRUE(picBasic[5].empty());
}

TEST_F(VocabularyTest, StatementsStopAtFirstBlankKeyword)
{
    // build is bypassed because the row has to be blanked between filling and reading. Rows 0 to 4
    // remain, and Symbol is still added after them because the words are asked for with the flag
    // false.
    InitPBPCodes(m_catalogue, true);
    m_catalogue.codes[5].keyword = "  ";
    const KeywordGroups groups = reservedWords(m_catalogue, false, {});
    EXPECT_EQ(groups[0], (std::vector<std::string>{"@", "Asm", "EndAsm", "Branch", "BranchL", "Symbol"}));
}

TEST_F(VocabularyTest, PortNamesFollowTheDevice)
{
    struct PortCase {
        DevicePorts ports;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // Index 0 stands for GPIO, which has no TRIS partner, and 1 to 9 for ports A to J without I: 8
    // gives PORTH, 9 gives PORTJ. A port with no value set adds no words.
    const PortCase cases[] = {
        {portsOf({{0, 6}}), {"GPIO"}, {"PORTA", "TRISA", "PORTB", "TRISB", "PORTJ"}},
        {portsOf({{1, 5}, {2, 8}}), {"PORTA", "TRISA", "PORTB", "TRISB"}, {"GPIO", "PORTC", "TRISC"}},
        {portsOf({{8, 1}, {9, 8}}), {"PORTH", "TRISH", "PORTJ", "TRISJ"}, {"PORTI", "TRISI", "PORTG"}},
        {DevicePorts{}, {}, {"GPIO", "PORTA", "TRISA"}},
    };
    for (const PortCase& c : cases) {
        const KeywordGroups pro = build(true, c.ports);
        for (const std::string& word : c.in)
            EXPECT_EQ(groupOf(pro, word), 0) << word;
        for (const std::string& word : c.out)
            EXPECT_EQ(groupOf(pro, word), -1) << word;
        // The same ports add nothing in the other dialect.
        const KeywordGroups picBasic = build(false, c.ports);
        for (const std::string& word : c.in)
            EXPECT_EQ(groupOf(picBasic, word), -1) << word;
    }
    const KeywordGroups withPorts = build(true, portsOf({{0, 1}, {3, 8}}));
    // Ports come after the statements in index order, each PORT name before its TRIS name.
    EXPECT_EQ(std::vector<std::string>(withPorts[0].end() - 3, withPorts[0].end()),
              (std::vector<std::string>{"GPIO", "PORTC", "TRISC"}));
}

TEST(PicBasicLanguage, CommentsAndStrings)
{
    const components::LanguageDefinition language = picBasicLanguage();
    EXPECT_EQ(language.lineComment1, "'");
    EXPECT_EQ(language.lineComment2, ";");
    EXPECT_EQ(language.stringDelimiter, "\"");
    // picBasicLanguage is told neither dialect nor device, on which the words depend, so its
    // keyword groups are empty.
    for (const auto& group : language.keywords)
        EXPECT_TRUE(group.empty());
}

} // namespace
