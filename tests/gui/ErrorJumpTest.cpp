#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <Qsci/qsciscintilla.h>

using build::CompilerScreen;

namespace {

// A compile with Debian's gpasm of a program with an error on line 3, a warning on line 4 and an
// error in the file it includes, which gpasm names relative to the program's folder.
class ErrorJumpTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/bin/gpasm")).isExecutable())
            << "gpasm is not installed (tools/setup.sh installs gputils)";
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("my src"))));
        writeFile(QStringLiteral("my src/defs.inc"), "\tnop\n\tgoto elsewhere\n");
        writeFile(QStringLiteral("my src/main.asm"),
                  "\torg 0\n\tnop\n\tgoto nowhere\n\tmovlw 0x1ff\n\tinclude \"defs.inc\"\n\tend\n");
        setSetting(settings::Startup, "CompilerPathName", "/usr/bin/gpasm");
        setSetting(settings::Startup, "CompilerCommandLineOptions", "");
        setSetting(settings::Startup, "DefaultDevice", "1"); // PIC16F84
    }
    void TearDown() override
    {
        delete outputWindow();
        EXPECT_TRUE(prompter.allAnswered());
        AppFixture::TearDown();
    }

    // F5's command on the active document, until the output window shows the result.
    void compile()
    {
        choose(*main, QStringLiteral("ID_Compile"));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return outputWindow() && outputWindow()->CompilerOutput().text().contains("Error["); }, 20000));
    }
    components::SourceView& output() { return outputWindow()->CompilerOutput(); }
    // The output line, from 0, that holds `text`.
    int outputLine(const QString& text)
    {
        const QStringList lines = output().text().split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        ADD_FAILURE() << "no output line with " << text.toStdString();
        return 0;
    }
    // A point inside the text of an output line, in the pixels of the control's text area.
    QPoint pointOn(int line)
    {
        QsciScintilla& sci = *output().editor();
        const long pos = sci.positionFromLineIndex(line, 2);
        const int x = int(sci.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, pos));
        const int y = int(sci.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, pos));
        return {x + 1, y + sci.textHeight(line) / 2};
    }
    void doubleClick(int line) { QTest::mouseDClick(output().editor()->viewport(), Qt::LeftButton, {}, pointOn(line)); }
    void pressEnterOn(int line)
    {
        QTest::mouseClick(output().editor()->viewport(), Qt::LeftButton, {}, pointOn(line));
        QTest::keyClick(output().editor(), Qt::Key_Return);
    }
    editor::frmEditor& active()
    {
        editor::frmEditor* window = main->activeDocument();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    QString activePath() { return QFileInfo(active().View().document().pathName()).fileName(); }
};

TEST_F(ErrorJumpTest, DoubleClickAndEnterOnAnOutputLineShowTheSourceLineItNames)
{
    start(path(QStringLiteral("my src/main.asm")));
    compile();
    const QString shown = output().text();

    doubleClick(outputLine(QStringLiteral("main.asm:3:Error[113]")));
    EXPECT_EQ(activePath(), "main.asm");
    EXPECT_EQ(active().View().caretY(), 2);
    EXPECT_EQ(main->panelText(1), "Line: 3 Col: 1");

    // The included file is not open: it opens, counted, with its caret on the line.
    pressEnterOn(outputLine(QStringLiteral("defs.inc:2:Error[113]")));
    EXPECT_EQ(activePath(), "defs.inc");
    EXPECT_EQ(active().View().caretY(), 1);
    EXPECT_EQ(main->panelText(1), "Line: 2 Col: 1");
    EXPECT_EQ(main->openFileCount(), 2);
    EXPECT_EQ(main->documents().size(), 2);
    EXPECT_EQ(output().text(), shown); // the Enter that jumped added no line

    // An open document is activated, not opened again.
    pressEnterOn(outputLine(QStringLiteral("main.asm:4:Warning[202]")));
    EXPECT_EQ(activePath(), "main.asm");
    EXPECT_EQ(active().View().caretY(), 3);
    EXPECT_EQ(main->documents().size(), 2);
}

TEST_F(ErrorJumpTest, ALineThatNamesNoSourceLineDoesNothing)
{
    start(path(QStringLiteral("my src/main.asm")));
    compile();
    const int last = output().editor()->lines() - 1;
    ASSERT_EQ(output().document().getLine(last), ""); // after the output's last line end
    active().View().setSel(0, 1, 0, 1);

    doubleClick(last);
    pressEnterOn(last);
    EXPECT_EQ(activePath(), "main.asm");
    EXPECT_EQ(active().View().caretY(), 1);
    EXPECT_EQ(main->documents().size(), 1);
}

TEST_F(ErrorJumpTest, ReportedLinesAreMarkedAndF4StepsThroughThemUntilTheNextCompile)
{
    start(path(QStringLiteral("my src/main.asm")));
    components::SourceView& program = active().View();
    EXPECT_TRUE(program.markedLines().empty());
    EXPECT_EQ(program.editor()->marginWidth(1), 0);
    compile();
    EXPECT_EQ(program.markedLines(), (std::vector<int>{2, 3}));
    EXPECT_GT(program.editor()->marginWidth(1), 0);

    main->activateWindow();
    program.setFocus();
    program.setSel(0, 0, 0, 0);
    const int lines[] = {2, 3, 2};
    for (const int line : lines) {
        QTest::keyClick(program.editor(), Qt::Key_F4);
        EXPECT_EQ(program.caretY(), line);
    }
    EXPECT_EQ(main->panelText(1), "Line: 3 Col: 1");

    // The included file, opened from the output, has its mark too; compiling it alone takes the
    // marks of the compile before away.
    pressEnterOn(outputLine(QStringLiteral("defs.inc:2:Error[113]")));
    components::SourceView& included = active().View();
    EXPECT_EQ(included.markedLines(), (std::vector<int>{1}));
    delete outputWindow();
    compile();
    EXPECT_TRUE(program.markedLines().empty());
    EXPECT_EQ(program.editor()->marginWidth(1), 0);
    EXPECT_EQ(included.markedLines(), (std::vector<int>{1}));
}

} // namespace
