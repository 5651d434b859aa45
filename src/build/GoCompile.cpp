#include "build/GoCompile.h"

#include "build/BuildHost.h"
#include "build/CompileRunner.h"
#include "build/CompileSteps.h"
#include "build/CompilerScreen.h"
#include "build/ShortName.h"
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
    host.prompter().message(QStringLiteral("GoCompile Error:") + QString::number(error.number) +
                                QString::fromStdString(error.description) + QStringLiteral(" Line: 0"),
                            components::AppTitle, components::Buttons::OK, components::Icon::None);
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
    const std::string sourceShort = GetShortName(prompter, sourcePath);
    const std::string programShort = GetShortName(prompter, folder);

    const std::string type = settings::compilerType();
    std::string compilerShort;
    std::string options;
    if (type == "0" || type == "1") {
        compilerShort = GetShortName(prompter, type == "0" ? settings::compilerPathName() : settings::compilerPathName1());
        options = type == "0" ? settings::compilerCommandLineOptions() : settings::compilerCommandLineOptions1();
    }

    const std::string sourceFolder = folderOf(sourceShort, CompileSeparator);
    if (!sourceFolder.empty())
        QDir::setCurrent(QString::fromStdString(sourceFolder));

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
    const CompileValues values{sourceShort, programShort, compilerShort, options, host.selectedDeviceName()};

    const std::string script = folder + CompileSeparator + CompileScriptName;
    if (const auto error = writeCompileScript(script, values)) {
        reportFailure(host, *error);
        return;
    }
    const std::string result = folder + CompileSeparator + "temp.dat";
    KillFile(prompter, result);
    host.markSourceLines({});
    runner.setCompiledDocument(sourcePath);

    const bool hidden = settings::leadingNumber(settings::dosWindow()) == 1;
    const auto failure = runner.launch(compileScriptRequest(folder, script),
                                       hidden ? platform::StartMode::Hidden : platform::StartMode::Console);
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
    if (auto* existing = documentWindow.findChild<CompileRunner*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto* runner = new CompileRunner(launcher, host.prompter(), &documentWindow);
    QObject::connect(runner, &CompileRunner::resultReady, runner,
                     [&host, runner](const QByteArray& output, const QString& path, AfterResult after, int seconds) {
                         CompilerScreen& screen = CompilerScreen::create(host.dialogParent());
                         screen.showResult(output, path, after, seconds);
                         screen.setSource(host, runner->compiledDocument());
                         // The output window is filled as it was written; the marks are the editor's own.
                         host.markSourceLines(reportedSourceLines(ErrorLocator(settings::errorPatterns()),
                                                                  output.toStdString(), runner->compiledDocument()));
                     });
    QObject::connect(runner, &CompileRunner::polled, runner, std::move(redraw));
    return *runner;
}

} // namespace build
