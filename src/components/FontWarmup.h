#pragma once
// Reading the fonts ahead: the system's font configuration and the toolkit's font list are read on
// a thread of their own while the main window is being built, and the editor's stand-in for its
// default face is found there too. What the window shows does not change; only the main thread
// no longer waits for the reading before its first text.

#include <QString>

namespace components {

class FontWarmup {
public:
    // Starts the thread, once in a process: at the program's start, before the application object
    // exists.
    static void begin();
    // The application object exists: the thread may read the toolkit's font list now.
    static void applicationReady();
    // Waits until the thread has read the font list: before the first text is measured. Returns at
    // once when no thread was started.
    static void waitForFontList();
    // Waits until the thread has finished: at the latest before the application object goes.
    static void finish();

    // The installed face that shows `name` at `pointSize` in the editor: a missing face such as
    // "Courier" falls back to a fixed-pitch one, not the default sans. For the default face this
    // waits for the thread and takes its answer.
    static QString standInFamily(const QString& name, int pointSize);
    // The face the thread finds a stand-in for.
    static QString defaultFace() { return QStringLiteral("Courier"); }
    static constexpr int DefaultPointSize = 10;
};

} // namespace components
