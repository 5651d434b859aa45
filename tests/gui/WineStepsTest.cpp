// The compile run and the programmer launch of a Windows program on Linux, with a stand-in Wine
// (a script answering winepath with names of its own), so that every run checks the requests and
// the batch file exactly, Wine or not.
#include "support/FakeDocumentHost.h"
#include "support/Processes.h"
#include "support/ProgrammerWindows.h"
#include "support/WineFixture.h"

#include "app/MDIMain.h"
#include "compile/CompileRunner.h"
#include "compile/CompileSteps.h"
#include "compile/CompilerScreen.h"
#include "compile/GoCompile.h"
#include "compile/ProgrammerLaunch.h"
#include "compile/WineNameLookup.h"
#include "compile/logic/CompileScript.h"
#include "components/SourceView.h"
#include "platform/Process.h"
#include "settings/Store.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <signal.h>

#include <cctype>

using components::Icon;

namespace {

// winepath -w: "Z:" and the path with backslashes; -s: that in capitals with "_" for blanks, and
// nothing for a path holding "noshort".
// While a file "gate" is beside it, it waits for a file "go" first.
const QByteArray FakeWine = R"(#!/bin/sh
d=$(dirname "$0")
echo $$ >>"$d/pids"
if [ -e "$d/gate" ]; then while [ ! -e "$d/go" ]; do sleep 0.05; done; fi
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

// Bound for the stand-in's few shell commands; nothing is asserted on how long they take.
constexpr int StandInWait = 20000;

// Records what it is asked to start; winepath runs for real (the stand-in Wine), the rest never ends.
class RecordingLauncher : public platform::ProcessLauncher {
public:
    struct Running : platform::StartedProcess {
        // Because this stays false, a recorded compile never reaches its end, and that is why a
        // runner can still be watching after its start was checked.
        bool hasEnded() override { return false; }
    };
    platform::StartResult start(const platform::ProcessRequest& request, platform::StartMode mode) override
    {
        // The first argument alone decides, since Wine itself is the program in both cases. The
        // emptiness test must come first, or a request without arguments would be indexed out of
        // range.
        if (!request.arguments.empty() && request.arguments[0] == "winepath") {
            lookups.push_back(request);
            lookupModes.push_back(mode);
            return platform::systemLauncher().start(request, mode);
        }
        requests.push_back(request);
        modes.push_back(mode);
        // The caller gets a process object and an empty second member, so nothing but the recorded
        // request shows that a start took place.
        return {std::make_unique<Running>(), {}};
    }
    std::vector<platform::ProcessRequest> requests;
    std::vector<platform::StartMode> modes;
    std::vector<platform::ProcessRequest> lookups;
    std::vector<platform::StartMode> lookupModes;
};

class WineStepsTest : public WineFixture {
protected:
    void SetUp() override
    {
        WineFixture::SetUp();
        writeFile(QStringLiteral("wine"), FakeWine);
        // The script is started directly as a program, so it needs the execute permission, which a
        // file written by QFile doesn't get. The shell that runs it must also be able to read it.
        QFile::setPermissions(path(QStringLiteral("wine")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setSetting(settings::Startup, "WineProgram", wine());
        host.deviceName = "16F84";
    }
    // A test can finish while a gated script still loops. The list ends in a newline, so its last
    // piece is empty and would convert to 0; kill with 0 signals the caller's whole process group,
    // so running() has to turn such a piece down first.
    void TearDown() override
    {
        // Every stand-in still running is ended by its pid.
        for (const QByteArray& pid : readFile(QStringLiteral("pids")).split('\n'))
            if (running(pid))
                ::kill(pid.trimmed().toInt(), SIGKILL);
        // A test that opened no output window has a null pointer here, and deleting null does
        // nothing.
        delete host.session.screen.data();
        EXPECT_TRUE(host.scripted.allAnswered());
        WineFixture::TearDown();
    }

    std::string dir() const { return programDir().toStdString(); }
    std::string wine() const { return dir() + "/wine"; }
    // What the stand-in Wine answers for a Linux path: its Windows name, or its short name.
    std::string windowsName(const std::string& linuxPath) const
    {
        // Must stay in step with the script's -w branch: "/tmp/a b.bas" becomes "Z:\tmp\a b.bas",
        // the blank kept.
        std::string name = "Z:" + linuxPath;
        for (char& c : name)
            c = c == '/' ? '\\' : c;
        return name;
    }
    std::string shortName(const std::string& linuxPath) const
    {
        // Follows the script's -s branch, which is given the Windows name: "Z:\tmp\a b.bas"
        // becomes "Z:\TMP\A_B.BAS". A path holding "noshort" is not modelled here; the script
        // answers that one with an empty line.
        std::string name = windowsName(linuxPath);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold in a non-ASCII path.
        for (char& c : name)
            c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }

    // Gives an empty text when there is no output window, so a comparison fails cleanly instead of
    // using a null pointer.
    std::string shown() const
    {
        return host.session.screen.data() ? host.session.screen.data()->CompilerOutput().text().toStdString()
                                          : std::string();
    }

    FakeDocumentHost host;
    RecordingLauncher launcher;
    // Declared last and so destroyed first, while the host and the launcher handed out with it
    // still exist.
    QObject owner;
};

TEST_F(WineStepsTest, CompileWritesTheWindowsBatchWithWinesShortNamesAndStartsWinesInterpreter)
{
    // The blank and the small letters make the short name differ from the long one ("PicBasic Pro"
    // against "PICBASIC_PRO"), so a batch written with the wrong form is noticed.
    const std::string compiler = windowsProgram(QStringLiteral("PicBasic Pro/PBPW.EXE"), "MZ\x90");
    setSetting(settings::Startup, "CompilerPathName", compiler);
    setSetting(settings::Startup, "CompilerCommandLineOptions", "-ampasm");
    setSetting(settings::Startup, "DosWindow", "0");
    setSetting(settings::Startup, "TerminalCommand", "myterm -e");
    build::GoCompile(host, document(), build::compileRunnerFor(owner, host, launcher, [] {}));
    // GoCompile returns before Wine has answered. The wait handles events meanwhile, and it must
    // be an ASSERT because the first request is indexed below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.requests.empty(); }, StandInWait));

    // winepath -w for the three paths, then -s for Wine's names of them, each hidden.
    ASSERT_EQ(launcher.lookups.size(), 2u);
    EXPECT_EQ(launcher.lookups[0].program, wine());
    EXPECT_EQ(launcher.lookups[0].arguments, (std::vector<std::string>{"winepath", "-w", document(), dir(), compiler}));
    // The second lookup is built from the answers to the first, so it carries Windows names and
    // not Linux paths. The script prints one line per path in the order given, so the order of the
    // three matters in both lookups.
    EXPECT_EQ(launcher.lookups[1].arguments, (std::vector<std::string>{"winepath", "-s", windowsName(document()),
                                                                       windowsName(dir()), windowsName(compiler)}));
    EXPECT_EQ(launcher.lookupModes, (std::vector<platform::StartMode>(2, platform::StartMode::Hidden)));
    // The line about asking Wine, which stands below this one during the lookups, has been taken
    // away again by now.
    EXPECT_EQ(shown(), "Compiling Please Wait.....");

    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.modes[0], platform::StartMode::Console);
    const platform::ProcessRequest& request = launcher.requests[0];
    EXPECT_EQ(request.program, wine());
    // The batch is named without a folder, so it is found through the working directory checked
    // next.
    EXPECT_EQ(request.arguments, (std::vector<std::string>{"cmd", "/c", "Runpb.bat"}));
    EXPECT_EQ(request.workingDirectory, dir());
    // The setting "myterm -e" arrives split at its blank into two words.
    EXPECT_EQ(request.terminal, (std::vector<std::string>{"myterm", "-e"}));

    // The fields are filled by position: source, program folder, compiler, options, device. The
    // expected text comes from renderBatch itself, so the comparison proves which values went into
    // the batch, not how its lines are laid out.
    const build::CompileValues values{shortName(document()), shortName(dir()), shortName(compiler), "-ampasm", "16F84"};
    EXPECT_EQ(readFile(QStringLiteral("Runpb.bat")).toStdString(), build::renderBatch(values));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("runpb.sh"))));
    EXPECT_EQ(QDir::currentPath(), path(QStringLiteral("my src"))) << "the current folder is the source's";
    EXPECT_TRUE(host.scripted.records().empty());
}

TEST_F(WineStepsTest, APathWineGivesNoShortNameIsReportedAsGetShortNameReportsIt)
{
    // With "noshort" in its name the compiler still gets a Windows name from -w, but an empty line
    // from -s, so the failure comes at the second lookup.
    const std::string compiler = windowsProgram(QStringLiteral("PicBasic Pro/noshort PBPW.EXE"), "MZ\x90");
    setSetting(settings::Startup, "CompilerPathName", compiler);
    // Answers are queued before the step that raises the message, which takes its answer from this
    // list.
    host.scripted.answerMessage(components::Answer::OK);
    build::GoCompile(host, document(), build::compileRunnerFor(owner, host, launcher, [] {}));
    // Waits for the message and not for a request, as no interpreter is started in this case.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.scripted.records().empty(); }, StandInWait));

    // The document and the program folder did get short names, so the compiler's path is the one
    // reported, and in its Linux form.
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].text, QString::fromStdString("Error! Invalid Path or File Name: " + compiler) +
                                                   "\rIf problem persists contact Vennick Systems at +1 800 555 0199");
    EXPECT_EQ(host.scripted.records()[0].icon, Icon::Critical);
    EXPECT_EQ(host.compilerOptionsShown, 1);
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Runpb.bat"))));
}

// winepath can take many seconds (a new prefix): it runs while the window answers, the output window
// says what it waits for, and another compile waits for this one.
TEST_F(WineStepsTest, WinepathRunsWhileTheWindowAnswersWithItsProgressShown)
{
    const std::string compiler = windowsProgram(QStringLiteral("PicBasic Pro/PBPW.EXE"), "MZ\x90");
    setSetting(settings::Startup, "CompilerPathName", compiler);
    // The gate must be there before the compile starts; otherwise the script could answer before
    // the waiting state is checked.
    writeFile(QStringLiteral("gate"), "");
    build::CompileRunner& runner = build::compileRunnerFor(owner, host, launcher, [] {});
    build::GoCompile(host, document(), runner);
    // No events have been handled since the call, so the first lookup is started inside GoCompile
    // itself.
    ASSERT_EQ(launcher.lookups.size(), 1u);
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_EQ(shown(), "Compiling Please Wait.....\nAsking Wine for the Windows names of the files (winepath -w)...");

    host.scripted.answerMessage(components::Answer::OK);
    build::GoCompile(host, document(), runner);
    // The refusal also comes within the call. The ASSERT protects the indexing in the next check.
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].text,
              "A compile is already running. Wait for its result before compiling again.");
    // The refused compile asked Wine nothing and left the running lookup alone.
    EXPECT_EQ(launcher.lookups.size(), 1u);

    // Releases the waiting -w run. The file stays, so the -s run that follows passes the gate
    // without waiting.
    writeFile(QStringLiteral("go"), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.requests.empty(); }, StandInWait));
    EXPECT_EQ(launcher.lookups.size(), 2u);
    EXPECT_EQ(launcher.requests[0].arguments, (std::vector<std::string>{"cmd", "/c", "Runpb.bat"}));
    EXPECT_EQ(shown(), "Compiling Please Wait.....");
    // The recorded interpreter never reports an end, so the runner goes on watching it.
    EXPECT_TRUE(runner.isWatching());
    EXPECT_EQ(host.scripted.records().size(), 1u);
}

// A winepath that never answers is given up on after its 120 ticks, a second each: it is ended, and
// the paths without a name are reported as before.
TEST_F(WineStepsTest, AWinepathThatNeverAnswersIsEndedAfterItsTicks)
{
    const std::string compiler = windowsProgram(QStringLiteral("PicBasic Pro/PBPW.EXE"), "MZ\x90");
    setSetting(settings::Startup, "CompilerPathName", compiler);
    writeFile(QStringLiteral("gate"), "");
    build::CompileRunner& runner = build::compileRunnerFor(owner, host, launcher, [] {});
    build::GoCompile(host, document(), runner);
    // The script writes its pid before it looks for the gate, so once the file has content the
    // process is known to run and can be checked by that pid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readFile(QStringLiteral("pids")).isEmpty(); }, StandInWait));
    const QByteArray pid = readFile(QStringLiteral("pids"));
    // The lookup is found as a child object of the runner, which lets the test drive its ticks by
    // hand instead of waiting two minutes.
    auto* lookup = runner.findChild<build::WineNameLookup*>();
    ASSERT_NE(lookup, nullptr);

    // The real timer may have ticked during the wait above, so those ticks are taken off. With 2
    // already counted, 118 are left: the loop makes 117 calls and reaches 119, and the single call
    // further down is the 120th.
    const int left = 120 - lookup->tickCount();
    ASSERT_GT(left, 0);
    for (int i = 1; i < left; ++i)
        lookup->WinePathTimer_Timer();
    // One tick before the limit nothing is reported and the process is still alive.
    EXPECT_TRUE(host.scripted.records().empty());
    EXPECT_TRUE(running(pid));
    // The last tick raises a message for each of the three paths before it returns, so all the
    // answers have to be queued by then.
    for (int i = 0; i < 3; ++i)
        host.scripted.answerMessage(components::Answer::OK);
    lookup->WinePathTimer_Timer();

    // The messages come in the order in which the paths were passed to winepath.
    const std::string paths[] = {document(), dir(), compiler};
    ASSERT_EQ(host.scripted.records().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(host.scripted.records()[i].text,
                  QString::fromStdString("Error! Invalid Path or File Name: " + paths[i]) +
                      "\rIf problem persists contact Vennick Systems at +1 800 555 0199");
    // Three messages, yet the options are opened a single time.
    EXPECT_EQ(host.compilerOptionsShown, 1);
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_EQ(launcher.lookups.size(), 1u) << "nothing is left to ask for short names";
    // Neither state may remain set, as a compile in progress makes the next one be refused.
    EXPECT_FALSE(runner.isWatching());
    EXPECT_FALSE(runner.isPreparing());
    // A killed process can take a moment to disappear, so this polls instead of looking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running(pid); }, StandInWait)) << "winepath still runs";
    EXPECT_TRUE(!host.session.screen.data() || !host.session.screen.data()->isVisible());
}

TEST_F(WineStepsTest, ProgrammerStartsThroughWineWithWindowsPathsInItsPlaceholders)
{
    const std::string programmer = windowsProgram(QStringLiteral("EPICWIN.EXE"), "MZ\x90");
    setSetting(settings::Startup, "ProgrammerType", "3");
    setSetting(settings::Startup, "ProgrammerPathNameOther", programmer);
    // The quotes keep the hex path, which holds a blank, together as one argument and are not
    // passed on. The line turns into "-p16F84", the Windows name of the hex file and the short
    // name of the document.
    setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther",
               "-p{DeviceName} \"{HexFileWinPath}\" {FileNameDosPath}");
    // The last member supplies a short name without Wine. Its telltale text must not turn up in
    // the arguments below, which proves that Wine's name was used.
    build::GoProgram({host, launcher, [](const std::string&) { return std::string("native short name"); }}, document(),
                     "16F84");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.requests.empty(); }, StandInWait));

    // winepath -w for the document and its hex file, then -s for the document alone, whose short
    // name the template asks for.
    const std::string hex = dir() + "/my src/blink prog.hex";
    ASSERT_EQ(launcher.lookups.size(), 2u);
    EXPECT_EQ(launcher.lookups[0].arguments, (std::vector<std::string>{"winepath", "-w", document(), hex}));
    EXPECT_EQ(launcher.lookups[1].arguments, (std::vector<std::string>{"winepath", "-s", windowsName(document())}));
    ASSERT_EQ(launcher.requests.size(), 1u);
    // The programmer is started in Normal mode, where the compile's interpreter gets Console.
    EXPECT_EQ(launcher.modes[0], platform::StartMode::Normal);
    const platform::ProcessRequest& request = launcher.requests[0];
    EXPECT_EQ(request.program, wine());
    // The programmer itself is passed to Wine by its Linux path; the placeholders alone are filled
    // with Windows names.
    EXPECT_EQ(request.arguments,
              (std::vector<std::string>{programmer, "-p16F84", windowsName(dir() + "/my src/blink prog.hex"),
                                        shortName(document())}));
    EXPECT_EQ(request.workingDirectory, dir());
    EXPECT_TRUE(request.commandLine.empty());
    EXPECT_TRUE(host.scripted.records().empty());
    EXPECT_TRUE(openProgrammerOptions().empty());
    EXPECT_TRUE(!host.session.screen.data() || !host.session.screen.data()->isVisible())
        << "the progress is gone with the programmer in its own window";
}

// Wine's names for the programmer are asked while the window answers, the progress in the output
// window under the programmer's caption; a second F6 meanwhile starts nothing more.
TEST_F(WineStepsTest, ProgrammerWinepathRunsWhileTheWindowAnswersAndASecondLaunchWaitsForIt)
{
    const std::string programmer = windowsProgram(QStringLiteral("EPICWIN.EXE"), "MZ\x90");
    setSetting(settings::Startup, "ProgrammerType", "3");
    setSetting(settings::Startup, "ProgrammerPathNameOther", programmer);
    // Without a placeholder for a short name the -s lookup is left out, so a single winepath run
    // comes before the launch.
    setSetting(settings::Startup, "ProgrammerCommandLineOptionsOther", "\"{HexFileWinPath}\"");
    writeFile(QStringLiteral("gate"), "");
    const build::ProgrammerLaunch launch{host, launcher, [](const std::string&) { return std::string(); }};
    build::GoProgram(launch, document(), "16F84");
    ASSERT_EQ(launcher.lookups.size(), 1u);
    EXPECT_TRUE(launcher.requests.empty());
    // The window title is read through this pointer below, so a missing window has to stop the
    // test here.
    ASSERT_NE(host.session.screen.data(), nullptr);
    EXPECT_EQ(shown(),
              "Starting Programmer Please Wait.....\nAsking Wine for the Windows names of the files (winepath -w)...");
    EXPECT_EQ(host.session.screen.data()->windowTitle(), "Programmer Output - Esc to Close");

    // Unlike a second compile, a second launch is dropped without a message, so no answer is
    // queued for it.
    build::GoProgram(launch, document(), "16F84");
    EXPECT_EQ(launcher.lookups.size(), 1u);
    EXPECT_TRUE(host.scripted.records().empty());

    writeFile(QStringLiteral("go"), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.requests.empty(); }, StandInWait));
    EXPECT_EQ(launcher.lookups.size(), 1u) << "no short name was asked for";
    EXPECT_EQ(launcher.requests[0].arguments,
              (std::vector<std::string>{programmer, windowsName(dir() + "/my src/blink prog.hex")}));
    EXPECT_EQ(launcher.modes[0], platform::StartMode::Normal);
    EXPECT_TRUE(!host.session.screen.data() || !host.session.screen.data()->isVisible());
    EXPECT_TRUE(host.scripted.records().empty());
    // The finished launch no longer blocks a new one, even though the first recorded programmer
    // never ends. Both "gate" and "go" still exist, so this lookup isn't held back.
    build::GoProgram(launch, document(), "16F84");
    EXPECT_EQ(launcher.lookups.size(), 2u) << "the next F6 asks again";
    writeFile(QStringLiteral("go"), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.requests.size() == 2u; }, StandInWait));
}

} // namespace
