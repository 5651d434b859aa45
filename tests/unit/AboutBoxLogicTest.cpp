/*
 * Tests the about box's logic without opening a window: the scrolling rows of digits, the version
 * text and the search for a system information program. Where inputs vary, a test walks a table
 * and names the failing case in its message. Lambdas take the place of the registry, the file
 * check and the program search, so those results do not depend on the machine; one version test
 * reads the project's CMakeLists.txt instead.
 */
#include "about/logic/BinScroll.h"
#include "about/logic/SysInfo.h"
#include "about/logic/Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace about;

namespace {

// loadBinScroll() changes the design rows in place, so each call starts from a new copy of the
// design.
BinScrollTexts loaded()
{
    BinScrollTexts rows = binScrollDesign();
    loadBinScroll(rows);
    return rows;
}

TEST(BinScrollTest, LoadingRotatesEachRowFromItsSeed)
{
    const struct {
        std::size_t row;
        const char* text;
    } cases[] = {
        {0, "1001001001111100000"}, {1, "0010010011111100111"},  {2, "0100101000000001110"},
        {3, "1001010000010011100"}, {4, "0010011111000001001"},  {5, "1001111110011100100"},
        {8, "0111110000010010010"}, {16, "0001001001001111100"}, {17, "1100100100111111001"},
    };
    // Nine rows are compared with fixed texts. The length is checked for all of them, since a
    // rotation neither adds nor drops a character.
    const BinScrollTexts rows = loaded();
    for (const auto& c : cases)
        EXPECT_EQ(rows[c.row], c.text) << "row " << c.row;
    for (const std::string& row : rows)
        EXPECT_EQ(row.size(), 19u);
}

TEST(BinScrollTest, RotationTakesTheTailThenTheHead)
{
    // The amounts run from none to more than the length: 2 moves "ab" behind "cdef", 6 is one full
    // turn, and 9 on three characters also gives the text back. The empty text must come back
    // empty whatever the amount.
    EXPECT_EQ(rotateLeft("abcdef", 0), "abcdef");
    EXPECT_EQ(rotateLeft("abcdef", 2), "cdefab");
    EXPECT_EQ(rotateLeft("abcdef", 6), "abcdef");
    EXPECT_EQ(rotateLeft("abc", 9), "abc");
    EXPECT_EQ(rotateLeft("", 3), "");
}

TEST(BinScrollTest, EachTickMovesTheTextsUpAndEighteenBringThemBack)
{
    const BinScrollTexts start = loaded();
    BinScrollTexts rows = start;
    tickBinScroll(rows);
    // Row k takes the text of row k + 1; the bound stops one short so that start[k + 1] stays in
    // range. The last row, 17, takes the first text and is checked on its own.
    for (std::size_t k = 0; k + 1 < rows.size(); ++k)
        EXPECT_EQ(rows[k], start[k + 1]) << "row " << k;
    EXPECT_EQ(rows[17], start[0]);
    // One tick is done already, so these 17 make 18. Before each one the rows must still differ
    // from the start, which shows that the cycle is not shorter.
    for (int tick = 1; tick < 18; ++tick) {
        EXPECT_NE(rows, start) << "after " << tick << " ticks";
        tickBinScroll(rows);
    }
    EXPECT_EQ(rows, start);
}

TEST(VersionTextTest, NamesMajorMinorAndRevision)
{
    // The numbers are joined without padding, and the third one follows "Build:", so {12, 30, 405}
    // reads "12.30 Build: 405".
    EXPECT_EQ(versionText({1, 7, 1}), "Version: 1.7 Build: 1");
    EXPECT_EQ(versionText({1, 0, 0}), "Version: 1.0 Build: 0");
    EXPECT_EQ(versionText({12, 30, 405}), "Version: 12.30 Build: 405");
}

TEST(VersionTextTest, TheProgramVersionIsTheProjectVersion)
{
    // The macro and the literal are joined at compile time, so RAVELIN_SOURCE_DIR must be a string
    // literal. A file that cannot be opened leaves the listing empty, and the search below then
    // fails the test.
    std::ifstream cmake(RAVELIN_SOURCE_DIR "/CMakeLists.txt");
    std::stringstream text;
    text << cmake.rdbuf();
    // The match keeps iterators into the text it searched, so the text needs a named string that
    // lives as long as `m`.
    const std::string listing = text.str();
    std::smatch m;
    // ASSERT ends the test here when nothing matches; the groups would be empty, and std::stoi
    // throws on an empty text.
    ASSERT_TRUE(std::regex_search(listing, m, std::regex(R"(project\(ravelin VERSION (\d+)\.(\d+)\.(\d+))")));
    EXPECT_EQ(programVersion.major, std::stoi(m[1]));
    EXPECT_EQ(programVersion.minor, std::stoi(m[2]));
    EXPECT_EQ(programVersion.revision, std::stoi(m[3]));
}

const std::string ToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

TEST(SysInfoTest, TheRegistryNamesTheProgramOrNothing)
{
    using Values = std::map<std::pair<std::string, std::string>, std::string>;
    // The first case registers both values: the tool's path wins and is returned although `files`
    // does not list it. The shared folder has "\MSINFO32.EXE" added and counts only if that file
    // exists, so the third case, where only the folder itself is listed, gives nothing.
    const struct {
        const char* what;
        Values values;
        std::vector<std::string> files;
        std::optional<std::string> program;
    } cases[] = {
        {"the tool's path first",
         {{{ToolKey, "PATH"}, "C:\\Tools\\msinfo32.exe"}, {{LocationKey, "MSINFO"}, "C:\\Shared"}},
         {"C:\\Shared\\MSINFO32.EXE"},
         "C:\\Tools\\msinfo32.exe"},
        {"the shared folder's program",
         {{{LocationKey, "MSINFO"}, "C:\\Shared"}},
         {"C:\\Shared\\MSINFO32.EXE"},
         "C:\\Shared\\MSINFO32.EXE"},
        {"a folder without the program", {{{LocationKey, "MSINFO"}, "C:\\Shared"}}, {"C:\\Shared"}, std::nullopt},
        {"nothing registered", {}, {"C:\\Shared\\MSINFO32.EXE"}, std::nullopt},
        {"other values only", {{{ToolKey, "Path2"}, "x"}, {{LocationKey, "MSINFO2"}, "y"}}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // A value that is not registered comes back as nullopt, which keeps it apart from one that
        // is registered but empty.
        const auto lookup = [&](const std::string& key, const std::string& value) -> std::optional<std::string> {
            const auto it = c.values.find({key, value});
            if (it == c.values.end())
                return std::nullopt;
            return it->second;
        };
        // Paths are compared exactly, case included, so `files` must spell a path just as the
        // search builds it.
        const auto exists = [&](const std::string& path) {
            return std::find(c.files.begin(), c.files.end(), path) != c.files.end();
        };
        EXPECT_EQ(registeredSysInfo(lookup, exists), c.program) << c.what;
    }
}

TEST(SysInfoTest, TheFirstInstalledProgramOfTheListIsStarted)
{
    // Only these two names count as installed. As the whole name must match, "hardinfo2" is not
    // found.
    const auto find = [](const std::string& name) -> std::optional<std::string> {
        if (name == "hardinfo" || name == "ksysinfo")
            return "/usr/bin/" + name;
        return std::nullopt;
    };
    // The order of the list decides: "  ksysinfo\thardinfo " gives ksysinfo although both are
    // installed, and shows that blanks and tabs part the words. A list that is empty or all blanks
    // has no words and so no program.
    const struct {
        const char* list;
        std::optional<std::string> program;
    } cases[] = {
        {SysInfoProgramsDefault, "/usr/bin/hardinfo"},
        {"  ksysinfo\thardinfo ", "/usr/bin/ksysinfo"},
        {"hardinfo2 gnome-system-monitor", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstInstalled(programWords(c.list), find), c.program) << '"' << c.list << '"';
}

} // namespace
