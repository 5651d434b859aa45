/*
 * Takes a document through one compile, from the settings to the waiting message. GoCompile
 * chooses the compiler, gets short names natively or through Wine, writes the script, launches it
 * and starts the runner's watch, then returns without waiting for the result. compileRunnerFor
 * supplies a document window's runner and connects its signals, so the result reaches the output
 * window later, by way of the runner's timers.
 */
#include "build/GoCompile.h"

#include "build/BuildHost.h"
#include "build/CompileRunner.h"
#include "build/CompileSteps.h"
#include "build/CompilerScreen.h"
#include "build/ShortName.h"
#include "build/WineRun.h"
#include "build/logic/CompileSettings.h"
#include "build/logic/ErrorLocation.h"
#include "build/logic/Settings.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QDir>

namespace build {
namespace {

void reportFailure(BuildHost& host, const components::AppError& error)
{
    // Error 380 reads "GoCompile Error:380Invalid property value Line: 0"; the line part is fixed
    // text.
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
    // Without a path the compiler's name stays empty, which GoCompile answers by showing the
    // compiler options.
    if (compilerPath)
        names.compiler = GetShortName(prompter, *compilerPath);
    const std::string sourceFolder = folderOf(names.source, CompileSeparator);
    // The current folder belongs to the whole process and is not put back afterwards.
    if (!sourceFolder.empty())
        QDir::setCurrent(QString::fromStdString(sourceFolder));
    return names;
}

ShortNames wineShortNames(components::Prompter& prompter, const std::string& wine, const std::string& sourcePath,
                          const std::string& folder, const std::string& compilerPath)
{
    // The indexing below relies on three names coming back in the order asked, with an empty
    // string for one that could not be found.
    const std::vector<std::string> names = GetWineShortNames(prompter, wine, {sourcePath, folder, compilerPath});
    if (!names[0].empty())
        QDir::setCurrent(QFileInfo(QString::fromStdString(sourcePath)).absolutePath());
    return {names[0], names[1], names[2]};
}

} // namespace

std::string compileFolder()
{
    return platform::programDirectoryOr(platform::userDataDirectory);
}

void GoCompile(BuildHost& host, const std::string& sourcePath, CompileRunner& runner)
{
    components::Prompter& prompter = host.prompter();
    const std::string folder = compileFolder();

    const std::string type = settings::compilerType();
    std::optional<std::string> compilerPath;
    std::string options;
    // Any other type leaves the path unset, so the compile ends at the empty compiler name below.
    if (type == "0" || type == "1") {
        compilerPath = type == "0" ? settings::compilerPathName() : settings::compilerPathName1();
        options = type == "0" ? settings::compilerCommandLineOptions() : settings::compilerCommandLineOptions1();
    }
    // Once set, this also selects the short names, the script's name and form, and the request
    // that starts it, so those choices cannot disagree.
    std::optional<std::string> wine;
    if (compilerPath && runsThroughWine(*compilerPath)) {
        wine = WineFor(prompter, *compilerPath);
        if (!wine)
            return;
    }
    // The compiler path may be dereferenced here because wine is set only when there is one.
    const ShortNames names = wine ? wineShortNames(prompter, *wine, sourcePath, folder, *compilerPath)
                                  : nativeShortNames(prompter, sourcePath, folder, compilerPath);
    const std::string& sourceShort = names.source;
    const std::string& programShort = names.program;
    const std::string& compilerShort = names.compiler;

    // Tested before the source, so the options appear even when both names are empty.
    if (compilerShort.empty()) {
        host.showCompilerOptions();
        return;
    }
    if (sourceShort.empty())
        return;

    // A negative index means no device is selected. The first is tried, and the index is read
    // again because the host may not have taken it, for instance with an empty list.
    if (host.deviceIndex() < 0)
        host.setDeviceIndex(0);
    if (host.deviceIndex() < 0) {
        reportFailure(host, {380, "Invalid property value"});
        return;
    }
    const CompileValues values{sourceShort, programShort, compilerShort, options, host.selectedDeviceName()};

    const std::string script = folder + CompileSeparator + (wine ? BatchScriptName : CompileScriptName);
    // Written before the old result and the line marks are cleared, so a failed write leaves both
    // as they were.
    if (const auto error = writeCompileScript(script, values, wine ? ScriptForm::Wine : ScriptForm::Native)) {
        reportFailure(host, *error);
        return;
    }
    const std::string result = folder + CompileSeparator + "temp.dat";
    // The runner accepts whatever readable result it finds, so one left by an earlier compile must
    // be gone before the launch, or it could be shown as this one's.
    KillFile(prompter, result);
    host.markSourceLines({});
    runner.setCompiledDocument(sourcePath);

    const bool hidden = settings::leadingNumber(settings::dosWindow()) == 1;
    const auto failure = runner.launch(wine ? wineScriptRequest(*wine, folder) : compileScriptRequest(folder, script),
                                       hidden ? platform::StartMode::Hidden : platform::StartMode::Console);
    // A failed hidden start ends the compile here. A failed console start is reported below but
    // still goes on to the watch; with no process to ask, the runner looks for the file on its
    // one-second ticks and gives up after 30.
    if (failure && hidden) {
        reportFailure(host, {components::ErrFileNotFound, *failure});
        return;
    }
    if (failure)
        prompter.message(QStringLiteral("Unable to launch application."), components::AppTitle,
                         components::Buttons::OK, components::Icon::None);

    runner.watch(QString::fromStdString(result));

    CompilerScreen& screen = CompilerScreen::create(host.dialogParent());
    screen.show();
    screen.activateWindow();
    screen.CompilerOutput().setText(QStringLiteral("Compiling Please Wait....."));
    screen.CompilerOutput().refresh();
}

CompileRunner& compileRunnerFor(QObject& documentWindow, BuildHost& host, platform::ProcessLauncher& launcher,
                                std::function<void()> redraw)
{
    // A window keeps one runner, found among its direct children. It is returned as it stands, so
    // the launcher and redraw passed in a later call go unused.
    if (auto* existing = documentWindow.findChild<CompileRunner*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    // The document window owns the runner and deletes it. The runner is also the context of both
    // connections, which end with it; the host is captured by reference and must outlive them.
    auto* runner = new CompileRunner(launcher, host.prompter(), &documentWindow);
    QObject::connect(runner, &CompileRunner::resultReady, runner,
                     [&host, runner](const QByteArray& output, const QString& path, AfterResult after, int seconds) {
                         // Asked for again, not remembered from GoCompile, because the window may
                         // have been closed and destroyed during the compile.
                         CompilerScreen& screen = CompilerScreen::create(host.dialogParent());
                         screen.showResult(output, path, after, seconds);
                         screen.setSource(host, runner->compiledDocument());
                         // The output window is filled as it was written; the marks are the editor's own.
                         screen.markReportedLines();
                     });
    QObject::connect(runner, &CompileRunner::polled, runner, std::move(redraw));
    return *runner;
}

} // namespace build
