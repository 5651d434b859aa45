// The programmer's arguments where programs receive words rather than a command line: the template
// is split as Windows splits it, and every placeholder's value is text in its word, whatever quotes,
// blanks or backslashes it holds.
#include "compile/logic/ProgrammerTemplate.h"

#include <gtest/gtest.h>

namespace {

build::ProgrammerPlaceholders odd()
{
    build::ProgrammerPlaceholders values;
    values.fileNameWinPath = "/w/a \"q\" b.pbp";
    values.hexFileWinPath = "/w/a \"q\" b.hex";
    values.deviceName = "16F84 \"x\\\" y\\";
    values.fileNameDosPath = [] { return std::string(); };
    values.hexFileDosPath = [] { return std::string("/w/\\\\\"dos"); };
    return values;
}

TEST(TemplateWordsTest, ValuesReachTheirWordAsTheyAre)
{
    const struct {
        std::string options;
        std::vector<std::string> words;
    } cases[] = {
        {"\"{HexFileWinPath}\" \"{DeviceName}\"", {"/w/a \"q\" b.hex", "16F84 \"x\\\" y\\"}},
        {"{FileNameWinPath} -d{devicename}", {"/w/a \"q\" b.pbp", "-d16F84 \"x\\\" y\\"}},
        {"-f\"{HexFileDosPath} more\" \\\"lit\\\"", {"-f/w/\\\\\"dos more", "\"lit\""}},
        {"{FileNameDosPath} x {Other} \"{FileNameDosPath}\"", {"x", ""}},
        {"no placeholder \"here now\"", {"no", "placeholder", "here now"}},
        {"-d{DeviceName", {"-d{DeviceName"}},
        {"-t {DeviceNameLower}", {"-t", "16f84 \"x\\\" y\\"}},
        {"-c {SerialPort} -n", {"-c", "-n"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const build::ExpandedOptions expanded = build::expandOptions(c.options, odd());
        EXPECT_EQ(expanded.words, c.words) << c.options;
        EXPECT_EQ(expanded.text, build::expandTemplate(c.options, odd())) << c.options;
    }
}

TEST(TemplateWordsTest, EachPlaceholderAsksForItsShortPathOnce)
{
    int asked = 0;
    build::ProgrammerPlaceholders values = odd();
    values.hexFileDosPath = [&] {
        ++asked;
        return std::string("/w/B~1.HEX");
    };
    const build::ExpandedOptions expanded = build::expandOptions("{HexFileDosPath} {HexFileDosPath}", values);
    EXPECT_EQ(expanded.words, (std::vector<std::string>{"/w/B~1.HEX", "/w/B~1.HEX"}));
    EXPECT_EQ(asked, 2); // not once more for the words
}

} // namespace
