// The UTF-8 check over long ASCII runs, which it passes several bytes at a time: a fault at any
// place in a run, and a character split across the steps, are still seen.
#include "components/logic/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using components::isValidUtf8;

namespace {

TEST(Utf8RunsTest, EveryPlaceInARunIsChecked)
{
    const struct {
        std::string inserted;
        bool valid;
    } cases[] = {
        {"\xc3\xa9", true},         // é
        {"\xf0\x9f\x98\x80", true}, // U+1F600
        {"\xe9", false},            // Windows-1252 é
        {"\x80", false},            // a lone continuation byte
        {"\xe2\x82", false},        // cut short by the ASCII that follows
    };
    for (const auto& c : cases) {
        for (std::size_t at = 0; at <= 24; ++at) {
            std::string text(24, 'a');
            text.insert(at, c.inserted);
            EXPECT_EQ(isValidUtf8(text), c.valid) << "at " << at;
        }
    }
}

TEST(Utf8RunsTest, ACharacterCutShortAtTheEndIsSeen)
{
    for (std::size_t run = 0; run <= 17; ++run) {
        EXPECT_FALSE(isValidUtf8(std::string(run, 'x') + "\xf0\x9f\x98")) << run;
        EXPECT_TRUE(isValidUtf8(std::string(run, 'x') + "\xf0\x9f\x98\x80")) << run;
    }
}

} // namespace
