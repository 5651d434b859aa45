// Folding from the Options menu (stored across runs), Fold All / Unfold All, and the marks of a
// bracket's or block keyword's partner once the caret rests, reached with real keys.
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using components::SourceView;
using Sci = QsciScintillaBase;

namespace {

const QByteArray Program = "' blink\r\n"                 // 0
                           "' forever\r\n"               // 1
                           "main:\r\n"                   // 2
                           "    FOR i = 1 TO 3\r\n"      // 3
                           "        IF (i & 1) THEN\r\n" // 4
                           "            HIGH 0\r\n"      // 5
                           "        ENDIF\r\n"           // 6
                           "    NEXT i\r\n"              // 7
                           "    GOTO main\r\n"           // 8
                           "done:\r\n"                   // 9
                           "    x = [1\r\n"              // 10
                           "    WHILE x";                // 11

class FoldingTest : public AppFixture {
protected:
    SourceView& view() { return main->activeDocument()->View(); }
    long send(unsigned int message, unsigned long w = 0, long l = 0)
    {
        return view().editor()->SendScintilla(message, w, l);
    }
    int foldMarginWidth() { return int(send(Sci::SCI_GETMARGINWIDTHN, 2)); }
    bool visible(int line) { return send(Sci::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)) != 0; }
    QString shownLines()
    {
        QString out;
        for (int line = 0; line < 12; ++line)
            out += visible(line) ? QLatin1Char('v') : QLatin1Char('-');
        return out;
    }
    // The stretches of text carrying `indicator`, as "line:column+length" separated by blanks.
    QString marked(int indicator)
    {
        QStringList out;
        const long length = send(Sci::SCI_GETLENGTH);
        for (long pos = 0; pos < length;) {
            const long end = send(Sci::SCI_INDICATOREND, static_cast<unsigned long>(indicator), pos);
            if (send(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), pos) != 0) {
                const long line = send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
                const long column = pos - send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
                out << QStringLiteral("%1:%2+%3").arg(line).arg(column).arg(end - pos);
            }
            if (end <= pos)
                break;
            pos = end;
        }
        return out.join(QLatin1Char(' '));
    }
    void startWithProgram()
    {
        writeFile(QStringLiteral("blink.pbp"), Program);
        start(path(QStringLiteral("blink.pbp")));
        QApplication::processEvents();
    }
};

TEST_F(FoldingTest, OptionsMenuTurnsFoldingOnForTheRunAndTheNext)
{
    startWithProgram();
    const QStringList options = menuTexts(*main, QStringLiteral("ID_Options"));
    EXPECT_EQ(options.mid(5), QStringList({"-", "F&olding", "Fold &All", "Unfold A&ll"}));
    QAction* folding = main->commandBar().tool(QStringLiteral("ID_Folding")).action();
    EXPECT_TRUE(folding->isCheckable());
    EXPECT_FALSE(folding->isChecked());
    EXPECT_EQ(foldMarginWidth(), 0);
    EXPECT_FALSE(main->commandBar().tool(QStringLiteral("ID_FoldAll")).isEnabled());

    // The menu opened, its access key pressed.
    QMenu* menu = main->commandBar().menu(QStringLiteral("ID_Options"));
    menu->popup(QPoint(10, 10));
    QApplication::processEvents();
    QTest::keyClick(menu, Qt::Key_O);
    QApplication::processEvents();
    EXPECT_TRUE(folding->isChecked());
    EXPECT_GT(foldMarginWidth(), 0);
    EXPECT_TRUE(main->commandBar().tool(QStringLiteral("ID_FoldAll")).isEnabled());
    // A window opened later folds as well.
    choose(*main, QStringLiteral("ID_New"));
    EXPECT_GT(foldMarginWidth(), 0);

    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting("Startup", "Folding"), "1");
}

TEST_F(FoldingTest, StoredFoldingComesBackAndFoldAllFoldsEveryBlock)
{
    setSetting("Startup", "Folding", "1");
    startWithProgram();
    EXPECT_TRUE(main->commandBar().tool(QStringLiteral("ID_Folding")).action()->isChecked());
    EXPECT_GT(foldMarginWidth(), 0);

    choose(*main, QStringLiteral("ID_FoldAll"));
    // The comment run and the label blocks fold to their first lines.
    EXPECT_EQ(shownLines(), "v-v------v--");
    choose(*main, QStringLiteral("ID_UnfoldAll"));
    EXPECT_EQ(shownLines(), "vvvvvvvvvvvv");

    // Turned off again: stored so.
    choose(*main, QStringLiteral("ID_Folding"));
    EXPECT_EQ(foldMarginWidth(), 0);
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting("Startup", "Folding"), "0");
}

struct MatchCase {
    int downs;  // Down presses from the top
    int rights; // then Right presses
    const char* matched;
    const char* unmatched;
};

TEST_F(FoldingTest, ThePartnerIsMarkedOnceTheCaretRests)
{
    startWithProgram();
    const MatchCase cases[] = {
        {4, 8, "4:8+2 6:8+5", ""},    // on IF
        {6, 13, "4:8+2 6:8+5", ""},   // just after ENDIF
        {3, 4, "3:4+3 7:4+4", ""},    // on FOR
        {4, 11, "4:11+1 4:17+1", ""}, // on "("
        {4, 18, "4:11+1 4:17+1", ""}, // just after ")"
        {10, 8, "", "10:8+1"},        // "[" with no partner
        {8, 10, "", ""},              // "main" after GOTO is no keyword
        {11, 5, "", "11:4+5"},        // inside WHILE, no WEND
    };
    for (const MatchCase& c : cases) {
        QsciScintilla& editor = *view().editor();
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(&editor, Qt::Key_Down);
        for (int i = 0; i < c.rights; ++i)
            QTest::keyClick(&editor, Qt::Key_Right);
        QApplication::processEvents(); // the view reports the caret's moves as it updates
        EXPECT_TRUE(view().matchPending());
        EXPECT_EQ(marked(SourceView::MatchIndicator), "") << "nothing marked before the caret rests";
        view().matchTick();
        EXPECT_FALSE(view().matchPending());
        EXPECT_EQ(marked(SourceView::MatchIndicator), c.matched) << c.downs << "," << c.rights;
        EXPECT_EQ(marked(SourceView::UnmatchedIndicator), c.unmatched) << c.downs << "," << c.rights;
    }
    // An edit takes the marks away until the caret rests again.
    QTest::keyClick(view().editor(), Qt::Key_Left);
    QApplication::processEvents();
    view().matchTick();
    EXPECT_EQ(marked(SourceView::UnmatchedIndicator), "11:4+5");
    QTest::keyClicks(view().editor(), "x");
    EXPECT_EQ(marked(SourceView::UnmatchedIndicator), "");
    EXPECT_TRUE(view().matchPending());
}

} // namespace
