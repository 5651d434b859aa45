/*
 * Tests the search through files from its smallest part upwards. LineMatcher finds a query in one
 * line, NameFilter picks file names, findInText applies a matcher to a whole text, and FileSearch
 * walks a folder and reports the lines it found through a callback. The first tests need no files;
 * the last one builds a small tree in a temporary folder. Offsets from LineMatcher count bytes,
 * whereas columns in a FoundLine count characters.
 */
#include "app/logic/FindInFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace {

using app::FindQuery;
using app::LineMatcher;

// The flags after the text of a query stand for regular expression, match case and whole word, in
// that order; those left out are off.
struct MatchCase {
    FindQuery query;
    const char* line;
    int offset; // -1: no match
    int length;
};

TEST(FindInFilesTest, MatchesALineAsTheQuerySays)
{
    // Two rows guard the restart after a failed attempt. "aab" in "aaab" is found at 1, although
    // the attempt at 0 fails on its third letter, and "port" as a whole word passes over PORTB at
    // 0 and is found at 8.
    const MatchCase cases[] = {
        {{"led"}, "  HIGH LED", 7, 3},               // letter case ignored
        {{"led", false, true}, "  HIGH LED", -1, 0}, // match case
        {{"LED", false, true}, "  HIGH LED", 7, 3},
        {{"led"}, "ledger: toggle LED", 0, 3},                      // the first match
        {{"led", false, false, true}, "ledger: toggle LED", 15, 3}, // whole word passes over "ledger"
        {{"led", false, false, true}, "led_on = 1", -1, 0},         // "_" is a word character
        {{"led", false, false, true}, "(led)", 1, 3},
        {{"pause \\d+", true}, "    PAUSE 500 ' wait", 4, 9},
        {{"^main:", true}, "main: GOTO main", 0, 5},
        {{"^main:", true}, " main:", -1, 0},
        {{"port[ab]", true, true}, "TRISB = PORTB", -1, 0},
        {{"port", true, false, true}, "PORTB = PORT", 8, 4},
        {{"é"}, "' café au lait", 5, 2}, // bytes of UTF-8
        {{"abc"}, "ab", -1, 0},
        {{"aab"}, "aaab", 1, 3},
    };
    for (const auto& c : cases) {
        const LineMatcher matcher(c.query);
        ASSERT_TRUE(matcher.valid()) << c.query.text;
        const auto hit = matcher.match(c.line);
        // The row ends here because -1 must not reach the casts to size_t below.
        if (c.offset < 0) {
            EXPECT_FALSE(hit) << c.query.text << " in " << c.line;
            continue;
        }
        ASSERT_TRUE(hit) << c.query.text << " in " << c.line;
        EXPECT_EQ(*hit, (app::LineMatch{std::size_t(c.offset), std::size_t(c.length)})) << c.query.text;
    }
}

TEST(FindInFilesTest, RefusesWhatCannotMatch)
{
    // Empty text, an expression that does not compile and text with a line break are refused when
    // the matcher is built. Text is searched line by line, so a break could not be found.
    const FindQuery cases[] = {{""}, {"(unclosed", true}, {"a\nb"}};
    for (const auto& c : cases)
        EXPECT_FALSE(LineMatcher(c).valid()) << c.text;
}

TEST(FindInFilesTest, FilterTakesNamesByPatternIgnoringCase)
{
    // Blanks around a pattern are ignored, "?" stands for exactly one character, and an empty
    // filter takes every name. A pattern must cover the whole name: "blink.pbp~" is not taken by
    // "*.pbp".
    const struct {
        const char* filter;
        const char* name;
        bool taken;
    } cases[] = {
        {"*.pbp;*.pbc;*.bas;*.inc", "blink.pbp", true},
        {"*.pbp;*.pbc;*.bas;*.inc", "BLINK.PBP", true},
        {"*.pbp;*.pbc;*.bas;*.inc", "defs.inc", true},
        {"*.pbp;*.pbc;*.bas;*.inc", "blink.asm", false},
        {"*.pbp;*.pbc;*.bas;*.inc", "blink.pbp~", false},
        {" *.asm ; *.lst ", "out.lst", true},
        {"main?.pbp", "main2.pbp", true},
        {"main?.pbp", "main.pbp", false},
        {"*", "anything", true},
        {"", "anything", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::NameFilter(c.filter).matches(c.name), c.taken) << c.filter << " / " << c.name;
}

TEST(FindInFilesTest, EachLineIsFoundOnceWithItsNumberAndCharacterColumn)
{
    const LineMatcher plain(FindQuery{"high"});
    // This expression finds the same places as the plain query, so one set of expectations serves
    // both kinds of matcher.
    const LineMatcher regex(FindQuery{"hi.h", true});
    // Lines count from 0. The second has two matches but is reported once, at the first. In the
    // third, five characters in seven bytes stand before the match, so column 5 shows that
    // characters are counted.
    const std::string text = "main:\r\n  HIGH 0 : high 1\n'\xc3\xa9t\xc3\xa9 high\nlow 0\nhigh";
    for (const LineMatcher* matcher : {&plain, &regex}) {
        std::vector<app::FoundLine> found;
        app::findInText(*matcher, text, "/x.pbp", found);
        ASSERT_EQ(found.size(), 3u);
        EXPECT_EQ(found[0].line, 1);
        EXPECT_EQ(found[0].column, 2);
        EXPECT_EQ(found[0].length, 4);
        EXPECT_EQ(found[0].text, "  HIGH 0 : high 1");
        EXPECT_EQ(found[1].line, 2);
        EXPECT_EQ(found[1].column, 5); // é counts as one character
        EXPECT_EQ(found[2].line, 4);
        EXPECT_EQ(found[2].text, "high");
    }
}

TEST(FindInFilesTest, DecodesLikeADocument)
{
    EXPECT_EQ(app::decodedText("caf\xc3\xa9"), "caf\xc3\xa9");
    // A lone 0xE9 is not valid UTF-8, so it is read as a Windows-1252 letter and comes out as the
    // same two bytes as above.
    EXPECT_EQ(app::decodedText("caf\xe9"), "caf\xc3\xa9"); // not UTF-8: Windows-1252
}

class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seed and the test's name go into the folder name to keep runs and tests apart. What
        // an earlier run with the same name left is removed first, since an extra file would
        // change the counts.
        root = std::filesystem::temp_directory_path() /
               ("ravelin-find-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "sub" / "deeper");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    // Searches the folder for "toggle" and returns each hit as "path:line:text", with the path
    // relative to the root and the line counted from 1. It sets the folder itself, so callers fill
    // in just the rest of the scope. The final counts go to the member for the test to read.
    std::vector<std::string> run(app::SearchScope scope, std::unordered_map<std::string, std::string> open = {})
    {
        scope.folder = root.string();
        app::FileSearch search(FindQuery{"toggle"}, scope, std::move(open));
        std::atomic<bool> cancel{false};
        std::vector<std::string> seen;
        counts = search.run(
            cancel,
            [&](std::vector<app::FoundLine>&& lines, const app::SearchCounts&) {
                // Lines are appended, because the callback receives them in a vector and may be
                // called more than once.
                for (const auto& line : lines)
                    seen.push_back(std::filesystem::path(line.file).lexically_relative(root).generic_string() + ":" +
                                   std::to_string(line.line + 1) + ":" + line.text);
            },
            1);
        return seen;
    }
    std::filesystem::path root;
    app::SearchCounts counts;
};

TEST_F(FileSearchTest, WalksInNameOrderThroughSubfoldersAndTheFilter)
{
    // b.pbp is written before a.pbp, so the expected order has to come from the walk and not from
    // the order of creation.
    write("b.pbp", "x\nTOGGLE led\n");
    write("a.pbp", "toggle 1\n");
    write("a.asm", "toggle\n");
    write("sub/c.inc", "\xe9 toggle\n");
    write("sub/deeper/d.bas", "toggle\n");
    // A link back up must not send the walk round in circles. Wine has no directory links; the
    // rest of the walk is the same there.
    std::error_code noLinks;
    // With the error_code argument a link that cannot be made does not throw, and the test goes on
    // without it.
    std::filesystem::create_directory_symlink(root, root / "sub" / "loop", noLinks);
    const std::vector<std::string> all = {"a.pbp:1:toggle 1", "b.pbp:2:TOGGLE led", "sub/c.inc:1:\xc3\xa9 toggle",
                                          "sub/deeper/d.bas:1:toggle"};
    EXPECT_EQ(run({}), all);
    // a.asm does not pass the default filter and is not counted as searched, although it contains
    // the word.
    EXPECT_EQ(counts.filesSearched, 4);
    EXPECT_EQ(counts.filesMatched, 4);
    app::SearchScope flat;
    flat.subfolders = false;
    EXPECT_EQ(run(flat), (std::vector<std::string>{"a.pbp:1:toggle 1", "b.pbp:2:TOGGLE led"}));
    app::SearchScope asm_;
    asm_.filter = "*.asm";
    EXPECT_EQ(run(asm_), (std::vector<std::string>{"a.asm:1:toggle"}));
    // An open document is searched in its text.
    const std::string open = std::filesystem::canonical(root / "b.pbp").string();
    EXPECT_EQ(run({}, {{open, "no\nno\ntoggle here"}})[1], "b.pbp:3:toggle here");
}

} // namespace
