#pragma once
// What the compiles of one main window share: the monitors, so that a compile can see whether
// another one is being watched; the one output window while it is open; and the scan of the last
// long result while it runs; the programmer F6 is starting (its Wine names being asked) or whose
// output the window follows. The main window owns it and hands it out through BuildHost.

#include <QList>
#include <QObject>
#include <QPointer>

namespace build {

class CompileRunner;
class CompilerScreen;

struct CompileSession {
    QList<QPointer<CompileRunner>> runners;
    QPointer<CompilerScreen> screen;
    QPointer<QObject> scan;
    QPointer<QObject> programmer;
};

} // namespace build
