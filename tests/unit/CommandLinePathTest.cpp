/*
 * Checks how a path from the command line is joined to a working directory, under POSIX and
 * Windows rules. Both functions are given the directory as text, so the tests need no real
 * folders.
 */
#include "platform/PlatformDetail.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* workingDirectory;
    const char* absolute;
};

TEST(CommandLinePathTest, PosixPathsAreMadeAbsoluteAgainstTheWorkingDirectory)
{
    // Leading "./" parts and their extra slashes go, so ".//./sub" becomes "sub". "../" stays, as
    // resolving it in text could go wrong across a symbolic link. Quotes are ordinary characters
    // here.
    const PathCase cases[] = {
        {"blink.pbp", "/home/me/src", "/home/me/src/blink.pbp"},
        {"sub/blink.pbp", "/home/me/src/", "/home/me/src/sub/blink.pbp"},
        {"./blink.pbp", "/home/me", "/home/me/blink.pbp"},
        {".//./sub/x y.pbp", "/home/me", "/home/me/sub/x y.pbp"},
        {"../other/blink.pbp", "/home/me/src", "/home/me/src/../other/blink.pbp"},
        {"\"quoted.pbp\"", "/tmp", "/tmp/\"quoted.pbp\""},
        {"/abs/blink.pbp", "/home/me", "/abs/blink.pbp"},
        {"blink.pbp", "/", "/blink.pbp"},
        {"blink.pbp", "", "blink.pbp"},
        {"", "/home/me", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(platform::posixAbsolutePath(c.path, c.workingDirectory), c.absolute) << c.path;
}

TEST(CommandLinePathTest, WindowsTextIsMadeAbsoluteUnlessQuotedOrRooted)
{
    // "d:blink.pbp" stays because it is relative to the current folder of drive D, not to the one
    // given.
    const PathCase cases[] = {
        {"blink.pbp", "C:\\PBP\\src", "C:\\PBP\\src\\blink.pbp"},
        {"sub\\my blink.pbp", "C:\\", "C:\\sub\\my blink.pbp"},
        {"C:\\abs\\blink.pbp", "D:\\work", "C:\\abs\\blink.pbp"},
        {"d:blink.pbp", "C:\\work", "d:blink.pbp"},
        {"\\abs\\blink.pbp", "C:\\work", "\\abs\\blink.pbp"},
        {"\\\\server\\share\\blink.pbp", "C:\\work", "\\\\server\\share\\blink.pbp"},
        {"\"blink.pbp\"", "C:\\work", "\"blink.pbp\""},
        {"blink.pbp", "", "blink.pbp"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(platform::windowsAbsolutePath(c.path, c.workingDirectory), c.absolute) << c.path;
}

} // namespace
