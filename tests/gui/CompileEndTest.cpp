// When a compile's result counts, and whose result it is: real compile scripts started by F5 with
// small stand-in compilers and a stand-in terminal that hands its command to a terminal server and
// returns at once. The monitor's ticks are driven by the test; waits are only for the stand-ins.
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/Processes.h"

#include "app/MDIMain.h"
#include "compile/CompileRunner.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>

#include <functional>

using namespace components;
using build::CompilerScreen;

namespace {

// Bound for a stand-in's few shell commands; nothing is asserted on how long they take.
constexpr int StandInWait = 20000;

const std::string Waiting = "Compiling Please Wait.....";
const std::string Created = "Compiler Output - Esc to Close";
const std::string Canceled = "Compiler Output - Auto Close Canceled - Esc to Close";

std::string countdown(int seconds)
{
    return "Compiler Output - Auto Close in: " + std::to_string(seconds) + " Secs - Esc to Cancel";
}

class CompileEndTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const QByteArray dir = QFile::encodeName(programDir());
        // The compiler: notes its pid and its source, waits for "go" when "gate" is there, then
        // reports an error for a source named in "fail" or else a clean compile.
        script("cc.sh", "echo $$ >>'" + dir +
                            "/pids'\n"
                            "echo \"$(basename \"$2\")\" >>'" +
                            dir +
                            "/runs'\n"
                            "if [ -e '" +
                            dir + "/gate' ]; then while [ ! -e '" + dir +
                            "/go' ]; do sleep 0.05; done; fi\n"
                            "if grep -qx \"$(basename \"$2\")\" '" +
                            dir +
                            "/fail' 2>/dev/null; then\n"
                            "  echo \"$(basename \"$2\"):1: ERROR undefined symbol\"; exit 1\n"
                            "fi\n"
                            "echo 'clean compile'\n");
        // A terminal that hands the command to its server and returns at once.
        script("handoff.sh", "\"$@\" </dev/null >/dev/null 2>&1 &\n"
                             "echo $! >>'" +
                                 dir +
                                 "/pids'\n"
                                 "echo $! >'" +
                                 dir +
                                 "/handed.pid'\n"
                                 "echo $$ >'" +
                                 dir + "/terminal.pid'\n");
        setSetting(settings::Startup, "CompilerPathName", path("cc.sh").toStdString());
        writeFile("a.pbp", "HIGH 1\r\n");
        writeFile("b.pbp", "LOW 1\r\n");
    }
    void TearDown() override
    {
        // Every stand-in still running is ended by its pid.
        for (const QByteArray& pid : readFile("pids").split('\n'))
            if (running(pid))
                ::kill(pid.trimmed().toInt(), SIGKILL);
        delete outputWindow();
        AppFixture::TearDown();
    }

    void script(const QString& name, const QByteArray& body)
    {
        writeFile(name, "#!/bin/sh\n" + body);
        ::chmod(QFile::encodeName(path(name)).constData(), 0755);
    }
    void handOffToATerminalServer()
    {
        setSetting(settings::Startup, "DosWindow", "0");
        setSetting(settings::Startup, "TerminalCommand", path("handoff.sh").toStdString());
    }

    app::MDIMain& open(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names)
            paths << path(name);
        app::MDIMain& w = startWith(paths);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Activates the document's window as a click on it does.
    void activate(const QString& name)
    {
        for (editor::frmEditor* window : main->documents())
            if (window->View().document().pathName() == path(name))
                main->mdiArea().setActiveSubWindow(window);
        ASSERT_EQ(main->activeDocument()->View().document().pathName(), path(name));
    }
    QsciScintilla& editor() { return *main->activeDocument()->View().editor(); }
    // The user comes back to the main window (the output window took the focus) and presses F5.
    void pressF5()
    {
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        editor().setFocus();
        QTest::keyClick(&editor(), Qt::Key_F5);
    }
    // The compile monitors the program has, wherever they are kept.
    QList<build::CompileRunner*> runners() { return main->findChildren<build::CompileRunner*>(); }
    void tick()
    {
        for (build::CompileRunner* runner : runners())
            if (runner->isWatching())
                runner->CheckFile_Timer();
    }
    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, StandInWait); }
    bool waitForFile(const QString& name)
    {
        return waitFor([&] { return !readFile(name).trimmed().isEmpty(); });
    }
    bool waitUntilEnded(const QString& pidFile)
    {
        return waitForFile(pidFile) && waitFor([&] { return !running(readFile(pidFile)); });
    }
    std::string shown() const
    {
        return outputWindow() ? outputWindow()->CompilerOutput().text().toStdString() : std::string();
    }
    std::string caption() const { return outputWindow() ? outputWindow()->windowTitle().toStdString() : std::string(); }
    // Ticks of the output window's countdown, as its timer gives them while it runs.
    void countdownTicks(int n)
    {
        for (int i = 0; i < n; ++i)
            if (outputWindow() && outputWindow()->countingDown())
                outputWindow()->CompileScreenTimer_Timer();
    }
};

TEST_F(CompileEndTest, AScriptHandedToATerminalServerCountsOnlyWhenItHasEnded)
{
    handOffToATerminalServer();
    writeFile("gate", "");
    writeFile("fail", "a.pbp\n");
    open({"a.pbp"});
    pressF5();
    ASSERT_TRUE(waitForFile("runs")); // the compiler runs, its output file open
    ASSERT_TRUE(waitUntilEnded("terminal.pid"));
    tick();
    tick();
    EXPECT_EQ(shown(), Waiting);
    EXPECT_EQ(caption(), Created);

    writeFile("go", "");
    ASSERT_TRUE(waitUntilEnded("handed.pid"));
    tick();
    EXPECT_EQ(shown(), "a.pbp:1: ERROR undefined symbol\nERROR: the compiler ended with exit status 1\n");
    EXPECT_EQ(caption(), Canceled);
    EXPECT_TRUE(runners().isEmpty() || !runners().front()->isWatching());
    EXPECT_TRUE(prompter.records().empty());
}

// A compiler that takes its output file away and ends: the output window says so as soon as the
// script has ended, hidden or handed to a terminal server, instead of waiting for the time-out.
// Where the script itself was ended before its last word, only the script's status is known.
TEST_F(CompileEndTest, ACompilerThatLeavesNoResultIsReportedAtOnce)
{
    const QString removeOutput = QStringLiteral("rm -f \"$(readlink /proc/$$/fd/1)\"\n");
    const std::string compiler = path("cc.sh").toStdString();
    const std::string result = path("temp.dat").toStdString();
    const struct {
        const char* name;
        QString then;
        bool console;
        std::string shown;
    } cases[] = {
        {"hidden", "exit 0\n", false,
         "ERROR: " + compiler + " ended with exit status 0 and left no output in " + result + "\n"},
        {"handed to a terminal server", "exit 0\n", true,
         "ERROR: " + compiler + " ended with exit status 0 and left no output in " + result + "\n"},
        {"script killed", "kill -9 $PPID\n", false,
         "ERROR: " + compiler + " left no output in " + result + "; the compile script ended with exit status 137\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script("cc.sh", (removeOutput + c.then).toUtf8());
        if (c.console)
            handOffToATerminalServer();
        open({"a.pbp"});
        pressF5();
        if (c.console) {
            ASSERT_TRUE(waitUntilEnded("handed.pid"));
            tick();
        } else {
            waitFor([&] { return shown() != Waiting; });
        }
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(caption(), Canceled);
        EXPECT_TRUE(prompter.records().empty());
        EXPECT_TRUE(closeMain());
        main.reset();
        delete outputWindow();
        setSetting(settings::Startup, "DosWindow", "1");
    }
}

TEST_F(CompileEndTest, F5WhileACompileRunsIsRefusedInEveryDocument)
{
    writeFile("gate", "");
    writeFile("fail", "b.pbp\n");
    open({"a.pbp", "b.pbp"});
    activate("a.pbp");
    pressF5();
    ASSERT_TRUE(waitForFile("runs"));
    const std::string refused = "A compile is already running. Wait for its result before compiling again.";
    for (const QString& document : {QStringLiteral("a.pbp"), QStringLiteral("b.pbp")}) {
        SCOPED_TRACE(document.toStdString());
        activate(document);
        prompter.answerMessage(Answer::OK);
        pressF5();
        ASSERT_EQ(prompter.records().size(), 1u);
        EXPECT_EQ(prompter.records()[0].text.toStdString(), refused);
        EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
        EXPECT_EQ(prompter.records()[0].buttons, Buttons::OK);
        EXPECT_EQ(prompter.records()[0].icon, Icon::Information);
        EXPECT_EQ(shown(), Waiting);
        prompter.clear();
    }
    EXPECT_EQ(readFile("runs"), "a.pbp\n");

    writeFile("go", "");
    ASSERT_TRUE(waitFor([&] { return shown() != Waiting; }));
    EXPECT_EQ(shown(), "clean compile\n");
    EXPECT_EQ(caption(), countdown(5));
    // Once the result is in, F5 compiles again, and b.pbp's error is its own.
    pressF5();
    ASSERT_TRUE(waitFor([&] { return shown() != Waiting && shown() != "clean compile\n"; }));
    EXPECT_EQ(readFile("runs"), "a.pbp\nb.pbp\n");
    EXPECT_EQ(shown(), "b.pbp:1: ERROR undefined symbol\nERROR: the compiler ended with exit status 1\n");
    EXPECT_EQ(caption(), Canceled);
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(CompileEndTest, F5DuringTheCountdownLetsNoFailedResultCloseItself)
{
    open({"a.pbp"});
    pressF5();
    ASSERT_TRUE(waitFor([&] { return shown() == "clean compile\n"; }));
    EXPECT_EQ(caption(), countdown(5));
    countdownTicks(2);
    EXPECT_EQ(caption(), countdown(3));

    writeFile("gate", "");
    writeFile("fail", "a.pbp\n");
    pressF5();
    EXPECT_EQ(shown(), Waiting);
    EXPECT_EQ(caption(), Created);
    EXPECT_FALSE(outputWindow()->countingDown());
    countdownTicks(5); // the earlier countdown would have closed the window meanwhile
    ASSERT_NE(outputWindow(), nullptr);

    writeFile("go", "");
    ASSERT_TRUE(waitFor([&] { return shown() != Waiting; }));
    EXPECT_EQ(shown(), "a.pbp:1: ERROR undefined symbol\nERROR: the compiler ended with exit status 1\n");
    EXPECT_EQ(caption(), Canceled);
    countdownTicks(10);
    ASSERT_NE(outputWindow(), nullptr);
    EXPECT_EQ(caption(), Canceled);
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(CompileEndTest, ClosingTheDocumentDuringItsCompileStillShowsTheResult)
{
    writeFile("gate", "");
    writeFile("fail", "a.pbp\n");
    app::MDIMain& w = open({"a.pbp", "b.pbp"});
    activate("a.pbp");
    pressF5();
    ASSERT_TRUE(waitForFile("runs"));
    choose(w, "ID_Close");
    QApplication::processEvents();
    ASSERT_EQ(w.documents().size(), 1);

    writeFile("go", "");
    ASSERT_TRUE(waitFor([&] { return shown() != Waiting; }));
    EXPECT_EQ(shown(), "a.pbp:1: ERROR undefined symbol\nERROR: the compiler ended with exit status 1\n");
    EXPECT_EQ(caption(), Canceled);
    // The monitor of the closed document goes once it has delivered.
    QApplication::processEvents();
    EXPECT_TRUE(runners().isEmpty());
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(CompileEndTest, WithoutATerminalF5SaysWhichWereTriedAndWatchesNothing)
{
    setSetting(settings::Startup, "DosWindow", "0");
    QTemporaryDir emptyFolder;
    open({"a.pbp"});
    const ScopedPath searchPath(QFile::encodeName(emptyFolder.path()));
    prompter.answerMessage(Answer::OK);
    pressF5();
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text.toStdString(),
              "Unable to launch application.\r"
              "No terminal program was found on PATH (tried x-terminal-emulator, xterm, konsole, xfce4-terminal, "
              "gnome-terminal). Name the terminal and the options that come before the program it runs in the "
              "TerminalCommand setting of section Startup, such as: xterm -e");
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    EXPECT_EQ(prompter.records()[0].icon, Icon::None);
    for (build::CompileRunner* runner : runners())
        EXPECT_FALSE(runner->isWatching());
    EXPECT_EQ(outputWindow(), nullptr);
}

} // namespace
