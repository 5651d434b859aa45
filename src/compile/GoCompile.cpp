#include "compile/GoCompile.h"

#include "compile/BuildHost.h"
#include "compile/CompileRunner.h"
#include "compile/CompileSteps.h"
#include "compile/CompilerScreen.h"
#include "compile/ProgrammerLaunch.h"
#include "compile/ShortName.h"
#include "compile/WineNameLookup.h"
#include "compile/WineRun.h"
#include "compile/logic/CompileSettings.h"
#include "compile/logic/ErrorLocation.h"
#include "compile/logic/Settings.h"
#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "platform/FileStamp.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/RunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace build {
namespace {

void reportFailure(BuildHost& host, const components::AppError& error)
{
    host.prompter().message(QStringLiteral("GoCompile Error:") + QString::number(error.number) +
                                QString::fromStdString(error.description) + QStringLiteral(" Line: 0"),
                            components::AppTitle, components::Buttons::OK, components::Icon::None);
}

// The short names of the source, the program folder and the compiler, in that order. Under Wine
// they are Wine's Windows names, and the current folder is the Linux one of the source.
struct ShortNames {
    std::string source;
    std::string program;
    std::string compiler;
};

ShortNames nativeShortNames(components::Prompter& prompter, const std::string& sourcePath, const std::string& folder,
                            const std::optional<std::string>& compilerPath)
{
    ShortNames names{GetShortName(prompter, sourcePath), GetShortName(prompter, folder), {}};
    if (compilerPath)
        names.compiler = GetShortName(prompter, *compilerPath);
    const std::string sourceFolder = folderOf(names.source, CompileSeparator);
    if (!sourceFolder.empty())
        QDir::setCurrent(components::pathFromNative(sourceFolder));
    return names;
}

// What a compile knows before it has the short names.
struct CompileStart {
    std::string sourcePath;
    std::string folder;
    std::optional<std::string> compilerPath;
    std::string options;
    std::optional<std::string> wine;
};

// The output window, shown with its waiting text; a countdown left from the compile before would
// close it over this compile's result.
CompilerScreen& showWaiting(BuildHost& host, const QString& text)
{
    CompilerScreen& screen = CompilerScreen::create(host.compileSession(), host.dialogParent());
    if (screen.subject() != CompilerScreen::Subject::Compiler)
        screen.setSubject(CompilerScreen::Subject::Compiler);
    screen.stopCountdown();
    screen.show();
    screen.activateWindow();
    screen.CompilerOutput().setText(text);
    screen.CompilerOutput().refresh();
    return screen;
}

// The rest of the compile once the names are known: the script written and started, the monitor
// watching.
void compileWithNames(BuildHost& host, CompileRunner& runner, const CompileStart& start, const ShortNames& names)
{
    components::Prompter& prompter = host.prompter();
    const std::string& sourcePath = start.sourcePath;
    const std::string& folder = start.folder;
    const std::optional<std::string>& wine = start.wine;
    const std::string& sourceShort = names.source;
    const std::string& programShort = names.program;
    const std::string& compilerShort = names.compiler;

    if (compilerShort.empty()) {
        host.showCompilerOptions();
        return;
    }
    if (sourceShort.empty())
        return;

    if (host.deviceIndex() < 0)
        host.setDeviceIndex(0);
    if (host.deviceIndex() < 0) {
        reportFailure(host, {380, "Invalid property value"});
        return;
    }
    const CompileValues values{sourceShort, programShort, compilerShort, start.options, host.selectedDeviceName()};

    const ScriptForm form = wine ? ScriptForm::Wine : ScriptForm::Native;
    const std::string runId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    const std::string script = folder + CompileSeparator + (wine ? BatchScriptName : CompileScriptName);
    if (const auto error = writeCompileScript(script, values, form, runId)) {
        reportFailure(host, *error);
        return;
    }
    // Written just now, the script's stamp is this compile's start on the file system's own clock,
    // the clock the compiler's hex file is stamped by.
    const std::optional<platform::FileStamp> written = platform::fileStamp(script);
    runner.setStarted(written ? std::optional<std::int64_t>(written->modified) : std::nullopt);
    const std::string result = folder + CompileSeparator + "temp.dat";
    KillFile(prompter, result);
    std::optional<std::string> endMarker;
    if (writesEndMarker(form)) {
        endMarker = folder + CompileSeparator + EndMarkerName;
        KillFile(prompter, *endMarker);
    }
    host.markSourceLines({});
    runner.setCompiledDocument(sourcePath);
    runner.setCompiledDevice(values.deviceName);
    runner.setCompiler(*start.compilerPath);

    const bool hidden = settings::leadingNumber(settings::dosWindow()) == 1;
    const platform::ProcessRequest request =
        wine ? wineScriptRequest(*wine, folder) : compileScriptRequest(folder, script);
    // Nothing was started, so there is nothing to watch: the user is told where a terminal is named.
    // Windows opens its own console window and needs none.
    if (!platform::isWindows && !hidden && request.terminal.empty()) {
        prompter.message(QString::fromStdString(settings::noTerminalText()), components::AppTitle,
                         components::Buttons::OK, components::Icon::None);
        return;
    }
    const auto failure = runner.launch(request, hidden ? platform::StartMode::Hidden : platform::StartMode::Console);
    if (failure && hidden) {
        reportFailure(host, {components::ErrFileNotFound, *failure});
        return;
    }
    if (failure)
        prompter.message(QStringLiteral("Unable to launch application."), components::AppTitle, components::Buttons::OK,
                         components::Icon::None);

    runner.watch(QString::fromStdString(result), endMarker, runId);
    showWaiting(host, QStringLiteral("Compiling Please Wait....."));
}

// Under Wine the names come from winepath, which can take many seconds on a new prefix: it runs
// while the window goes on, its progress in the output window, and the compile goes on when it
// has answered.
void compileWithWineNames(BuildHost& host, CompileRunner& runner, const CompileStart& start)
{
    const std::vector<std::string> paths{start.sourcePath, start.folder, *start.compilerPath};
    auto* lookup = new WineNameLookup(runner.launcher(), *start.wine, start.folder, &runner);
    runner.setPreparing(true);
    QObject::connect(lookup, &WineNameLookup::progress, &runner, [&host](const QString& text) {
        showWaiting(host, QStringLiteral("Compiling Please Wait.....\n") + text);
    });
    QObject::connect(lookup, &WineNameLookup::finished, &runner,
                     [&host, &runner, lookup, start, paths](const std::vector<std::string>& names) {
                         lookup->deleteLater();
                         reportPathsWithoutName(host.prompter(), paths, names);
                         if (!names[0].empty())
                             QDir::setCurrent(QFileInfo(components::pathFromNative(start.sourcePath)).absolutePath());
                         compileWithNames(host, runner, start, {names[0], names[1], names[2]});
                         // A compile that did not start leaves no progress behind in the output window.
                         if (!runner.isWatching())
                             if (CompilerScreen* screen = host.compileSession().screen)
                                 screen->close();
                         runner.finishPreparing();
                     });
    lookup->start(wineLookupPaths(paths));
}

} // namespace

CompileFolderClaim::CompileFolderClaim() = default;
CompileFolderClaim::~CompileFolderClaim() = default;

void CompileFolderClaim::release()
{
    own.reset();
    lock.reset();
}

std::string compileFolder(CompileSession& session)
{
    // The first running copy keeps its compile files in the shared place, beside the program or in
    // the per-user data folder, and holds a lock there while it runs. A copy started meanwhile gets
    // a folder of its own under the system's temporary folder (created for this user alone, with a
    // name no other copy has), removed when it exits. Each copy's compiles then see only their own
    // script and result.
    CompileFolderClaim& claim = session.folder;
    const std::string base = platform::programDirectoryOr(platform::userDataDirectory);
    if (claim.base != base || (!claim.lock && !claim.own)) {
        claim.release();
        claim.base = base;
        QDir().mkpath(components::pathFromNative(base));
        claim.lock = platform::RunLock::tryTake(base + "/compile.lock");
        if (!claim.lock) {
            claim.own = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ravelin-compile-XXXXXX"));
            if (!claim.own->isValid())
                claim.own.reset();
        }
    }
    if (claim.own)
        return components::nativePath(QDir::toNativeSeparators(claim.own->path()));
    return base;
}

void GoCompile(BuildHost& host, const std::string& sourcePath, CompileRunner& runner)
{
    components::Prompter& prompter = host.prompter();
    // One compile at a time: every compile of this program shares its compile files.
    if (CompileRunner::anyWatching(host.compileSession())) {
        prompter.message(QStringLiteral("A compile is already running. Wait for its result before compiling again."),
                         components::AppTitle, components::Buttons::OK, components::Icon::Information);
        return;
    }
    // The programmer reads the hex file that a compile would write anew, in the window it would take.
    if (programmerBusy(host.compileSession())) {
        prompter.message(QStringLiteral("A programmer is running. Wait for it to end before compiling."),
                         components::AppTitle, components::Buttons::OK, components::Icon::Information);
        return;
    }
    const std::string folder = compileFolder(host.compileSession());

    const std::string type = settings::compilerType();
    std::optional<std::string> compilerPath;
    std::string options;
    if (type == "0" || type == "1") {
        compilerPath = type == "0" ? settings::compilerPathName() : settings::compilerPathName1();
        options = type == "0" ? settings::compilerCommandLineOptions() : settings::compilerCommandLineOptions1();
        // A compiler named without a folder is looked up on PATH, as the programmer is.
        if (auto found = platform::findProgram(*compilerPath))
            compilerPath = std::move(found);
    }
    std::optional<std::string> wine;
    if (compilerPath && runsThroughWine(*compilerPath)) {
        wine = WineFor(prompter, *compilerPath);
        if (!wine)
            return;
    }
    const CompileStart start{sourcePath, folder, compilerPath, options, wine};
    if (wine)
        compileWithWineNames(host, runner, start);
    else
        compileWithNames(host, runner, start, nativeShortNames(prompter, sourcePath, folder, compilerPath));
}

CompileRunner& compileRunnerFor(QObject& documentWindow, BuildHost& host, platform::ProcessLauncher& launcher,
                                std::function<void()> redraw)
{
    // Kept by the main window where there is one, so that a compile outlives its closed document
    // and still delivers its result.
    QObject* keeper = host.dialogParent() ? static_cast<QObject*>(host.dialogParent()) : &documentWindow;
    for (auto* existing : keeper->findChildren<CompileRunner*>(QString(), Qt::FindDirectChildrenOnly))
        if (existing->document() == &documentWindow)
            return *existing;
    auto* runner = new CompileRunner(launcher, host.workspace(), keeper);
    host.compileSession().runners.removeIf([](const QPointer<CompileRunner>& gone) { return !gone; });
    host.compileSession().runners.append(runner);
    runner->setDocument(&documentWindow);
    QObject::connect(runner, &CompileRunner::resultReady, runner,
                     [&host, runner](const QByteArray& output, const QString& path, AfterResult after, int seconds) {
                         CompilerScreen& screen = CompilerScreen::create(host.compileSession(), host.dialogParent());
                         screen.showResult(output, path, after, seconds);
                         screen.setSource(host, runner->compiledDocument());
                         // The output window is filled as it was written; the marks are the editor's own.
                         screen.markReportedLines();
                     });
    QObject::connect(runner, &CompileRunner::timedOut, runner, [&host] {
        host.prompter().message(QStringLiteral("Compile Timeout..."), components::AppTitle, components::Buttons::OK,
                                components::Icon::Information);
    });
    QObject::connect(runner, &CompileRunner::polled, &documentWindow, std::move(redraw));
    return *runner;
}

} // namespace build
