// The status bar of the main window as the active document's caret moves.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>

namespace {

using StatusTextsTest = AppFixture;

// A move is what brings help: the file is open with the caret on a word that has help, yet the
// second panel stays empty until a key is pressed.
TEST_F(StatusTextsTest, HelpAppearsOnlyOnceTheCaretMoves)
{
    writeFile("first.pbp", "HSerout [1]\r\nPAUSE 10\r\n");
    start(path("first.pbp"));
    EXPECT_EQ(main->panelText(1), "Line: 1 Col: 1");
    EXPECT_EQ(main->panelText(2), "");

    QsciScintilla* editor = main->activeDocument()->View().editor();
    editor->setFocus();
    // "HSerout" has seven letters, so seven presses take the caret from column 1 to column 8, just
    // behind the word.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(main->panelText(1), "Line: 1 Col: 8");
    EXPECT_EQ(main->panelText(2), "Hardware asynchronous serial ouput.");
    // Down keeps column 8, which falls inside "PAUSE 10"; the help of the first line must go.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(main->panelText(1), "Line: 2 Col: 8");
    EXPECT_EQ(main->panelText(2), "");
}

} // namespace
