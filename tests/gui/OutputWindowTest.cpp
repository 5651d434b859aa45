#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <Qsci/qsciscintilla.h>

using build::CompilerScreen;

namespace {

QString countdown(const char* seconds)
{
    return QStringLiteral("Compiler Output - Auto Close in:%1 Secs - Esc to Cancel").arg(QLatin1String(seconds));
}

// The output window of compiles started with F5 in the main window: with Debian's gpasm, or with a
// stand-in compiler that writes a given output.
class OutputWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/bin/gpasm")).isExecutable())
            << "gpasm is not installed (tools/setup.sh installs gputils)";
        writeFile(QStringLiteral("blink.asm"), "\torg 0\nloop\tnop\n\tgoto loop\n\tend\n");
    }
    void TearDown() override
    {
        delete outputWindow();
        AppFixture::TearDown();
    }
    // A settings file as a user writes it by hand, with gpasm for the PIC16F84.
    void writeSettings(const QByteArray& moreLines)
    {
        writeFile(QStringLiteral("settings.ini"), "[Startup]\nCompilerPathName=/usr/bin/gpasm\n"
                                                  "CompilerCommandLineOptions=\nDefaultDevice=1\n" +
                                                      moreLines);
    }
    // A compiler that writes the bytes of `file` and ends.
    void writeStandInCompiler(const QString& file)
    {
        writeFile(QStringLiteral("standin"), "#!/bin/sh\ncat '" + QFile::encodeName(path(file)) + "'\n");
        ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("standin")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The user comes back to the main window (the output window took the activation) and presses F5.
    void pressF5()
    {
        QApplication::setActiveWindow(main.get());
        QsciScintilla* editor = main->activeDocument()->View().editor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F5);
    }
    // Until the output window shows the compile's first output.
    void waitForOutput()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return outputWindow() && outputWindow()->CompilerOutput().text() != "Compiling Please Wait.....";
            },
            20000));
    }
    CompilerScreen& screen()
    {
        EXPECT_NE(outputWindow(), nullptr);
        return *outputWindow();
    }
};

TEST_F(OutputWindowTest, ACountdownTimeOfZeroOrLessClosesTheWindowAtTheFirstTick)
{
    for (const char* time : {"0", "-3", "-2147483648"}) {
        SCOPED_TRACE(time);
        writeSettings(QByteArray("AutoCloseCW=1\nAutoCloseCWTime=") + time + "\n");
        start(path(QStringLiteral("blink.asm")));
        pressF5();
        waitForOutput();
        EXPECT_EQ(screen().windowTitle(), countdown(" 0"));
        screen().CompileScreenTimer_Timer();
        EXPECT_EQ(outputWindow(), nullptr);
        delete outputWindow();
        ASSERT_TRUE(closeMain());
        main.reset();
    }
}

// A time beyond what a count of seconds holds counts down from the largest one.
TEST_F(OutputWindowTest, ACountdownTimeTooLargeToHoldCountsFromTheLargest)
{
    for (const char* time : {"99999999999", "1e300"}) {
        SCOPED_TRACE(time);
        writeSettings(QByteArray("AutoCloseCW=1\nAutoCloseCWTime=") + time + "\n");
        start(path(QStringLiteral("blink.asm")));
        pressF5();
        waitForOutput();
        EXPECT_EQ(screen().windowTitle(), countdown(" 2147483647"));
        screen().CompileScreenTimer_Timer();
        EXPECT_EQ(screen().windowTitle(), countdown(" 2147483646"));
        delete outputWindow();
        ASSERT_TRUE(closeMain());
        main.reset();
    }
}

// Where the main window lies, and where the output window's outer frame then lies on the offscreen
// platform's 800 x 800 screen (428 x 213 pixels at 96 dots per inch): over its middle, or as near
// as the screen allows.
struct Placement {
    QRect main;
    QPoint frameAt;
};

TEST_F(OutputWindowTest, OpensOverTheMainWindowWithItsOuterFrameAtTheSetSize)
{
    writeSettings("AutoCloseCW=0\n");
    for (const Placement& p : {Placement{{100, 80, 600, 450}, {186, 198}}, Placement{{500, 600, 600, 450}, {372, 587}},
                               Placement{{-300, -200, 400, 300}, {0, 0}}}) {
        start(path(QStringLiteral("blink.asm")));
        main->setGeometry(p.main);
        ASSERT_EQ(main->screen()->availableGeometry(), QRect(0, 0, 800, 800));
        pressF5();
        waitForOutput();
        CompilerScreen& s = screen();
        const QRect frame = s.frameGeometry();
        EXPECT_EQ(frame.size(), QSize(s.twipsToPixels(6420), s.twipsToPixels(3195)));
        EXPECT_EQ(frame.topLeft(), p.frameAt);
        // The whole control lies inside the window: its last line and its scroll bar are seen.
        EXPECT_TRUE(s.rect().contains(s.CompilerOutput().geometry()));
        delete outputWindow();
        ASSERT_TRUE(closeMain());
        main.reset();
    }
}

TEST_F(OutputWindowTest, ALongOutputShowsInSlicesWithItsSourceLinesFoundAndJumpedTo)
{
    QByteArray first = "ERROR Line 2: Syntax error.\n";
    for (int i = 0; i < 60000; ++i)
        first += "Warning[224] blink.asm " + QByteArray::number(i % 900 + 1) + " : Found opcode in column 1. (nop)\n";
    first += "ERROR Line 3: Syntax error.\n";
    writeFile(QStringLiteral("output.txt"), first);
    writeStandInCompiler(QStringLiteral("output.txt"));
    writeFile(QStringLiteral("settings.ini"), "[Startup]\nCompilerPathName=" + QFile::encodeName(path("standin")) +
                                                  "\nCompilerCommandLineOptions=\nAutoCloseCW=1\n");
    start(path(QStringLiteral("blink.asm")));
    components::SourceView& program = main->activeDocument()->View();
    pressF5();
    waitForOutput();
    QsciScintilla& out = *screen().CompilerOutput().editor();
    // The result handler came back to the event loop before all of it was shown.
    EXPECT_LT(out.length(), first.size());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return out.length() == first.size() && program.markedLines() == std::vector<int>{1, 2};
        },
        60000));
    EXPECT_EQ(out.text().toUtf8(), first);
    EXPECT_EQ(screen().windowTitle(), "Compiler Output - Auto Close Canceled - Esc to Close");

    // The user goes to the last line of the output and presses Enter: the line it names is shown.
    out.setFocus();
    QTest::keyClick(&out, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&out, Qt::Key_Up);
    QTest::keyClick(&out, Qt::Key_Return);
    EXPECT_EQ(main->activeDocument()->View().caretY(), 2);

    // F5 again while a long output is still coming in: only the new compile's output is shown, and
    // only its lines are marked.
    writeFile(QStringLiteral("output.txt"), first);
    pressF5();
    waitForOutput();
    EXPECT_LT(out.length(), first.size());
    const QByteArray second = "blink.asm:4:Error[113] Symbol not previously defined\n";
    writeFile(QStringLiteral("output.txt"), second);
    pressF5();
    waitForOutput();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.markedLines() == std::vector<int>{3}; }, 60000));
    for (int i = 0; i < 100; ++i)
        QApplication::processEvents();
    EXPECT_EQ(out.text().toUtf8(), second);
    EXPECT_EQ(program.markedLines(), std::vector<int>{3});
}

TEST_F(OutputWindowTest, TheLinesOfALongOutputAreMarkedWhenItsWindowClosedFirst)
{
    QByteArray output;
    for (int i = 0; i < 20000; ++i)
        output += "Message[302] blink.asm " + QByteArray::number(i) + " : Register in operand not in bank 0.\n";
    output += "blink.asm:2:Warning[224] Use of this instruction is not recommended.\n";
    writeFile(QStringLiteral("output.txt"), output);
    writeStandInCompiler(QStringLiteral("output.txt"));
    writeFile(QStringLiteral("settings.ini"), "[Startup]\nCompilerPathName=" + QFile::encodeName(path("standin")) +
                                                  "\nCompilerCommandLineOptions=\nAutoCloseCW=1\n");
    start(path(QStringLiteral("blink.asm")));
    components::SourceView& program = main->activeDocument()->View();
    pressF5();
    waitForOutput();
    // No error: the countdown runs. The first Esc cancels it, the second closes the window.
    QTest::keyClick(screen().CompilerOutput().editor(), Qt::Key_Escape);
    QTest::keyClick(screen().CompilerOutput().editor(), Qt::Key_Escape);
    EXPECT_EQ(outputWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.markedLines() == std::vector<int>{1}; }, 60000));
}

} // namespace
