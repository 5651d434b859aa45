/*
 * Stores points in a ring and keeps two queues of push numbers, whose fronts give the minimum and
 * maximum without a scan. push maintains ring and queues together, and setCapacity rebuilds both
 * through it.
 */
#include "serial/logic/PlotSeries.h"

#include <algorithm>

namespace serial {

PlotSeries::PlotSeries(std::string name, std::size_t capacity)
    : m_name(std::move(name)), m_points(std::max<std::size_t>(capacity, 1))
{
}

std::vector<PlotPoint> PlotSeries::points() const
{
    std::vector<PlotPoint> out;
    out.reserve(m_size);
    for (std::size_t i = 0; i < m_size; ++i)
        out.push_back(at(i));
    return out;
}

void PlotSeries::push(PlotPoint point)
{
    const std::size_t cap = m_points.size();
    const std::uint64_t serial = m_pushed++;
    m_points[serial % cap] = point;
    if (m_size < cap)
        ++m_size;
    // With capacity 3, the fifth push has serial 4 and lands in slot 1; the oldest is then (5 - 3)
    // % 3 = slot 2.
    m_first = std::size_t((serial + 1 - m_size) % cap);
    const std::uint64_t oldest = m_pushed - m_size;
    // Expired numbers go first, because their slot already holds the new point.
    while (!m_low.empty() && m_low.front() < oldest)
        m_low.pop_front();
    while (!m_high.empty() && m_high.front() < oldest)
        m_high.pop_front();
    // For 5, 7, 3 m_low ends as [2] and m_high as [1, 2]. Equal values are dropped too, since the
    // newer point outlasts them.
    while (!m_low.empty() && value(m_low.back()) >= point.y)
        m_low.pop_back();
    m_low.push_back(serial);
    while (!m_high.empty() && value(m_high.back()) <= point.y)
        m_high.pop_back();
    m_high.push_back(serial);
}

void PlotSeries::setCapacity(std::size_t capacity)
{
    capacity = std::max<std::size_t>(capacity, 1);
    if (capacity == m_points.size())
        return;
    std::vector<PlotPoint> kept = points();
    if (kept.size() > capacity)
        kept.erase(kept.begin(), kept.end() - std::ptrdiff_t(capacity));
    m_points.assign(capacity, {});
    m_points.shrink_to_fit();
    // Numbering restarts at 0 so that serial % capacity fits the new size.
    clear();
    for (const PlotPoint& point : kept)
        push(point);
}

void PlotSeries::clear()
{
    m_first = 0;
    m_size = 0;
    m_pushed = 0;
    m_low.clear();
    m_high.clear();
}

double PlotSeries::minimum() const
{
    return m_low.empty() ? 0 : value(m_low.front());
}

double PlotSeries::maximum() const
{
    return m_high.empty() ? 0 : value(m_high.front());
}

} // namespace serial
