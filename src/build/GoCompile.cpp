#include "build/GoCompile.h"

#include "build/BuildHost.h"
#include "build/CompileRunner.h"
#include "build/CompilerScreen.h"
#include "build/ShortName.h"
#include "build/logic/CompileScript.h"
#include "build/logic/CompileSettings.h"
#include "build/logic/Settings.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QDir>

namespace build {
namespace {

#ifdef Q_OS_WIN
constexpr char Separator = '\\';
const char* const ScriptName = "Runpb.bat";
#else
constexpr char Separator = '/';
const char* const ScriptName = "runpb.sh";
#endif

void reportFailure(BuildHost& host, const components::AppError& error)
{
    host.prompter().message(QStringLiteral("GoCompile Error:") + QString::number(error.number) +
                                QString::fromStdString(error.description) + QStringLiteral(" Line: 0"),
                            components::AppTitle, components::Buttons::OK, components::Icon::None);
}

components::AppError fileError(const platform::FileResult& result)
{
    const int number = result.fault == platform::FileFault::Denied     ? components::ErrPermissionDenied
                       : result.fault == platform::FileFault::NotFound ? 76
                                                                       : components::ErrPathFileAccess;
    return {number, platform::reasonText(result)};
}

QByteArray scriptBytes(const CompileValues& values)
{
#ifdef Q_OS_WIN
    // The batch file is read in the system's ANSI code page.
    return QString::fromStdString(renderBatch(values)).toLocal8Bit();
#else
    return QByteArray::fromStdString(renderPosixScript(values));
#endif
}

platform::ProcessRequest scriptRequest(const std::string& folder, const std::string& script)
{
    platform::ProcessRequest request;
    request.workingDirectory = folder;
#ifdef Q_OS_WIN
    request.program = script;
#else
    request.program = "/bin/sh";
    request.arguments = {script};
    request.terminal = settings::terminalCommand();
#endif
    return request;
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

    const std::string sourceFolder = folderOf(sourceShort, Separator);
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

    const std::string script = folder + Separator + ScriptName;
    const platform::FileResult written = platform::replaceFile(script, scriptBytes(values).toStdString());
    if (written.fault != platform::FileFault::None) {
        reportFailure(host, fileError(written));
        return;
    }
    const std::string result = folder + Separator + "temp.dat";
    KillFile(prompter, result);

    const bool hidden = settings::leadingNumber(settings::dosWindow()) == 1;
    const auto failure = runner.launch(scriptRequest(folder, script),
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
                     [&host](const QByteArray& output, const QString& path, AfterResult after, int seconds) {
                         CompilerScreen::create(host.dialogParent()).showResult(output, path, after, seconds);
                     });
    QObject::connect(runner, &CompileRunner::polled, runner, std::move(redraw));
    return *runner;
}

} // namespace build
