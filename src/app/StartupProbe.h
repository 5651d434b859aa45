#pragma once
// With the start-up trace on, marks the moments that only the event loop sees: the first paint of
// the main window and of each document's text, and the first times the loop waits with nothing
// left to do.

#include <QObject>

namespace app {

class StartupProbe : public QObject {
public:
    // Does nothing unless the trace is on.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StartupProbe();
    void loopWaits();

    bool m_windowPainted = false;
    bool m_textPainted = false;
    bool m_waitedBeforeText = false;
    int m_waitsLeft = 2;
};

} // namespace app
