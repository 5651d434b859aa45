#pragma once
// One series of the plotter: the last `capacity` points in a ring, with their smallest and largest
// values at hand for the autoscale. Each point's x is the line it came from, rising.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace serial {

struct PlotPoint {
    std::int64_t x = 0;
    double y = 0;

    bool operator==(const PlotPoint&) const = default;
};

class PlotSeries {
public:
    PlotSeries(std::string name, std::size_t capacity);

    const std::string& name() const { return m_name; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_points.size(); }
    // The i-th point held, 0 the oldest.
    const PlotPoint& at(std::size_t i) const { return m_points[(m_first + i) % m_points.size()]; }
    const PlotPoint& back() const { return at(m_size - 1); }
    std::vector<PlotPoint> points() const;

    // Adds a point after the last one (x must be greater than the last x); the oldest point goes
    // when the ring is full.
    void push(PlotPoint point);
    // Keeps the newest min(size, capacity) points; a capacity of 0 counts as 1.
    void setCapacity(std::size_t capacity);
    void clear();

    // The smallest and largest y held; 0 when the series is empty.
    double minimum() const;
    double maximum() const;

private:
    // The value of the point pushed as number `serial`.
    double value(std::uint64_t serial) const { return m_points[serial % m_points.size()].y; }

    std::string m_name;
    std::vector<PlotPoint> m_points; // the ring, its size the capacity
    std::size_t m_first = 0;         // where the oldest point is
    std::size_t m_size = 0;
    // Points are numbered as they are pushed; the oldest held has number m_pushed - m_size. The two
    // queues hold, oldest first, the numbers of the points that are the smallest (largest) of all
    // held points pushed at or after them, so each push and each drop costs O(1) amortized and the
    // front is the answer. The ring slot of number n is n % capacity only while m_first follows the
    // numbering, which push keeps and setCapacity restores by pushing the kept points afresh.
    std::uint64_t m_pushed = 0;
    std::deque<std::uint64_t> m_low;
    std::deque<std::uint64_t> m_high;
};

} // namespace serial
