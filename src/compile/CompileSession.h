#pragma once
// What the compiles of one main window share: the monitors, so that a compile can see whether
// another one is being watched; the one output window while it is open; the scan of the last
// long result while it runs; the programmer F6 is starting (its Wine names being asked) or whose
// output the window follows; and the folder its compile files go to. The main window owns it and
// hands it out through BuildHost.

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

class QTemporaryDir;

namespace platform {
class RunLock;
}

namespace build {

class CompileRunner;
class CompilerScreen;

// The folder of the compile files, claimed at the first compile (GoCompile.cpp): the shared one,
// held under its lock while the program runs, or a folder of its own while another running copy
// holds that lock.
struct CompileFolderClaim {
    std::string base;
    std::unique_ptr<platform::RunLock> lock;
    std::unique_ptr<QTemporaryDir> own;

    CompileFolderClaim();
    ~CompileFolderClaim();
    CompileFolderClaim(const CompileFolderClaim&) = delete;
    CompileFolderClaim& operator=(const CompileFolderClaim&) = delete;
    void release();
};

struct CompileSession {
    QList<QPointer<CompileRunner>> runners;
    QPointer<CompilerScreen> screen;
    QPointer<QObject> scan;
    QPointer<QObject> programmer;
    CompileFolderClaim folder;
};

} // namespace build
