// The compile run and the programmer launch of a Windows program on Linux, with a stand-in Wine
// (a script answering winepath with names of its own), so that every run checks the requests and
// the batch file exactly, Wine or not.
#include "support/FakeDocumentHost.h"
#include "support/ProgrammerWindows.h"
#include "support/WineFixture.h"

#include "app/MDIMain.h"
#include "compile/CompileRunner.h"
#include "compile/CompileSteps.h"
#include "compile/CompilerScreen.h"
#include "compile/GoCompile.h"
#include "compile/ProgrammerLaunch.h"
#include "compile/logic/CompileScript.h"
#include "platform/Process.h"
#include "settings/Store.h"

#include <QDir>
#include <QFile>

#include <cctype>

using components::Icon;

namespace {

// winepath -w: "Z:" and the path with backslashes; -s: that in capitals with "_" for blanks, and
// nothing for a path holding "noshort".
const QByteArray FakeWine = R"(#!/bin/sh
[ "$1" = winepath ] || exit 1
form=$2
shift 2
for p in "$@"; do
  case "$form:$p" in
    -w:*) printf 'Z:%s\n' "$p" | tr / '\\' ;;
    -s:*noshort*) echo ;;
    -s:*) printf '%s\n' "$p" | tr 'a-z ' 'A-Z_' ;;
  esac
done
)";

class RecordingLauncher : public platform::ProcessLauncher {
public:
    struct Running : platform::StartedProcess {
        bool hasEnded() override { return false; }
    };
    platform::StartResult start(const platform::ProcessRequest& request, platform::StartMode mode) override
    {
        requests.push_back(request);
        modes.push_back(mode);
        return {std::make_unique<Running>(), {}};
    }
    std::vector<platform::ProcessRequest> requests;
    std::vector<platform::StartMode> modes;
};

class WineStepsTest : public WineFixture {
protected:
    void SetUp() override
    {
        WineFixture::SetUp();
        writeFile(QStringLiteral("wine"), FakeWine);
        QFile::setPermissions(path(QStringLiteral("wine")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setSetting(settings::Startup, "WineProgram", wine());
        host.deviceName = "16F84";
    }
    void TearDown() override
    {
        EXPECT_TRUE(host.scripted.allAnswered());
        WineFixture::TearDown();
    }

    std::string dir() const { return programDir().toStdString(); }
    std::string wine() const { return dir() + "/wine"; }
    // What the stand-in Wine answers for a Linux path: its Windows name, or its short name.
    std::string windowsName(const std::string& linuxPath) const
    {
        std::string name = "Z:" + linuxPath;
        for (char& c : name)
            c = c == '/' ? '\\' : c;
        return name;
    }
    std::string shortName(const std::string& linuxPath) const
    {
        std::string name = windowsName(linuxPath);
        for (char& c : name)
            c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }

    FakeDocumentHost host;
    RecordingLauncher launcher;
    QObject owner;
};

TEST_F(WineStepsTest, CompileWritesTheWindowsBatchWithWinesShortNamesAndStartsWinesInterpreter)
{
    const std::string compiler = windowsProgram(QStringLiteral("PicBasic Pro/PBPW.EXE"), "MZ\x90");
    setSetting(settings::Startup, "CompilerPathName", compiler);
    setSetting(settings::Startup, "CompilerCommandLineOptions", "-ampasm");
    setSetting(settings::Startup, "DosWindow", "0");
    setSetting(settings::Startup, "TerminalCommand", "myterm -e");
    build::GoCompile(host, document(), build::compileRunnerFor(owner, host, launcher, [] {}));

    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.modes[0], platform::StartMode::Console);
    const platform::ProcessRequest& request = launcher.requests[0];
    EXPECT_EQ(request.program, wine());
    EXPECT_EQ(request.arguments, (std::vector<std::string>{"cmd", "/c", "Runpb.bat"}));
    EXPECT_EQ(request.workingDirectory, dir());
    EXPECT_EQ(request.terminal, (std::vector<std::string>{"myterm", "-e"}));

    const build::CompileValues values{shortName(document()), shortName(dir()), shortName(compiler), "-ampasm", "16F84"};
    EXPECT_EQ(readFile(QStringLiteral("Runpb.bat")).toStdString(), build::renderBatch(values));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("runpb.sh"))));
    EXPECT_EQ(QDir::currentPath(), path(QStringLiteral("my src"))) << "the current folder is the source's";
    EXPECT_TRUE(host.scripted.records().empty());
}

TEST_F(WineStepsTest, APathWineGivesNoShortNameIsReportedAsGetShortNameReportsIt)
{
    const std::string compiler = windowsProgram(QStringLiteral("PicBasic Pro/noshort PBPW.EXE"), "MZ\x90");
    setSetting(settings::Startup, "CompilerPathName", compiler);
    host.scripted.answerMessage(components::Answer::OK);
    build::GoCompile(host, document(), build::compileRunnerFor(owner, host, launcher, [] {}));

    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].text, QString::fromStdString("Error! Invalid Path or File Name: " + compiler) +
                                                   "\rIf problem persists contact Vennick Systems at +1 800 555 0199");
    EXPECT_EQ(host.scripted.records()[0].icon, Icon::Critical);
    EXPECT_EQ(host.compilerOptionsShown, 1);
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Runpb.bat"))));
}

TEST_F(WineStepsTest, ProgrammerStartsThroughWineWithWindowsPathsInItsPlaceholders)
{
    const std::string programmer = windowsProgram(QStringLiteral("EPICWIN.EXE"), "MZ\x90");
    setSetting(settings::Startup, "ProgrammerType", "3");
    setSetting(settings::Startup, "ProgrammerPathNameOther", programmer);
    setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther",
               "-p{DeviceName} \"{HexFileWinPath}\" {FileNameDosPath}");
    build::GoProgram({host, launcher, [](const std::string&) { return std::string("native short name"); }}, document(),
                     "16F84");

    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.modes[0], platform::StartMode::Normal);
    const platform::ProcessRequest& request = launcher.requests[0];
    EXPECT_EQ(request.program, wine());
    EXPECT_EQ(request.arguments,
              (std::vector<std::string>{programmer, "-p16F84", windowsName(dir() + "/my src/blink prog.hex"),
                                        shortName(document())}));
    EXPECT_EQ(request.workingDirectory, dir());
    EXPECT_TRUE(request.commandLine.empty());
    EXPECT_TRUE(host.scripted.records().empty());
    EXPECT_TRUE(openProgrammerOptions().empty());
}

} // namespace
