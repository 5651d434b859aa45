#pragma once
// Reading the fonts ahead: the system's font configuration and the toolkit's font list are read on
// a thread of their own while the main window is being built, and the editor's stand-in for its
// default face is found there too. What the window shows does not change; only the main thread
// no longer waits for the reading before its first text.

#include <QString>

namespace components {

class FontWarmup {
public:
    // Starts the thread: at the program's start, before the application object exists.
    static void begin();
    // The application object exists: the thread may read the toolkit's font list now.
    static void applicationReady();
    // Waits until the thread has finished. Called before the first text is measured, and at the
    // latest before the application object goes; returns at once when no thread was started.
    static void finish();

    // The installed face that shows `name` at `pointSize` in the editor: a missing face such as
    // "Courier" falls back to a fixed-pitch one, not the default sans. The thread's answer for the
    // default face is used when it has one.
    static QString standInFamily(const QString& name, int pointSize);
    // The face the thread finds a stand-in for.
    static QString defaultFace() { return QStringLiteral("Courier"); }
    static constexpr int DefaultPointSize = 10;
};

} // namespace components
