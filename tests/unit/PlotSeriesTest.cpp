/*
 * Tests the bounded store behind the plot: a series that holds its newest points with their
 * minimum and maximum, and the data object that feeds several such series from parsed lines. The
 * series tests push points, shrink or grow the capacity and compare the extremes with what is
 * held. The data tests add lines of named values, each of which becomes a point whose x is the
 * line's number, then read the series, their common bounds and the CSV text. Points that a full
 * series has dropped count towards none of these.
 */
#include "serial/logic/PlotSeries.h"
#include "serial/logic/PlotData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using serial::PlotData;
using serial::PlotPoint;
using serial::PlotSeries;

namespace {

// Takes only the y values from points(), oldest first, which lets the tests below compare plain
// lists.
std::vector<double> ys(const PlotSeries& series)
{
    std::vector<double> out;
    for (const PlotPoint& p : series.points())
        out.push_back(p.y);
    return out;
}

TEST(PlotSeriesTest, TheRingKeepsTheNewestPointsOnly)
{
    PlotSeries series("a", 3);
    EXPECT_TRUE(series.empty());
    // An empty series answers 0 for both extremes, so callers that need to tell this from real
    // data must ask empty() first.
    EXPECT_EQ(series.minimum(), 0);
    EXPECT_EQ(series.maximum(), 0);
    // Five pushes into three places drop x 1 and 2, and the minimum must rise from 10 to 30 as
    // those points leave.
    for (std::int64_t x = 1; x <= 5; ++x)
        series.push({x, double(x * 10)});
    EXPECT_EQ(series.size(), 3u);
    EXPECT_EQ(series.capacity(), 3u);
    EXPECT_EQ(series.points(), (std::vector<PlotPoint>{{3, 30}, {4, 40}, {5, 50}}));
    EXPECT_EQ(series.minimum(), 30);
    EXPECT_EQ(series.maximum(), 50);
}

TEST(PlotSeriesTest, ChangingTheCapacityKeepsTheNewestThatFit)
{
    struct Case {
        std::size_t capacity;
        std::vector<double> kept;
        double low, high;
    };
    // Five pushes into capacity 4 leave 9, 1, 4, 2 before the change. Shrinking to 2 keeps 4 and
    // 2, so both the 9 and the 1 must leave the extremes; growing to 5 brings the dropped 7 back
    // in no case.
    const Case cases[] = {
        {2, {4, 2}, 2, 4}, {5, {9, 1, 4, 2}, 1, 9}, {4, {9, 1, 4, 2}, 1, 9},
        {1, {2}, 2, 2},    {0, {2}, 2, 2}, // no fewer than one
    };
    for (const Case& c : cases) {
        PlotSeries series("a", 4);
        std::int64_t x = 0;
        for (const double y : {7.0, 9.0, 1.0, 4.0, 2.0})
            series.push({++x, y});
        series.setCapacity(c.capacity);
        EXPECT_EQ(ys(series), c.kept) << c.capacity;
        EXPECT_EQ(series.minimum(), c.low) << c.capacity;
        EXPECT_EQ(series.maximum(), c.high) << c.capacity;
        // A push after the change shows that the series still works at its new size, with the new
        // point last and counted in the maximum.
        series.push({++x, 100});
        EXPECT_EQ(series.back(), (PlotPoint{x, 100}));
        EXPECT_EQ(series.maximum(), 100);
    }
}

// The minimum and maximum kept along the way are those of the points held, whatever their order.
TEST(PlotSeriesTest, MinimumAndMaximumFollowTheHeldPoints)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-50, 50);
    for (const std::size_t capacity : {1u, 2u, 7u, 64u}) {
        PlotSeries series("a", capacity);
        // In each 300 points the first hundred rise from 0 to 99, the next fall from 0 to -99 and
        // the rest are noise. Rising runs keep pushing out the minimum and falling runs the
        // maximum. The check after each push compares with a full search of the held points.
        for (std::int64_t x = 1; x <= 1000; ++x) {
            // Runs that rise and runs that fall as well as noise.
            const double y = x % 300 < 100 ? double(x % 100) : x % 300 < 200 ? double(-(x % 100)) : value(random);
            series.push({x, y});
            const std::vector<double> held = ys(series);
            ASSERT_EQ(series.minimum(), *std::min_element(held.begin(), held.end())) << capacity << " at " << x;
            ASSERT_EQ(series.maximum(), *std::max_element(held.begin(), held.end())) << capacity << " at " << x;
        }
        EXPECT_EQ(series.size(), capacity);
    }
}

TEST(PlotDataTest, LinesBecomePointsAtTheirLineNumber)
{
    PlotData data(10);
    data.addLine({{"a", 1}, {"b", 2}});
    data.addLine({});
    data.addLine({{"b", 5}});
    data.addLine({{"c", -1}, {"a", 3}});
    EXPECT_EQ(data.lineCount(), 3) << "a line with nothing in it is no line";
    ASSERT_EQ(data.series().size(), 3u);
    EXPECT_EQ(data.series()[0].name(), "a");
    EXPECT_EQ(data.series()[1].name(), "b");
    EXPECT_EQ(data.series()[2].name(), "c");
    EXPECT_EQ(data.find("a")->points(), (std::vector<PlotPoint>{{1, 1}, {3, 3}}));
    EXPECT_EQ(data.find("b")->points(), (std::vector<PlotPoint>{{1, 2}, {2, 5}}));
    EXPECT_EQ(data.find("c")->points(), (std::vector<PlotPoint>{{3, -1}}));
    std::int64_t first = 0, last = 0;
    double low = 0, high = 0;
    // The bounds span all series together: x from 1 to 3, y from the -1 of c to the 5 of b.
    ASSERT_TRUE(data.bounds(first, last, low, high));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 5);
}

TEST(PlotDataTest, SeriesBeyondTheLimitAreNotPlotted)
{
    PlotData data(5);
    // Every line brings a new name. Those past the limit get no series, yet their lines still
    // count.
    for (std::size_t i = 0; i < PlotData::MaxSeries + 3; ++i)
        data.addLine({{"s" + std::to_string(i), double(i)}});
    EXPECT_EQ(data.series().size(), PlotData::MaxSeries);
    EXPECT_EQ(data.find("s" + std::to_string(PlotData::MaxSeries)), nullptr);
    EXPECT_EQ(data.lineCount(), std::int64_t(PlotData::MaxSeries + 3));
}

TEST(PlotDataTest, CsvHasAHeaderAndARowPerLine)
{
    PlotData data(3);
    data.addLine({{"temp", 21.5}, {"hum", 40}});
    data.addLine({{"temp", 21.25}});
    data.addLine({{"hum", 41}, {"say \"hi\",x", 1e-7}});
    data.addLine({{"temp", -0.1}, {"hum", 1e21}});
    data.addLine({{"temp", 3}});
    // temp keeps lines 2, 4 and 5; hum 1, 3 and 4; the third series line 3.
    EXPECT_EQ(data.csv(), "line,temp,hum,\"say \"\"hi\"\",x\"\r\n"
                          "1,,40,\r\n"
                          "2,21.25,,\r\n"
                          "3,,41,1e-07\r\n"
                          "4,-0.1,1e+21,\r\n"
                          "5,3,,\r\n");
    EXPECT_EQ(PlotData().csv(), "line\r\n");
}

} // namespace
