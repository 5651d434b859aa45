/*
 * Compares file paths under an exact and a case-ignoring rule, and checks how an untitled document
 * gets its number and path. Tables of inputs with expected results drive the longer tests, and a
 * failed row prints its own input. The functions get plain strings and no file is created, so
 * paths in Windows form are tried on every platform. Only the native rule depends on the platform
 * of the build.
 */
#include "app/logic/DocumentPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::PathCase;

namespace {

TEST(DocumentPathsTest, SamePathUnderEachRule)
{
    // Every pair is compared under both rules, so a row carries two answers. A trailing blank or
    // another extension makes two paths differ under either rule.
    struct Case {
        const char* a;
        const char* b;
        bool exact;
        bool ignoringCase;
    };
    const Case cases[] = {
        {"/src/blink.pbp", "/src/blink.pbp", true, true},
        {"/src/blink.pbp", "/src/BLINK.PBP", false, true},
        {"C:\\Src\\Blink.pbp", "c:\\src\\blink.PBP", false, true},
        {"/src/blink.pbp", "/src/blink.pbc", false, false},
        {"/src/blink.pbp", "/src/blink.pbp ", false, false},
        {"/src/M\xc3\xbcll.pbp", "/src/M\xc3\xbcll.pbp", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::samePath(c.a, c.b, PathCase::Exact), c.exact) << c.a << " / " << c.b;
        EXPECT_EQ(app::samePath(c.a, c.b, PathCase::IgnoreCase), c.ignoringCase) << c.a << " / " << c.b;
    }
}

TEST(DocumentPathsTest, TheNativeRuleFollowsTheFileSystem)
{
#ifdef _WIN32
    EXPECT_EQ(app::nativePathCase(), PathCase::IgnoreCase);
#else
    EXPECT_EQ(app::nativePathCase(), PathCase::Exact);
#endif
}

TEST(DocumentPathsTest, UntitledNumberIsTheSmallestFreeOne)
{
    struct Case {
        std::vector<std::string> captions;
        const char* separator;
        int number;
    };
    const Case cases[] = {
        {{"Tallowby Lite"}, "/", 1},
        {{"Tallowby Lite", "/src/Untitled2.pbp", "/src/Untitled1.pbp"}, "/", 3},
        {{"Tallowby Lite", "/src/Untitled2.pbp"}, "/", 1},
        {{"Tallowby Lite", "/src/Untitled1.pbp", "/src/Untitled3.pbp"}, "/", 2},
        // The captions are tested again after each raise: 3 comes before 2 and 1 in load order.
        {{"/src/Untitled3.pbp", "/src/Untitled2.pbp", "/src/Untitled1.pbp"}, "/", 4},
        {{"/SRC/UNTITLED1.PBP"}, "/", 2},
        {{"/other/Untitled1.pbp"}, "/", 1},
        {{"/src/Untitled11.pbp"}, "/", 1},
        {{"\\src\\Untitled1.pbp"}, "/", 1},
        {{"\\src\\Untitled1.pbp"}, "\\", 2},
        // Contained is enough: a caption that holds the path among other text counts.
        {{"Tallowby Lite - [/src/Untitled1.pbp]"}, "/", 2},
    };
    for (const Case& c : cases) {
        // The folder follows from the row's separator: "/" asks about /src, "\" about \src. The
        // caption \src\Untitled1.pbp therefore leaves 1 free in the row with "/" and gives 2 in
        // the row with "\".
        const std::string folder = c.separator[0] == '/' ? "/src" : "\\src";
        EXPECT_EQ(app::untitledNumber(c.captions, folder, c.separator), c.number)
            << ::testing::PrintToString(c.captions);
    }
}

TEST(DocumentPathsTest, UntitledPathJoinsFolderNumberAndExtension)
{
    EXPECT_EQ(app::untitledPath("/home/ann/pic", "/", 3), "/home/ann/pic/Untitled3.pbp");
    EXPECT_EQ(app::untitledPath("C:\\PBP", "\\", 12), "C:\\PBP\\Untitled12.pbp");
}

} // namespace
