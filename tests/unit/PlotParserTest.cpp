#include "serial/logic/PlotParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using serial::PlotParser;
using serial::PlotValue;

namespace {

using Values = std::vector<PlotValue>;
using Lines = std::vector<Values>;

TEST(PlotParserTest, ALineGivesItsNumbersNamedOrByPlace)
{
    struct Case {
        std::string line;
        Values values;
    };
    const Case cases[] = {
        {"1 2 3", {{"1", 1}, {"2", 2}, {"3", 3}}},
        {"1,2,3", {{"1", 1}, {"2", 2}, {"3", 3}}},
        {"1\t2\t3", {{"1", 1}, {"2", 2}, {"3", 3}}},
        // A run of separators is one separator, at either end too.
        {"  1, 2 ,\t 3,,  ", {{"1", 1}, {"2", 2}, {"3", 3}}},
        {"-1.5 +2 .25 3e2 -4E-1 5.", {{"1", -1.5}, {"2", 2}, {"3", 0.25}, {"4", 300}, {"5", -0.4}, {"6", 5}}},
        {"temp:21.5 hum:40", {{"temp", 21.5}, {"hum", 40}}},
        {"temp:21.5,hum:40", {{"temp", 21.5}, {"hum", 40}}},
        // "name:" alone names the number after it, and takes no place of its own.
        {"temp: 21.5 hum:\t40 7", {{"temp", 21.5}, {"hum", 40}, {"3", 7}}},
        // Named and unnamed fields mixed: an unnamed one is named by its place among the fields.
        {"a:1 2 b:3 4", {{"a", 1}, {"2", 2}, {"b", 3}, {"4", 4}}},
        // The last colon splits the name off.
        {"x:y:2", {{"x:y", 2}}},
        // A bad field gives nothing but keeps its place, so the numbers after it stay in their series.
        {"1,oops,3", {{"1", 1}, {"3", 3}}},
        {"12abc 1.2.3 inf nan 0x10 ++1 - 7", {{"8", 7}}},
        {"temp:warm hum:40", {{"hum", 40}}},
        // A name whose number is bad names nothing after it.
        {"a: x 5", {{"2", 5}}},
        {":5 6", {{"2", 6}}},
        // A name given twice keeps its first place and its last value.
        {"a:1 b:2 a:3", {{"a", 3}, {"b", 2}}},
        // Lines with no number give nothing.
        {"", {}},
        {"   \t, ,", {}},
        {"Starting up...", {}},
        {"temp: hum:", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlotParser::parseLine(c.line), c.values) << c.line;
}

// The same bytes cut into chunks at every place give the same lines as when they come whole.
TEST(PlotParserTest, ChunksCutAnywhereGiveTheWholeLines)
{
    const std::string bytes = "temp:21.5 hum:40\r\n1,2\r\n\r\nnoise\n-3.25\t4e1\r5\n";
    const Lines expected = {{{"temp", 21.5}, {"hum", 40}}, {{"1", 1}, {"2", 2}}, {{"1", -3.25}, {"2", 40}}, {{"1", 5}}};
    {
        PlotParser whole;
        EXPECT_EQ(whole.feed(bytes), expected);
    }
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
        for (std::size_t second = cut; second <= bytes.size(); ++second) {
            PlotParser parser;
            Lines got = parser.feed(std::string_view(bytes).substr(0, cut));
            for (Values& line : parser.feed(std::string_view(bytes).substr(cut, second - cut)))
                got.push_back(std::move(line));
            for (Values& line : parser.feed(std::string_view(bytes).substr(second)))
                got.push_back(std::move(line));
            EXPECT_EQ(got, expected) << "cut at " << cut << " and " << second;
        }
}

TEST(PlotParserTest, AnUnfinishedLineWaitsForItsEnd)
{
    PlotParser parser;
    EXPECT_EQ(parser.feed("12"), Lines{});
    EXPECT_EQ(parser.feed("3"), Lines{});
    EXPECT_EQ(parser.feed("4\r"), (Lines{{{"1", 1234}}}));
    EXPECT_EQ(parser.feed("\n"), Lines{}) << "the LF of a CR LF ends no second line";
    parser.feed("99");
    parser.reset();
    EXPECT_EQ(parser.feed("7\n"), (Lines{{{"1", 7}}})) << "reset forgets the unfinished line";
}

TEST(PlotParserTest, AnOverlongLineIsDroppedUpToItsEnd)
{
    PlotParser parser;
    const std::string longNumber(PlotParser::MaxLineLength, '1');
    EXPECT_EQ(parser.feed(longNumber), Lines{});
    EXPECT_EQ(parser.feed("2 3"), Lines{});
    EXPECT_EQ(parser.feed("\n4\n"), (Lines{{{"1", 4}}}));
    // A line of exactly the limit is kept.
    const std::string atLimit = std::string(PlotParser::MaxLineLength - 1, ' ') + "8\n";
    EXPECT_EQ(parser.feed(atLimit), (Lines{{{"1", 8}}}));
}

} // namespace
