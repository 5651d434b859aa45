#pragma once
// ProcessEndWatch: says once, by a signal from the event loop, that a started program has ended,
// from what the system raises at its end (a pidfd on Linux, the process handle on Windows), so no
// timer has to ask the system again and again. Where the system raises nothing it stays silent and
// the caller's own checks find the end.

#include "platform/Process.h"

#include <QObject>

#include <memory>

namespace build {

class ProcessEndWatch : public QObject {
    Q_OBJECT
public:
    // `process` outlives the watch.
    explicit ProcessEndWatch(platform::StartedProcess& process, QObject* parent = nullptr);

    // Whether the system raises anything this watch can see.
    bool watching() const { return m_watching; }
    // Hears nothing more: before the process goes, whose descriptor could be another file's next.
    void stop();

signals:
    void ended();

private:
    QObject* m_notifier = nullptr;
    bool m_watching = false;
};

// A watch held by what reacts to its signal: stopped at once, deleted once the signal in which it
// may be let go of is over.
struct StopWatchLater {
    void operator()(ProcessEndWatch* watch) const
    {
        watch->stop();
        watch->deleteLater();
    }
};
using ProcessEndWatchPtr = std::unique_ptr<ProcessEndWatch, StopWatchLater>;

} // namespace build
