/*
 * Checks INI text held in memory: iniValue looks up one value, iniWithValues returns the text with
 * writes put in, and iniStorable tells whether a write fits on one line. The reading rules bind
 * the other two, since a written value has to be found again under the same section and key. Apart
 * from the byte order mark test, each test loops over a table and names the failing row.
 */
#include "platform/IniText.h"

#include <gtest/gtest.h>

namespace {

using platform::iniStorable;
using platform::iniValue;
using platform::iniWithValues;
using platform::SettingWrite;

TEST(IniText, ValuesAreTheTextAfterTheFirstEqualsSign)
{
    // Blanks around a key are dropped but those in the value stay, so "  Padded Key \t= both sides
    // " gives the value " both sides ". A CR goes when it stands right before the line feed, as in
    // Crlf, and stays inside a line, as in Lone. The second [startup] block continues the first,
    // so Later and Last are found under Startup.
    const std::string text = "; a comment=not a key\n"
                             "Loose=before any section\n"
                             "[Startup]\n"
                             "Quoted=\"{HexFileWinPath}\"\n"
                             "Path=C:\\PBP\\PBPW.EXE\n"
                             "Semicolon=-ampasm ; still the value\n"
                             "Comma=a,b\n"
                             "Equals=x=y\n"
                             "  Padded Key \t= both sides \n"
                             "Empty=\n"
                             "#Hidden=commented out\n"
                             "twice=first\n"
                             "TWICE=second\n"
                             "no equals sign here\n"
                             "[ ViewColors ] trailing text\n"
                             "svComment=255\n"
                             "[startup]\n"
                             "Later=in a second block\n"
                             "Crlf=ends here\r\n"
                             "Lone=cr\rinside\n"
                             "Last=no line feed";
    // An empty string and std::nullopt differ: Empty has a line with nothing after the equals
    // sign, the nullopt rows have no such key in that section. Names match in any case and the
    // first line wins, so Twice gives first although TWICE=second follows.
    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"Startup", "Quoted", "\"{HexFileWinPath}\""},
        {"Startup", "Path", "C:\\PBP\\PBPW.EXE"},
        {"Startup", "Semicolon", "-ampasm ; still the value"},
        {"Startup", "Comma", "a,b"},
        {"Startup", "Equals", "x=y"},
        {"Startup", "Padded Key", " both sides "},
        {"Startup", "Empty", ""},
        {"STARTUP", "quoted", "\"{HexFileWinPath}\""},
        {"Startup", "Twice", "first"},
        {"Startup", "Later", "in a second block"},
        {"Startup", "Crlf", "ends here"},
        {"Startup", "Lone", "cr\rinside"},
        {"Startup", "Last", "no line feed"},
        {"viewcolors", "svComment", "255"},
        {"Startup", "#Hidden", std::nullopt},
        {"Startup", "Hidden", std::nullopt},
        {"Startup", "Loose", std::nullopt},
        {"Startup", "svComment", std::nullopt},
        {"ViewColors", "Quoted", std::nullopt},
        {"Startup", "no equals sign here", std::nullopt},
        {"Missing", "Quoted", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iniValue(text, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniText, AByteOrderMarkDoesNotHideTheFirstSection)
{
    // If the three bytes EF BB BF were not skipped, the first line would not begin with [ and Top
    // would count as a line before any section.
    EXPECT_EQ(iniValue("\xEF\xBB\xBF[Startup]\nTop=1\n", "Startup", "Top"), "1");
    EXPECT_EQ(iniWithValues("\xEF\xBB\xBF[Startup]\nTop=1\n", {{"Startup", "Top", "2"}}),
              "\xEF\xBB\xBF[Startup]\nTop=2\n");
}

TEST(IniText, AWriteChangesOnlyItsOwnLine)
{
    // A changed line keeps everything up to its equals sign and gets a new tail, so "  top = 5"
    // with 750 becomes "  top =750". A new key goes below the last key line of the section's first
    // block, leaving comments and blank lines beneath it. A new section goes to the end, after one
    // blank line unless the text is empty or already ends in one.
    const struct {
        const char* name;
        std::string before;
        // Applied in order, each to the result of the one before: with S/K set to 1 and then 2,
        // the first creates the line and the second changes it, leaving a single K=2.
        std::vector<SettingWrite> writes;
        std::string after;
    } cases[] = {
        {"existing key keeps its spelling and padding",
         "; mine\n[startup]\n  top = 5\nLeft=1\n",
         {{"Startup", "Top", "750"}},
         "; mine\n[startup]\n  top =750\nLeft=1\n"},
        {"new key after the section's last key, before the blank line",
         "[Startup]\nTop=5\n; about colours\n\n[ViewColors]\nsvComment=255\n",
         {{"Startup", "Left", "0"}},
         "[Startup]\nTop=5\nLeft=0\n; about colours\n\n[ViewColors]\nsvComment=255\n"},
        {"new key right after the header of an empty section",
         "[Startup]\n\n[ViewColors]\n",
         {{"ViewColors", "svComment", "255"}},
         "[Startup]\n\n[ViewColors]\nsvComment=255\n"},
        {"new key goes to the first block of its section",
         "[Startup]\nA=1\n[Other]\nB=2\n[Startup]\nC=3\n",
         {{"Startup", "D", "4"}},
         "[Startup]\nA=1\nD=4\n[Other]\nB=2\n[Startup]\nC=3\n"},
        {"first of two lines of the key", "[Startup]\nA=1\na=2\n", {{"Startup", "A", "3"}}, "[Startup]\nA=3\na=2\n"},
        {"new section at the end after a blank line",
         "[Startup]\nTop=5\n",
         {{"ViewFont", "FontName", "Courier New"}},
         "[Startup]\nTop=5\n\n[ViewFont]\nFontName=Courier New\n"},
        {"new section after an existing blank line",
         "[Startup]\nTop=5\n\n",
         {{"ViewFont", "FontName", "Courier"}},
         "[Startup]\nTop=5\n\n[ViewFont]\nFontName=Courier\n"},
        {"empty text", "", {{"Startup", "Top", "0"}}, "[Startup]\nTop=0\n"},
        {"last line without a line feed: value changed, nothing added",
         "[Startup]\nTop=5",
         {{"Startup", "Top", "6"}},
         "[Startup]\nTop=6"},
        {"last line without a line feed: a new key starts a line of its own",
         "[Startup]\nTop=5",
         {{"Startup", "Left", "7"}},
         "[Startup]\nTop=5\nLeft=7\n"},
        {"CRLF text: the CR stays, added lines use CRLF",
         "; mine\r\n[Startup]\r\nTop=5\r\n",
         {{"Startup", "Top", "1"}, {"Startup", "Left", "2"}, {"ViewFont", "FontName", "Courier"}},
         "; mine\r\n[Startup]\r\nTop=1\r\nLeft=2\r\n\r\n[ViewFont]\r\nFontName=Courier\r\n"},
        {"values go in as they are",
         "[Startup]\nFile1=old\n",
         {{"Startup", "File1", "&1 C:\\A;B\\\"x,y\".pbp "},
          {"Startup", "ProgrammerCommandLineOptions", "\"{HexFileWinPath}\""}},
         "[Startup]\nFile1=&1 C:\\A;B\\\"x,y\".pbp \nProgrammerCommandLineOptions=\"{HexFileWinPath}\"\n"},
        {"writes apply in turn", "", {{"S", "K", "1"}, {"S", "K", "2"}}, "[S]\nK=2\n"},
        {"comments, loose lines and unknown keys stay",
         "# top\nloose\n[Startup]\n;Top=1\nUnknown=x\nnot a key\n",
         {{"Startup", "Top", "2"}},
         "# top\nloose\n[Startup]\n;Top=1\nUnknown=x\nTop=2\nnot a key\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iniWithValues(c.before, c.writes), c.after) << c.name;
}

TEST(IniText, WhatCannotBeKeptOnOneLineIsNotStorable)
{
    // The refused writes would read back as something else. Key Fi=le with value x would come back
    // as Fi with le=x, outer blanks of a name would be trimmed, and a leading [, ; or # would make
    // the line a header or a comment. A final CR would be taken for part of the line end.
    // Separators, quotes and blanks in a value are kept, because reading takes the value as it
    // stands.
    const struct {
        SettingWrite write;
        bool storable;
    } cases[] = {
        {{"Startup", "File1", "&1 C:\\a;b,\"c\" = d "}, true},
        {{"Startup", "File1", ""}, true},
        {{"Startup", "File1", "two\nlines"}, false},
        {{"Startup", "File1", "cr\r"}, false},
        {{"Startup", "Fi=le", "x"}, false},
        {{"Startup", " File1", "x"}, false},
        {{"Startup", "", "x"}, false},
        {{"Startup", "[File1", "x"}, false},
        {{"Startup", ";File1", "x"}, false},
        {{"Startup", "#File1", "x"}, false},
        {{"Start]up", "File1", "x"}, false},
        {{"", "File1", "x"}, false},
        {{"Startup ", "File1", "x"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iniStorable(c.write), c.storable) << c.write.section << "/" << c.write.key << "=" << c.write.value;
}

} // namespace
