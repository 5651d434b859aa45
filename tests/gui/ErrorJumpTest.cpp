#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/FindResults.h"
#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <Qsci/qsciscintilla.h>

using build::CompilerScreen;

namespace {

struct Caret {
    int column;
    int line;
    bool operator==(const Caret&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Caret& c)
{
    return out << "(" << c.column << ", " << c.line << ")";
}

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
    Caret caret()
    {
        Caret c{};
        active().View().getCaret(c.column, c.line);
        return c;
    }
    // The main window shown and active, as the desktop leaves it once the user has clicked into it,
    // so that its shortcuts (Alt+Left, Ctrl+Shift+F) reach it.
    void activate()
    {
        main->show();
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    // A key pressed in the active document.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        active().View().setFocus();
        QTest::keyClick(active().View().editor(), key, modifiers);
    }
    // The caret put on a line and column with the keys.
    void moveTo(int line, int column)
    {
        press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < line; ++i)
            press(Qt::Key_Down);
        for (int i = 0; i < column; ++i)
            press(Qt::Key_Right);
    }
    // Ctrl+Shift+F in the active document, `text` searched for in the files `filter` takes, until the
    // search has ended.
    void findInFiles(const QString& text, const QString& filter)
    {
        prompter.answerModal([&](QDialog& dialog) {
            dialog.show();
            QTest::keyClicks(dialog.findChild<QLineEdit*>("FindWhat"), text);
            auto* files = dialog.findChild<QLineEdit*>("Filter");
            files->selectAll();
            QTest::keyClicks(files, filter);
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
            return dialog.result();
        });
        press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(prompter.allAnswered());
        ASSERT_NE(main->findResults(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!main->findResults()->running(), 20000);
    }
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

TEST_F(ErrorJumpTest, AnErrorJumpJoinsTheJumpsThatAltLeftAndAltRightRetrace)
{
    start(path(QStringLiteral("my src/main.asm")));
    activate();
    moveTo(4, 5);
    ASSERT_EQ(caret(), (Caret{5, 4}));
    compile();

    doubleClick(outputLine(QStringLiteral("main.asm:3:Error[113]")));
    // The jump asked the desktop to make the main window the active one again.
    QTRY_COMPARE(QApplication::activeWindow(), main.get());
    ASSERT_EQ(activePath(), "main.asm");
    ASSERT_EQ(caret(), (Caret{0, 2}));
    // Back and forward, in the document, then an error jump into the included file, which opens.
    const struct {
        Qt::Key key;      // pressed with Alt; Qt::Key_Return: Enter on the included file's error line
        const char* file; // then active, with its caret at
        Caret where;
    } steps[] = {
        {Qt::Key_Left, "main.asm", {5, 4}},  {Qt::Key_Right, "main.asm", {0, 2}}, {Qt::Key_Return, "defs.inc", {0, 1}},
        {Qt::Key_Left, "main.asm", {0, 2}},  {Qt::Key_Left, "main.asm", {5, 4}},  {Qt::Key_Left, "main.asm", {5, 4}},
        {Qt::Key_Right, "main.asm", {0, 2}}, {Qt::Key_Right, "defs.inc", {0, 1}},
    };
    for (const auto& step : steps) {
        if (step.key == Qt::Key_Return) {
            pressEnterOn(outputLine(QStringLiteral("defs.inc:2:Error[113]")));
            QTRY_COMPARE(QApplication::activeWindow(), main.get());
        } else {
            press(step.key, Qt::AltModifier);
        }
        EXPECT_EQ(activePath(), step.file) << step.where;
        EXPECT_EQ(caret(), step.where) << step.file;
    }
    EXPECT_EQ(main->documents().size(), 2);
}

TEST_F(ErrorJumpTest, F4StepsThroughTheLinesFoundUntilACompileGivesItItsErrorsBack)
{
    start(path(QStringLiteral("my src/main.asm")));
    activate();
    components::SourceView& program = active().View();
    findInFiles(QStringLiteral("nop"), QStringLiteral("*.asm;*.inc"));
    ASSERT_EQ(main->findResults()->countText(), "2 lines in 2 files, 2 searched");

    // The lines found are the last list shown: F4 goes to them, from one file to the other.
    const struct {
        const char* file;
        const char* panel;
    } found[] = {{"defs.inc", "Line: 1 Col: 2"},
                 {"main.asm", "Line: 2 Col: 2"},
                 {"defs.inc", "Line: 1 Col: 2"},
                 {"main.asm", "Line: 2 Col: 2"}};
    for (const auto& step : found) {
        press(Qt::Key_F4);
        EXPECT_EQ(activePath(), step.file);
        EXPECT_EQ(main->panelText(1), step.panel) << step.file;
        EXPECT_EQ(active().View().editor()->selectedText(), "nop");
    }

    // A compile with errors shows its list: F4 steps through the lines it reported again, though the
    // lines found are still shown.
    ASSERT_TRUE(program.markedLines().empty());
    compile();
    EXPECT_EQ(program.markedLines(), (std::vector<int>{2, 3}));
    ASSERT_TRUE(main->findResults()->isVisible());
    activate();
    for (const int line : {2, 3, 2}) {
        press(Qt::Key_F4);
        EXPECT_EQ(activePath(), "main.asm");
        EXPECT_EQ(active().View().caretY(), line);
    }
    EXPECT_EQ(main->panelText(1), "Line: 3 Col: 1");
}

} // namespace
