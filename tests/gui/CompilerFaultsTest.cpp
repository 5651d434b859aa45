// Compilers that misbehave, as real programs started by F5: one that prints 50 MB, one that never
// exits and one that leaves no result file. The program keeps answering the user throughout, shows
// what there is to show, and gives up on a compile in the time it promises.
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

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace components;
using build::CompilerScreen;

namespace {

// Bound for things that take about a second (a result); the time-out's ticks are the test's.
constexpr int ResultWait = 60000;

class CompilerFaultsTest : public AppFixture {
protected:
    void TearDown() override
    {
        delete outputWindow();
        AppFixture::TearDown();
    }

    // Configures a shell script with this body as the PicBasic Pro compiler, opens a document and
    // presses F5 on it.
    app::MDIMain& compileWith(const QByteArray& body, mode_t mode = 0755)
    {
        writeFile("cc.sh", "#!/bin/sh\n" + body);
        ::chmod(QFile::encodeName(path("cc.sh")).constData(), mode);
        setSetting(settings::Startup, "CompilerPathName", path("cc.sh").toStdString());
        writeFile("prog.pbp", "HIGH 1\r\n");
        app::MDIMain& w = start(path("prog.pbp"));
        choose(w, "ID_Compile");
        return w;
    }
    static QList<build::CompileRunner*> watchingRunners(app::MDIMain& w)
    {
        QList<build::CompileRunner*> watching;
        for (build::CompileRunner* runner : w.findChildren<build::CompileRunner*>())
            if (runner->isWatching())
                watching << runner;
        return watching;
    }
    QString shownOutput() const { return outputWindow() ? outputWindow()->CompilerOutput().text() : QString(); }
    void expectTimeout()
    {
        ASSERT_EQ(prompter.records().size(), 1u);
        const PromptRecord& r = prompter.records()[0];
        EXPECT_EQ(r.text, "Compile Timeout...");
        EXPECT_EQ(r.title, "Tallowby Lite");
        EXPECT_EQ(r.buttons, Buttons::OK);
        EXPECT_EQ(r.icon, Icon::Information);
        EXPECT_EQ(shownOutput(), "Compiling Please Wait.....");
    }
};

TEST_F(CompilerFaultsTest, FiftyMegabytesOfOutputAreShownWhole)
{
    app::MDIMain& w = compileWith("yes 'PICBASIC PRO(TM) COMPILER 2.60, line of output' | head -c 52428800\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return outputWindow() && outputWindow()->windowTitle().startsWith("Compiler Output - Auto Close in:");
        },
        ResultWait));
    // A long output comes in slices, the window answering between them.
    ASSERT_TRUE(QTest::qWaitFor([this] { return outputWindow() && !outputWindow()->loading(); }, ResultWait));
    const SourceDocument& shown = outputWindow()->CompilerOutput().document();
    EXPECT_EQ(shown.bytes().size(), 52428800);
    EXPECT_TRUE(shown.bytes().startsWith("PICBASIC PRO(TM) COMPILER 2.60, line of output\n"));
    QTest::keyClicks(w.activeDocument()->View().editor(), "x");
    EXPECT_EQ(w.activeDocument()->View().text(), "xHIGH 1\r\n");
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(CompilerFaultsTest, ACompilerThatNeverExitsTimesOutAndIsEnded)
{
    app::MDIMain& w = compileWith("echo $$ >\"$(dirname \"$0\")/compiler.pid\"\nwhile :; do sleep 1; done\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readFile("compiler.pid").isEmpty(); }, ResultWait));
    const QByteArray pid = readFile("compiler.pid");
    EXPECT_TRUE(running(pid));

    // Typing goes on while the compiler runs.
    QTest::keyClicks(w.activeDocument()->View().editor(), "x");
    EXPECT_EQ(w.activeDocument()->View().text(), "xHIGH 1\r\n");
    EXPECT_EQ(shownOutput(), "Compiling Please Wait.....");

    // The monitor's ticks as its one-second timer gives them: those it has had, then the rest.
    const QList<build::CompileRunner*> watching = watchingRunners(w);
    ASSERT_EQ(watching.size(), 1);
    build::CompileRunner& runner = *watching.front();
    const int left = 30 - runner.tickCount();
    ASSERT_GT(left, 0);
    for (int i = 1; i < left; ++i)
        runner.CheckFile_Timer();
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_TRUE(running(pid));
    prompter.answerMessage(Answer::OK);
    runner.CheckFile_Timer();
    expectTimeout();
    EXPECT_FALSE(runner.isWatching());
    // A compile given up on does not go on to write its files behind the next one's back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running(pid); }, ResultWait)) << "the compiler still runs";
}

TEST_F(CompilerFaultsTest, ACompilerThatLeavesNoResultIsReportedWhenItEnds)
{
    // The compiler's standard output is the result file; this one removes it and claims success.
    compileWith("rm -f \"$(readlink /proc/$$/fd/1)\"\necho gone >\"$(dirname \"$0\")/compiler.done\"\nexit 0\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readFile("compiler.done").isEmpty(); }, ResultWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOutput() != "Compiling Please Wait....."; }, ResultWait));
    EXPECT_FALSE(QFile::exists(path("temp.dat")));
    EXPECT_EQ(shownOutput(),
              "ERROR: " + path("cc.sh") + " ended with exit status 0 and left no output in " + path("temp.dat") + "\n");
    EXPECT_TRUE(prompter.records().empty());
}

// A compiler that fails without a word, or cannot even be run, is no clean compile: the output
// says how it ended and why, and the window stays open.
TEST_F(CompilerFaultsTest, ACompilerThatFailsSilentlyIsReportedAsAFailure)
{
    const struct {
        const char* name;
        QByteArray body;
        bool runnable;
        QString firstLine; // the start of the output's first line
        QString lastLine;
    } cases[] = {
        {"silent", "exit 3\n", true, "ERROR: the compiler ended with exit status 3",
         "ERROR: the compiler ended with exit status 3"},
        {"complainsOnStandardError", "echo 'cc: no licence found' >&2\nexit 1\n", true, "cc: no licence found",
         "ERROR: the compiler ended with exit status 1"},
        {"notRunnable", "exit 0\n", false, "", "ERROR: the compiler ended with exit status 126"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delete outputWindow();
        compileWith(c.body, c.runnable ? 0755 : 0644);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return outputWindow() && outputWindow()->windowTitle() != "Compiler Output - Esc to Close"; },
            ResultWait));
        EXPECT_EQ(outputWindow()->windowTitle().toStdString(), "Compiler Output - Auto Close Canceled - Esc to Close");
        const QStringList lines = shownOutput().split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().startsWith(c.firstLine)) << lines.first().toStdString();
        EXPECT_EQ(lines.last().toStdString(), c.lastLine.toStdString());
        EXPECT_TRUE(prompter.records().empty());
    }
}

} // namespace
