#include "app/CommandDispatch.h"

#include "about/MyAbout.h"
#include "app/MDIMain.h"
#include "compile/CompileRunner.h"
#include "compile/CompilerScreen.h"
#include "compile/GoCompile.h"
#include "compile/ProgrammerLaunch.h"
#include "compile/ShortName.h"
#include "compile/frmCompile.h"
#include "compile/frmProgrammer.h"
#include "compile/logic/CompileEnd.h"
#include "compile/logic/ProgrammerTemplate.h"
#include "compile/logic/Settings.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/FileStamp.h"
#include "platform/Platform.h"
#include "platform/Process.h"
#include "serial/SerialMonitor.h"

#include <QPointer>
#include <QTimer>

#include <functional>

namespace app {

namespace {

// The serial monitor takes its port back once the programmer the IDE follows has ended: a Wine
// name look-up gives way to the run it starts, so the end is looked for again a turn later.
void resumeWhenProgrammerEnds(MDIMain& main, const QPointer<serial::SerialMonitor>& monitor)
{
    if (!monitor)
        return;
    QObject* running = main.compileSession().programmer.data();
    if (!running) {
        monitor->resumeAfterProgrammer();
        return;
    }
    QObject::connect(running, &QObject::destroyed, monitor.data(), [&main, monitor] {
        QTimer::singleShot(0, monitor.data(), [&main, monitor] { resumeWhenProgrammerEnds(main, monitor); });
    });
}

} // namespace

void launchProgrammerFor(MDIMain& main, const std::string& documentPath, const std::string& deviceName)
{
    // A programmer on the monitor's serial adapter would find the port busy: the monitor lets go of
    // it while a programmer whose output is shown runs (the IDE follows that one to its end; one
    // started with its own window is not followed, and the monitor keeps its port).
    const QPointer<serial::SerialMonitor> monitor(main.serialMonitor());
    const std::optional<long long> type = settings::toInteger(settings::programmerType());
    const bool handOver = monitor && !build::programmerBusy(main.compileSession()) && type && *type >= 0 &&
                          *type < settings::ProgrammerTypeCount &&
                          settings::programmerShowOutput(static_cast<int>(*type));
    if (handOver)
        monitor->releaseForProgrammer();
    build::GoProgram({main, platform::systemLauncher(),
                      [&main](const std::string& path) { return build::GetShortName(main.prompter(), path); }},
                     documentPath, deviceName);
    if (handOver)
        resumeWhenProgrammerEnds(main, monitor);
}

void launchProgrammerFor(MDIMain& main, const std::string& documentPath)
{
    // The device list's selection is fixed up as the compile does it before the name is taken.
    if (main.deviceIndex() < 0)
        main.setDeviceIndex(0);
    launchProgrammerFor(main, documentPath, main.selectedDeviceName());
}

namespace {

// The main window takes the focus back from the closed dialog.
void afterDialog(MDIMain& main)
{
    main.activateWindow();
}

CommandResult compilerOptions(MDIMain& main)
{
    {
        build::frmCompile dialog(main);
        main.prompter().runModal(dialog);
    }
    afterDialog(main);
    return CommandResult::done();
}

// Saves the document to its own path, then compiles it for the selected device. The monitor when
// this compile started (it may still be looking up names); nothing when none did: another compile
// was being watched, or it stopped with a message.
struct StartedCompile {
    CommandResult result = CommandResult::done();
    build::CompileRunner* runner = nullptr;
};

StartedCompile startCompile(MDIMain& main, editor::frmEditor& window)
{
    components::SourceDocument& document = window.View().document();
    const QString path = document.pathName();
    if (auto error = document.saveFile(path, main.prompter()))
        return {CommandResult::failed(*error)};
    // A compile already watched keeps the monitors busy; GoCompile then says so and starts none.
    const bool busy = build::CompileRunner::anyWatching(main.compileSession());
    editor::frmEditor* redrawn = &window;
    build::CompileRunner& runner =
        build::compileRunnerFor(window, main, platform::systemLauncher(), [redrawn] { redrawn->View().redraw(); });
    build::GoCompile(main, components::nativePath(path), runner);
    if (busy || !(runner.isWatching() || runner.isPreparing()))
        return {};
    return {CommandResult::done(), &runner};
}

CommandResult compile(MDIMain& main)
{
    main.compileListShown();
    editor::frmEditor* window = main.activeDocument();
    if (!window)
        return CommandResult::done();
    return startCompile(main, *window).result;
}

// The modification stamp of the file at `path`; nothing when there is none.
std::optional<std::int64_t> modifiedStamp(const std::string& path)
{
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(path);
    return stamp ? std::optional<std::int64_t>(stamp->modified) : std::nullopt;
}

// Compiles `window`'s document as F5 does and, once the compile has ended clean and left a fresh
// hex file, hands its end to `next`. Any other end leaves the output window open and does nothing
// more, and so does a document closed during the compile.
CommandResult compileThen(MDIMain& main, editor::frmEditor& window,
                          std::function<void(MDIMain&, const build::CompileEnd&)> next)
{
    const StartedCompile started = startCompile(main, window);
    if (!started.runner)
        return started.result;
    const QPointer<editor::frmEditor> document(&window);
    QObject::connect(
        started.runner, &build::CompileRunner::ended, &window,
        [&main, document, next = std::move(next)](const build::CompileEnd& end) {
            if (!document || !main.documents().contains(document.data()))
                return;
            const std::string hex = build::hexFilePath(end.document, platform::pathSeparators);
            if (build::leftCleanProgram(end, modifiedStamp(hex))) {
                next(main, end);
                return;
            }
            if (build::CompilerScreen* screen = main.compileSession().screen.data())
                screen->cancelAutoClose();
        },
        Qt::SingleShotConnection);
    return started.result;
}

// F7: the programmer starts as F6 starts it, for the document that was compiled, once the compile
// has left a fresh program.
CommandResult compileAndProgram(MDIMain& main)
{
    main.compileListShown();
    editor::frmEditor* window = main.activeDocument();
    if (!window)
        return CommandResult::done();
    return compileThen(main, *window, [](MDIMain& m, const build::CompileEnd& end) {
        // The chip is programmed for the device the program was compiled for, whatever the list
        // shows by now (another window, another choice).
        launchProgrammerFor(m, end.document, end.deviceName);
    });
}

// F9: the program runs in the simulator from its hex file; a document changed since (unsaved, or
// saved after the hex file was written) is compiled first as F5 does, and runs once that compile
// has left a fresh program.
CommandResult simulate(MDIMain& main)
{
    editor::frmEditor* window = main.activeDocument();
    if (!window)
        return CommandResult::done();
    const std::string path = components::nativePath(window->View().document().pathName());
    const std::optional<std::int64_t> source = modifiedStamp(path);
    const std::optional<std::int64_t> hex = modifiedStamp(build::hexFilePath(path, platform::pathSeparators));
    if (!window->View().document().isModified() && source && hex && *hex >= *source) {
        if (main.deviceIndex() < 0)
            main.setDeviceIndex(0);
        main.runSimulation(path, main.selectedDeviceName());
        return CommandResult::done();
    }
    main.compileListShown();
    return compileThen(main, *window,
                       [](MDIMain& m, const build::CompileEnd& end) { m.runSimulation(end.document, end.deviceName); });
}

CommandResult showAbout(MDIMain& main)
{
    about::MyAbout box(main.prompter(), main.workspace(), main.dialogParent());
    main.prompter().runModal(box);
    return CommandResult::done();
}

CommandResult programmerOptions(MDIMain& main)
{
    build::runProgrammerOptions(main);
    afterDialog(main);
    return CommandResult::done();
}

CommandResult launchProgrammer(MDIMain& main)
{
    editor::frmEditor* active = main.activeDocument();
    if (!active)
        return CommandResult::failed(components::basicError(components::ErrObjectNotSet));
    launchProgrammerFor(main, components::nativePath(active->View().document().pathName()));
    return CommandResult::done();
}

} // namespace

std::vector<Command> buildCommands()
{
    return {
        {"ID_Compile", compile},
        {"ID_CompileAndProgram", compileAndProgram},
        {"ID_CompilerOptions", compilerOptions},
        {"ID_Epic", launchProgrammer},
        {"ID_ProgrammerOptions", programmerOptions},
        {"ID_About", showAbout},
        {"ID_Simulate", simulate},
    };
}

} // namespace app
