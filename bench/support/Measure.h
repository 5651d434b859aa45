#pragma once
// What the benchmarks share: medians, the process's CPU clock, and the cost of a typed key.

#include <QApplication>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include "bench/support/Callgrind.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace bench {

// Benchmarks draw on Qt's offscreen platform unless QT_QPA_PLATFORM names another; call before the
// application object is made.
inline void offscreenUnlessSet()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The median CPU time of a key pressed at (line, column), each followed by a repaint of the view,
// as when a user types; the first `warm` keys lay out the lines and are not counted. `key` is a
// character to type or a Qt::Key such as an arrow. Under callgrind started with collection off,
// only the counted keys are collected.
template <class Key> double keyCost(QsciScintilla& sci, int line, int column, Key key, int keys, int warm = 10)
{
    sci.setCursorPosition(line, column);
    sci.ensureCursorVisible();
    sci.setFocus();
    QApplication::processEvents();
    std::vector<double> costs;
    for (int i = 0; i < keys + warm; ++i) {
        const bool counted = i >= warm;
        if (counted)
            CALLGRIND_TOGGLE_COLLECT;
        const double start = cpuMilliseconds();
        QTest::keyClick(&sci, key);
        sci.viewport()->repaint();
        QApplication::processEvents();
        if (counted) {
            costs.push_back(cpuMilliseconds() - start);
            CALLGRIND_TOGGLE_COLLECT;
        }
    }
    return median(costs);
}

inline double typingCost(QsciScintilla& sci, int line, int column, int keys, int warm = 10)
{
    return keyCost(sci, line, column, 'x', keys, warm);
}

} // namespace bench
