/*
 * Tests the list of four recently opened files, whose entries are menu captions with a visible
 * flag. afterOpen takes the entries and a path and returns new entries with that path first and
 * the others moved down; recentPath gets the path back out of a caption. The path is held nowhere
 * else, so both must agree on the three characters in front of it.
 */
#include "app/logic/RecentFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::RecentEntries;

namespace {

// The visible entries' captions, entry 1 first; hidden ones read "-".
std::vector<std::string> shown(const RecentEntries& entries)
{
    std::vector<std::string> out;
    for (const app::RecentEntry& e : entries)
        out.push_back(e.visible ? e.caption : "-");
    return out;
}

TEST(RecentFilesTest, OpeningShiftsTheEntriesDown)
{
    struct Case {
        RecentEntries before;
        std::vector<std::string> after;
    };
    const RecentEntries none{{{"&1", false}, {"&2", false}, {"&3", false}, {"&4", false}}};
    const RecentEntries full{{{"&1 /d", true}, {"&2 /c", true}, {"&3 /b", true}, {"&4 /a", true}}};
    // In the last row entry 2 keeps /b and entry 3 gets it as well, since only visible entries are
    // copied down.
    const Case cases[] = {
        {none, {"&1 /new.pbp", "-", "-", "-"}},
        {{{{"&1 /a", true}, {"&2", false}, {"&3", false}, {"&4", false}}}, {"&1 /new.pbp", "&2 /a", "-", "-"}},
        {full, {"&1 /new.pbp", "&2 /d", "&3 /c", "&4 /b"}},
        // A hidden entry 1 (its setting was empty) moves nothing into entry 2.
        {{{{"&1", false}, {"&2 /b", true}, {"&3", false}, {"&4", false}}}, {"&1 /new.pbp", "&2 /b", "&3 /b", "-"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(app::afterOpen(c.before, "/new.pbp")), c.after);
}

TEST(RecentFilesTest, FiveOpensLeaveTheLastFourNewestFirst)
{
    // These entries start without the "&1" to "&4" captions, so afterOpen has to write the numbers
    // itself.
    RecentEntries entries{};
    for (const char* path : {"/1.pbp", "/2.pbp", "/3.pbp", "/4.pbp", "/5.pbp"})
        entries = app::afterOpen(entries, path);
    EXPECT_EQ(shown(entries), (std::vector<std::string>{"&1 /5.pbp", "&2 /4.pbp", "&3 /3.pbp", "&4 /2.pbp"}));
}

TEST(RecentFilesTest, ReopeningEntryThreeStandsInEntriesOneAndFour)
{
    // Opening a listed file doesn't take out its old entry: /b comes first, the shift moves its
    // old place to entry 4, and /a drops off.
    const RecentEntries full{{{"&1 /d", true}, {"&2 /c", true}, {"&3 /b", true}, {"&4 /a", true}}};
    EXPECT_EQ(shown(app::afterOpen(full, app::recentPath(full[2].caption))),
              (std::vector<std::string>{"&1 /b", "&2 /d", "&3 /c", "&4 /b"}));
}

TEST(RecentFilesTest, AnEntryOpensItsCaptionFromTheFourthCharacter)
{
    EXPECT_EQ(app::recentPath("&1 /home/ann/blink.pbp"), "/home/ann/blink.pbp");
    EXPECT_EQ(app::recentPath("&4 C:\\My Files\\a.pbp"), "C:\\My Files\\a.pbp");
    // A caption without a path is shorter than the part to be skipped and must give an empty text.
    EXPECT_EQ(app::recentPath("&2"), "");
}

} // namespace
