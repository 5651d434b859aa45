/*
 * Spreads the values of parsed lines over named series and merges them again for the CSV. addLine
 * gives the values of one line a common x from m_lines, which is what lets csv put them back in
 * one row. m_points is applied to existing series and to those created later.
 */
#include "serial/logic/PlotData.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace serial {

namespace {

// Quotes inside a quoted field are doubled: a"b becomes "a""b".
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// to_chars ignores the locale, so the point never becomes a comma that would split the CSV field.
// The shortest form of a double fits easily in 64 characters.
std::string decimal(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

void PlotData::addLine(const std::vector<PlotValue>& values)
{
    if (values.empty())
        return;
    // Counted once per line, even if the series limit then drops its values, so x stays the line's
    // number.
    ++m_lines;
    for (const PlotValue& value : values) {
        auto found = std::find_if(m_series.begin(), m_series.end(),
                                  [&](const PlotSeries& series) { return series.name() == value.name; });
        if (found == m_series.end()) {
            // Skips this value only; later ones in the line may belong to series already held.
            if (m_series.size() == MaxSeries)
                continue;
            m_series.emplace_back(value.name, m_points);
            // emplace_back may move the series to new storage, which invalidates the old iterator.
            found = m_series.end() - 1;
        }
        found->push({m_lines, value.value});
    }
}

void PlotData::setPointsShown(std::size_t points)
{
    m_points = std::max<std::size_t>(points, 1);
    for (PlotSeries& series : m_series)
        series.setCapacity(m_points);
}

// The chosen number of points survives; line numbering starts again at 1.
void PlotData::clear()
{
    m_series.clear();
    m_lines = 0;
}

// The pointer holds until a series is added or the data is cleared.
const PlotSeries* PlotData::find(const std::string& name) const
{
    for (const PlotSeries& series : m_series)
        if (series.name() == name)
            return &series;
    return nullptr;
}

bool PlotData::empty() const
{
    return std::all_of(m_series.begin(), m_series.end(), [](const PlotSeries& series) { return series.empty(); });
}

// The arguments are left untouched when the result is false. The first series with points sets
// them, and the others widen them.
bool PlotData::bounds(std::int64_t& firstX, std::int64_t& lastX, double& low, double& high) const
{
    bool any = false;
    for (const PlotSeries& series : m_series) {
        if (series.empty())
            continue;
        if (!any) {
            firstX = series.at(0).x;
            lastX = series.back().x;
            low = series.minimum();
            high = series.maximum();
            any = true;
            continue;
        }
        firstX = std::min(firstX, series.at(0).x);
        lastX = std::max(lastX, series.back().x);
        low = std::min(low, series.minimum());
        high = std::max(high, series.maximum());
    }
    return any;
}

std::string PlotData::csv() const
{
    std::string out = "line";
    for (const PlotSeries& series : m_series)
        out += ',' + csvField(series.name());
    out += "\r\n";
    // Each series' points rise in x: walk them side by side, a row at each next smallest x.
    std::vector<std::size_t> next(m_series.size(), 0);
    for (;;) {
        std::int64_t x = std::numeric_limits<std::int64_t>::max();
        for (std::size_t s = 0; s < m_series.size(); ++s)
            if (next[s] < m_series[s].size())
                x = std::min(x, m_series[s].at(next[s]).x);
        if (x == std::numeric_limits<std::int64_t>::max())
            break;
        out += std::to_string(x);
        for (std::size_t s = 0; s < m_series.size(); ++s) {
            out += ',';
            // A series advances only when its point is used in this row.
            if (next[s] < m_series[s].size() && m_series[s].at(next[s]).x == x)
                out += decimal(m_series[s].at(next[s]++).y);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace serial
