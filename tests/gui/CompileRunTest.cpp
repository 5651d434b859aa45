/*
 * Drives a compile from GoCompile to the output window without running a real compiler. A scripted
 * launcher records each start request and hands back a process whose end the test decides, while a
 * fake host records messages and answers them. A test usually changes settings first, calls
 * compile(), then finish() to leave a result and flag the end, and lastly calls the timer handler
 * itself or runs the event loop so that the runner notices. The launcher keeps one ended flag for
 * all its processes, so a test that compiles again after finish() must set it back to false.
 */
#include "support/AppFixture.h"
#include "support/FakeDocumentHost.h"

#include "app/MDIMain.h"
#include "compile/CompileRunner.h"
#include "compile/CompilerScreen.h"
#include "compile/GoCompile.h"
#include "compile/logic/CompileScript.h"
#include "components/SourceView.h"
#include "platform/Process.h"
#include "settings/Store.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

using namespace components;
using build::CompilerScreen;

namespace {

const QString Created = QStringLiteral("Compiler Output - Esc to Close");
// Shown after Esc stops a countdown, and also when an error line in the output keeps the countdown
// from starting.
const QString Canceled = QStringLiteral("Compiler Output - Auto Close Canceled - Esc to Close");

QString countdown(int seconds)
{
    return QStringLiteral("Compiler Output - Auto Close in: %1 Secs - Esc to Cancel").arg(seconds);
}

// The end of a scripted script as the system raises it: a pipe that turns readable.
struct EndPipe {
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed pipe
    // is only recorded here.
    EndPipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
    ~EndPipe()
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    // A copy would close the same two descriptors a second time.
    EndPipe(const EndPipe&) = delete;
    EndPipe& operator=(const EndPipe&) = delete;
    // The byte stays in the pipe until it is read, so the end is still noticed when the event loop
    // looks later than this call.
    void raise() { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    // ends[0] is the read end and ends[1] the write end. If pipe2 fails both stay -1, and closing
    // them merely returns an error.
    int ends[2] = {-1, -1};
};

// A started script that ends when the test says so.
class ScriptedProcess : public platform::StartedProcess {
public:
    ScriptedProcess(std::shared_ptr<bool> ended, std::shared_ptr<EndPipe> end)
        : m_ended(std::move(ended)), m_end(std::move(end))
    {
    }
    // Reads the shared flag on each call, so a process already handed out ends as soon as the test
    // sets the launcher's flag.
    bool hasEnded() override { return *m_ended; }
    // Only lends the descriptor: EndPipe's destructor closes it.
    EndSignal endSignal() override { return {m_end->ends[0], nullptr}; }

private:
    std::shared_ptr<bool> m_ended;
    // Owned together with the launcher, so the test can still raise the end after the runner has
    // dropped the process.
    std::shared_ptr<EndPipe> m_end;
};

class ScriptedLauncher : public platform::ProcessLauncher {
public:
    // Starts nothing. The result holds either an error text and no process, or a process and no
    // error text.
    platform::StartResult start(const platform::ProcessRequest& request, platform::StartMode mode) override
    {
        // Recorded before the refusal is decided, so refused starts count as requests too.
        requests.push_back(request);
        modes.push_back(mode);
        platform::StartResult result;
        if (refuse)
            result.error = "No such file or directory";
        else {
            // A fresh pipe for each start, since one that was raised earlier would report the new
            // script as ended at once.
            end = std::make_shared<EndPipe>();
            result.process = std::make_unique<ScriptedProcess>(ended, end);
        }
        return result;
    }
    std::vector<platform::ProcessRequest> requests;
    std::vector<platform::StartMode> modes;
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    std::shared_ptr<EndPipe> end; // the last started script's
    bool refuse = false;
};

class CompileRunTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The compiler file only has to exist, because GoCompile turns away a path with no file
        // behind it. Its content is not run here.
        writeFile(QStringLiteral("gpasm"), "#!/bin/sh\n");
        writeFile(QStringLiteral("prog.asm"), " end\n");
        setSetting(settings::Startup, "CompilerPathName", path(QStringLiteral("gpasm")).toStdString());
        setSetting(settings::Startup, "CompilerCommandLineOptions", "-w 1");
        host.deviceName = "16F84";
        runner = &build::compileRunnerFor(owner, host, launcher, [this] { ++redraws; });
    }
    void TearDown() override
    {
        // The window is gone already in tests that closed it, and then the session's pointer is
        // null.
        if (CompilerScreen* screen = host.session.screen.data())
            delete screen;
        // An answer left over means that a message the test expected did not appear.
        EXPECT_TRUE(host.scripted.allAnswered());
        AppFixture::TearDown();
    }

    void compile() { build::GoCompile(host, path(QStringLiteral("prog.asm")).toStdString(), *runner); }
    // The script ends, having written its result.
    void finish(const QByteArray& output)
    {
        // The result is written before the end is flagged, so a runner that notices the end finds
        // the file complete.
        writeFile(QStringLiteral("temp.dat"), output);
        *launcher.ended = true;
        // There is no pipe when no script has been started.
        if (launcher.end)
            launcher.end->raise();
    }
    // Needs an open window. Code that may run after it has closed looks at host.session.screen
    // first.
    CompilerScreen& screen()
    {
        EXPECT_NE(host.session.screen.data(), nullptr);
        return *host.session.screen.data();
    }
    QString shownText() { return screen().CompilerOutput().text(); }
    // The key goes to the inner editor and not to the window, so these tests also cover its way
    // from there to the window.
    void pressEscape() { QTest::keyClick(screen().CompilerOutput().editor(), Qt::Key_Escape); }

    FakeDocumentHost host;
    ScriptedLauncher launcher;
    // Declared after host and launcher and so destroyed before them, as the runner made for this
    // owner was handed both.
    QObject owner;
    build::CompileRunner* runner = nullptr;
    int redraws = 0;
};

TEST_F(CompileRunTest, ScriptRunsHiddenAndACleanResultCountsDownToClose)
{
    compile();
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.modes[0], platform::StartMode::Hidden);
    const std::string dir = programDir().toStdString();
    EXPECT_EQ(launcher.requests[0].program, "/bin/sh");
    EXPECT_EQ(launcher.requests[0].arguments, std::vector<std::string>{dir + "/runpb.sh"});
    const build::CompileValues values{dir + "/prog.asm", dir, dir + "/gpasm", "-w 1", "16F84"};
    const QString script = QString::fromUtf8(readFile(QStringLiteral("runpb.sh")));
    // The value between the quotes is taken from the written script, as the test does not know it
    // beforehand. Four backslashes here are two in the pattern, which match the single one in the
    // script's \n.
    const QRegularExpressionMatch run =
        QRegularExpression(QStringLiteral("printf '%s %s\\\\n' '([^']*)'")).match(script);
    ASSERT_TRUE(run.hasMatch()) << script.toStdString();
    // With the captured value put back in, the whole script must match, not just the line that was
    // searched for.
    EXPECT_EQ(script.toStdString(), build::renderPosixScript(values, run.captured(1).toStdString()));
    EXPECT_TRUE(screen().isVisible());
    EXPECT_EQ(screen().windowTitle(), Created);
    EXPECT_EQ(shownText(), "Compiling Please Wait.....");

    runner->CheckFile_Timer(); // running
    runner->CheckFile_Timer(); // running, and temp.dat already there as the compiler writes it
    writeFile(QStringLiteral("temp.dat"), "partial");
    runner->CheckFile_Timer();
    EXPECT_EQ(runner->tickCount(), 3);
    // The process decides, not the file: while hasEnded() is false, an existing temp.dat is not
    // taken for the result.
    EXPECT_EQ(shownText(), "Compiling Please Wait.....");

    finish("gpasm-1.5.2\nno messages\n");
    runner->CheckFile_Timer();
    EXPECT_FALSE(runner->isWatching());
    EXPECT_EQ(shownText(), "gpasm-1.5.2\nno messages\n");
    EXPECT_EQ(screen().CompilerOutput().document().pathName(), path(QStringLiteral("temp.dat")));
    // One for each of the four polls: three while the script ran and one that found the result.
    EXPECT_EQ(redraws, 4);
    EXPECT_FALSE(host.shared.PBPVersion.has_value()); // no PICBASIC in the output

    // The first caption is taken before any tick, so 5 comes from the result itself. Four ticks
    // then give 4 to 1, and the fifth closes the window, which is why the loop checks the pointer
    // before reading a caption.
    QStringList captions{screen().windowTitle()};
    for (int i = 0; i < 5; ++i) {
        screen().CompileScreenTimer_Timer();
        if (host.session.screen.data())
            captions << screen().windowTitle();
    }
    EXPECT_EQ(captions, (QStringList{countdown(5), countdown(4), countdown(3), countdown(2), countdown(1)}));
    EXPECT_EQ(host.session.screen.data(), nullptr); // closed on the tick that showed 0
    EXPECT_TRUE(host.scripted.records().empty());
}

TEST_F(CompileRunTest, AnErrorLineInAnyCaseCancelsTheAutoClose)
{
    // The word counts in the middle of a line, at its start and as the whole line.
    for (const char* output : {"x.asm:3:Error [113] Symbol not previously defined\n", "ERROR: bad\n", "eRrOr\n"}) {
        compile();
        finish(output);
        runner->CheckFile_Timer();
        EXPECT_EQ(screen().windowTitle(), Canceled) << output;
        EXPECT_FALSE(screen().countingDown()) << output;
        pressEscape(); // no countdown: the first Esc closes
        EXPECT_EQ(host.session.screen.data(), nullptr) << output;
        *launcher.ended = false;
    }
}

TEST_F(CompileRunTest, AutoCloseOffLeavesTheCaptionAndTheWindowOpen)
{
    // Even a result without errors starts no countdown now, so the caption stays as it was when
    // the window opened.
    setSetting(settings::Startup, "AutoCloseCW", "0");
    compile();
    finish("clean\n");
    runner->CheckFile_Timer();
    EXPECT_EQ(screen().windowTitle(), Created);
    EXPECT_FALSE(screen().countingDown());
}

TEST_F(CompileRunTest, FirstEscCancelsTheCountdownAndTheSecondCloses)
{
    // Differs from the 5 seconds that apply without this setting, so the caption shows that the
    // setting was read.
    setSetting(settings::Startup, "AutoCloseCWTime", "3");
    compile();
    finish("PICBASIC PRO(TM) Compiler 2.47, (c) 2006\r\n");
    runner->CheckFile_Timer();
    // The version is kept in upper case and stops before "(c) 2006", with the comma and the space
    // after it still there.
    EXPECT_EQ(host.shared.PBPVersion, "PICBASIC PRO(TM) COMPILER 2.47, ");
    EXPECT_EQ(screen().windowTitle(), countdown(3));
    pressEscape();
    EXPECT_EQ(screen().windowTitle(), Canceled);
    EXPECT_FALSE(screen().countingDown());
    pressEscape();
    EXPECT_EQ(host.session.screen.data(), nullptr);
}

TEST_F(CompileRunTest, ThirtyPollsWithoutResultTimeOutOnce)
{
    QSignalSpy timedOut(runner, &build::CompileRunner::timedOut);
    compile();
    // One poll short of the limit: after 29 the run is still being watched, and the 30th gives up.
    for (int i = 0; i < 29; ++i)
        runner->CheckFile_Timer();
    EXPECT_TRUE(host.scripted.records().empty());
    EXPECT_TRUE(runner->isWatching());
    EXPECT_EQ(timedOut.count(), 0);
    // Queued before the tick, because the message is shown and answered within that call.
    host.scripted.answerMessage(Answer::OK);
    runner->CheckFile_Timer();
    // The monitor says so by a signal; the message is its owner's.
    EXPECT_EQ(timedOut.count(), 1);
    // Stops the test here if there is no record, since the lines below index the first one.
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].text, "Compile Timeout...");
    EXPECT_EQ(host.scripted.records()[0].title, "Tallowby Lite");
    EXPECT_EQ(host.scripted.records()[0].icon, Icon::Information);
    EXPECT_EQ(host.scripted.records()[0].buttons, Buttons::OK);
    EXPECT_FALSE(runner->isWatching());
    EXPECT_EQ(shownText(), "Compiling Please Wait.....");

    // The next compile from the same window starts counting from 0 again.
    compile();
    for (int i = 0; i < 29; ++i)
        runner->CheckFile_Timer();
    // The script ends just before the 30th poll of this run. That poll shows the result and does
    // not time out, so the counts below stay at 1.
    finish("done\n");
    runner->CheckFile_Timer();
    EXPECT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(timedOut.count(), 1);
    EXPECT_EQ(shownText(), "done\n");
}

TEST_F(CompileRunTest, OutputShowsAsSoonAsTheScriptEnds)
{
    compile();
    runner->pollProcess(); // still running: nothing
    EXPECT_EQ(shownText(), "Compiling Please Wait.....");
    finish("quick\n");
    // No tick of the one-second timer is needed: the event loop hears of the end from the system.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.session.screen.data() && shownText() == "quick\n"; }));
    // Still 0, so no timer tick took part and the pipe alone brought the result.
    EXPECT_EQ(runner->tickCount(), 0);
    EXPECT_FALSE(runner->isWatching());
}

TEST_F(CompileRunTest, MissingCompilerNamesThePathThenShowsCompilerOptions)
{
    const std::string missing = path(QStringLiteral("nowhere/PBPW.EXE")).toStdString();
    setSetting(settings::Startup, "CompilerPathName", missing);
    host.scripted.answerMessage(Answer::OK);
    compile();
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].text,
              QString::fromStdString("Error! Invalid Path or File Name: " + missing +
                                     "\rIf problem persists contact Vennick Systems at +1 800 555 0199"));
    EXPECT_EQ(host.scripted.records()[0].icon, Icon::Critical);
    EXPECT_EQ(host.compilerOptionsShown, 1);
    EXPECT_TRUE(launcher.requests.empty());
    // The path is checked before anything else happens: no script is written, nothing is started
    // and no window opens.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("runpb.sh"))));
    EXPECT_EQ(host.session.screen.data(), nullptr);
}

TEST_F(CompileRunTest, UnknownCompilerTypeShowsCompilerOptionsWithoutMessage)
{
    // The compiler path from SetUp is still valid, so the type alone turns the compile away.
    setSetting(settings::Startup, "CompilerType", "2");
    compile();
    EXPECT_EQ(host.compilerOptionsShown, 1);
    EXPECT_TRUE(launcher.requests.empty());
}

TEST_F(CompileRunTest, ShownConsoleRunsInTheConfiguredTerminal)
{
    // With "0" the script gets a visible console. Without this setting it runs hidden, as the
    // first test shows.
    setSetting(settings::Startup, "DosWindow", "0");
    setSetting(settings::Startup, "TerminalCommand", "myterm --hold -e");
    compile();
    ASSERT_EQ(launcher.modes.size(), 1u);
    EXPECT_EQ(launcher.modes[0], platform::StartMode::Console);
    // The command is split at its spaces into the program and its arguments.
    EXPECT_EQ(launcher.requests[0].terminal, (std::vector<std::string>{"myterm", "--hold", "-e"}));
}

TEST_F(CompileRunTest, ConsoleThatCannotStartIsReportedAndTheRunCarriesOn)
{
    setSetting(settings::Startup, "DosWindow", "0");
    setSetting(settings::Startup, "TerminalCommand", "myterm -e");
    launcher.refuse = true;
    host.scripted.answerMessage(Answer::OK);
    compile();
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].text, "Unable to launch application.");
    EXPECT_EQ(host.scripted.records()[0].icon, Icon::None);
    // Unlike a failed hidden start, this leaves the runner watching, although the launcher gave it
    // no process.
    EXPECT_TRUE(runner->isWatching());
    EXPECT_EQ(shownText(), "Compiling Please Wait.....");
}

TEST_F(CompileRunTest, HiddenStartThatFailsEndsTheRun)
{
    launcher.refuse = true;
    host.scripted.answerMessage(Answer::OK);
    compile();
    ASSERT_EQ(host.scripted.records().size(), 1u);
    // The launcher's error text is set straight after the number, with no space between them.
    EXPECT_EQ(host.scripted.records()[0].text, "GoCompile Error:53No such file or directory Line: 0");
    EXPECT_FALSE(runner->isWatching());
    EXPECT_EQ(host.session.screen.data(), nullptr);
}

TEST_F(CompileRunTest, NoSelectedDeviceCompilesForTheFirstEntry)
{
    host.device = -1;
    compile();
    // The choice is written back to the host: -1, for no selection, becomes index 0.
    EXPECT_EQ(host.device, 0);
    ASSERT_EQ(launcher.requests.size(), 1u);
}

TEST_F(CompileRunTest, CompilingAgainDeletesTheOldResultBeforeTheScriptStarts)
{
    compile();
    finish("first\n");
    runner->CheckFile_Timer();
    *launcher.ended = false;
    compile();
    // The scripted launcher writes no file, so temp.dat can only be missing because the second
    // compile removed it.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("temp.dat"))));
    EXPECT_EQ(launcher.requests.size(), 2u);
    // The window still open from the first compile is reused; its countdown stops, so that it
    // cannot close the window over the new compile's result.
    EXPECT_EQ(screen().windowTitle(), Created);
    EXPECT_FALSE(screen().countingDown());
}

TEST_F(CompileRunTest, OutputWindowStartsAtItsDesignSizeWithTheViewInside)
{
    compile();
    CompilerScreen& s = screen();
    // The design size is in twips and covers the window frame. At 96 dpi a pixel is 15 twips,
    // which makes it 428 by 213 pixels.
    EXPECT_EQ(s.frameGeometry().size(), QSize(s.twipsToPixels(6420), s.twipsToPixels(3195)));
    EXPECT_EQ(s.CompilerOutput().fontName(), "Courier New");
    s.resize(500, 300);
    // Lets the resize take effect before the view's geometry is read.
    QApplication::processEvents();
    // The view is sized from the outer frame less 100 twips each way, not from the 500 by 300
    // client area set above.
    EXPECT_EQ(s.CompilerOutput().geometry(), QRect(0, 0, s.frameGeometry().width() - s.twipsToPixels(100),
                                                   s.frameGeometry().height() - s.twipsToPixels(100)));
}

} // namespace
