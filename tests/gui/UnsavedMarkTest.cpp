// A document with unsaved changes shows "*" after its name in its title and its Window-menu entry;
// the entry's identifier stays the plain path, which is what activating it by caption names.
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "components/Prompter.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <Qsci/qsciscintilla.h>

using components::Answer;

namespace {

// Reads the Window menu as pairs of identifier and text, because the tests must show that the mark
// changes the text and leaves the identifier alone.
class UnsavedMarkTest : public AppFixture {
protected:
    // The Window menu's document entries as (identifier, text).
    QList<std::pair<QString, QString>> windowEntries()
    {
        QList<std::pair<QString, QString>> entries;
        // Document entries carry their path as data, and the test files lie under programDir();
        // this keeps the fixed commands of the menu out of the list.
        for (const QAction* action : main->commandBar().menu(QStringLiteral("ID_Window"))->actions())
            if (!action->isSeparator() && action->data().toString().startsWith(programDir()))
                entries.append({action->data().toString(), action->text()});
        return entries;
    }
    void typeInto(editor::frmEditor& window, const char* keys)
    {
        // The keys go in at the caret, which is at the start of a document just opened: "x" turns
        // "high portb.0" into "xhigh portb.0".
        window.View().editor()->setFocus();
        QTest::keyClicks(window.View().editor(), keys);
    }
};

TEST_F(UnsavedMarkTest, TheMarkComesWithAChangeAndGoesWithTheSaveOrTheUndo)
{
    // The ampersand is there on purpose. In a menu text a single "&" marks a shortcut, so the
    // entry has to read "a&&b.pbp", while title and identifier keep "a&b.pbp".
    writeFile(QStringLiteral("a&b.pbp"), "high portb.0\n");
    const QString a = path(QStringLiteral("a&b.pbp"));
    app::MDIMain& w = start(a);
    editor::frmEditor& doc = *w.activeDocument();
    EXPECT_EQ(doc.windowTitle(), a);
    ASSERT_EQ(windowEntries(), (QList<std::pair<QString, QString>>{{a, QString(a).replace("&", "&&")}}));

    typeInto(doc, "x");
    EXPECT_EQ(doc.windowTitle(), a + "*");
    // The caption stays free of the mark, so code that compares it with a path goes on working
    // while the document is changed.
    EXPECT_EQ(doc.caption(), a);
    EXPECT_EQ(windowEntries(), (QList<std::pair<QString, QString>>{{a, QString(a).replace("&", "&&") + "*"}}));

    // One undo takes back the single typed letter. The mark must go because the text is the saved
    // one again, without a save.
    QTest::keyClick(doc.View().editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.windowTitle(), a) << "back at the saved text";
    EXPECT_EQ(windowEntries(), (QList<std::pair<QString, QString>>{{a, QString(a).replace("&", "&&")}}));

    typeInto(doc, "y");
    ASSERT_EQ(doc.windowTitle(), a + "*");
    // The undo has put the caret back at the start, so the saved file begins with the "y".
    QTest::keyClick(doc.View().editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readFile(QStringLiteral("a&b.pbp")), "yhigh portb.0\n");
    EXPECT_EQ(doc.windowTitle(), a);
    EXPECT_EQ(windowEntries(), (QList<std::pair<QString, QString>>{{a, QString(a).replace("&", "&&")}}));
}

TEST_F(UnsavedMarkTest, AMarkedDocumentIsStillFoundByItsPath)
{
    writeFile(QStringLiteral("one.pbp"), "high portb.0\n");
    writeFile(QStringLiteral("two.pbp"), "low portb.0\n");
    const QString one = path(QStringLiteral("one.pbp")), two = path(QStringLiteral("two.pbp"));
    app::MDIMain& w = startWith({one, two});
    editor::frmEditor* first = w.documents().value(0);
    editor::frmEditor* second = w.documents().value(1);
    // value() gives null for an index that is out of range, so this check must come before either
    // pointer is used.
    ASSERT_TRUE(first && second);
    ASSERT_EQ(w.activeDocument(), second);
    typeInto(*second, "a");
    // Both documents get a mark, and the first ends up in front, so clicking the entry of the
    // second has something to change.
    w.mdiArea().setActiveSubWindow(first);
    typeInto(*first, "b");
    ASSERT_EQ(windowEntries(), (QList<std::pair<QString, QString>>{{one, one + "*"}, {two, two + "*"}}));

    // The Window menu's entry, as a user clicks it, brings its document forward.
    for (QAction* entry : w.commandBar().menu(QStringLiteral("ID_Window"))->actions())
        if (entry->text() == two + "*")
            entry->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.activeDocument(), second);

    // Opening the marked file again finds it open.
    prompter.answerFile(one);
    prompter.answerMessage(Answer::OK);
    choose(w, QStringLiteral("ID_Open"));
    // One record for the file dialog and one for the message, in the order in which the answers
    // were queued; the count guards the index below.
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[1].text, "File Already Open!");
    EXPECT_EQ(w.documents().size(), 2);

    // The closing question names the plain path.
    prompter.answerMessage(Answer::No);
    // With No the document closes without being saved. The records were not cleared, so this
    // question is the third.
    ASSERT_TRUE(second->close());
    QApplication::processEvents();
    ASSERT_EQ(prompter.records().size(), 3u);
    EXPECT_EQ(prompter.records()[2].text, "Save Changes to " + two);
    EXPECT_EQ(windowEntries(), (QList<std::pair<QString, QString>>{{one, one + "*"}}));
}

} // namespace
