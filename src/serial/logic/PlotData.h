#pragma once
// What the plotter holds: its series in the order they first appeared, each a ring of the last
// `pointsShown` points, and the count of lines that gave values (the x of the next one). Also the
// CSV form of it.

#include "serial/logic/PlotParser.h"
#include "serial/logic/PlotSeries.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace serial {

class PlotData {
public:
    // A device that names a new series on every line would otherwise grow the legend and the memory
    // without end: names after this many are not plotted.
    static constexpr std::size_t MaxSeries = 32;
    static constexpr std::size_t DefaultPoints = 1000;

    explicit PlotData(std::size_t pointsShown = DefaultPoints) : m_points(pointsShown) {}

    // One parsed line: its values become points at the next x (lines count from 1).
    void addLine(const std::vector<PlotValue>& values);
    void setPointsShown(std::size_t points);
    std::size_t pointsShown() const { return m_points; }
    void clear();

    const std::vector<PlotSeries>& series() const { return m_series; }
    const PlotSeries* find(const std::string& name) const;
    std::int64_t lineCount() const { return m_lines; }
    bool empty() const;
    // The x range and the y range of all points held (false when there are none).
    bool bounds(std::int64_t& firstX, std::int64_t& lastX, double& low, double& high) const;

    // A header of "line" and the series' names, then one row per line held by any series: its
    // number, then each series' value there, or nothing where the series had none. Values are in
    // their shortest exact decimal form; names with a comma or a quote are quoted; rows end in
    // CR LF.
    std::string csv() const;

private:
    std::vector<PlotSeries> m_series;
    std::size_t m_points;
    std::int64_t m_lines = 0;
};

} // namespace serial
