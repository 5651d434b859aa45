/*
 * Checks when a finished compile counts as having left a clean program. The end of the run and the
 * time stamp of the hex file are judged together, and one bad or unknown part is enough to say no.
 */
#include "compile/logic/CompileEnd.h"

#include <gtest/gtest.h>

namespace {

using build::CompileEnd;
using How = CompileEnd::How;

// The first row meets the conditions, and most others spoil one of them. The hex may be as old as
// the start but no older: 1000 against 1000 counts, 999 does not.
TEST(CleanCompileTest, OnlyAReadCleanResultWithStatusZeroAndAFreshHexCounts)
{
    // An empty stamp stands for a hex file that does not exist.
    const std::optional<std::int64_t> none;
    const struct {
        const char* name;
        CompileEnd end;
        std::optional<std::int64_t> hex;
        bool clean;
    } cases[] = {
        {"clean, hex written after the start", {How::Result, false, 0, 1000, "a.asm", "16F84"}, 1500, true},
        {"clean, hex stamped at the start itself", {How::Result, false, 0, 1000, "a.asm", "16F84"}, 1000, true},
        {"hex older than the start", {How::Result, false, 0, 1000, "a.asm", "16F84"}, 999, false},
        {"no hex", {How::Result, false, 0, 1000, "a.asm", "16F84"}, none, false},
        {"an ERROR line", {How::Result, true, 0, 1000, "a.asm", "16F84"}, 1500, false},
        {"exit status 1", {How::Result, false, 1, 1000, "a.asm", "16F84"}, 1500, false},
        {"exit status unknown", {How::Result, false, std::nullopt, 1000, "a.asm", "16F84"}, 1500, false},
        {"start unknown", {How::Result, false, 0, std::nullopt, "a.asm", "16F84"}, 1500, false},
        {"no result", {How::NoResult, false, 0, 1000, "a.asm", "16F84"}, 1500, false},
        {"timed out", {How::TimedOut, false, std::nullopt, 1000, "a.asm", "16F84"}, 1500, false},
        {"never started", {How::NotStarted, false, std::nullopt, std::nullopt, "a.asm", "16F84"}, 1500, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build::leftCleanProgram(c.end, c.hex), c.clean) << c.name;
}

} // namespace
