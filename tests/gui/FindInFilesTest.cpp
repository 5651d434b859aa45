/*
 * Runs Find in Files as a user does, over a small folder tree, and checks the rows, the summary
 * line and the jumps from a row to its match. find() queues a callback that fills in the modal
 * dialog, then presses Ctrl+Shift+F, which raises the dialog and runs the callback. The search
 * goes on after the dialog has closed, so a test calls finish() before it reads the results. Rows
 * are then followed by double-click, Enter or F4, and the caret position is read from the status
 * panel.
 */
#include "support/AppFixture.h"

#include "app/FindResults.h"
#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

namespace {

// One filling-in of the dialog. The constructor is not explicit, so that the table of cases can
// write {"led", false, false, true}, which sets whole word; the flags go by position.
struct Search {
    Search(const char* text, bool regularExpression = false, bool matchCase = false, bool wholeWord = false,
           bool subfolders = true, const char* filter = "")
        : text(QString::fromUtf8(text)), regularExpression(regularExpression), matchCase(matchCase),
          wholeWord(wholeWord), subfolders(subfolders), filter(QString::fromUtf8(filter))
    {
    }
    QString text;
    bool regularExpression;
    bool matchCase;
    bool wholeWord;
    bool subfolders;
    QString filter; // empty: as the dialog offers it
};

// A small tree of programs: main.pbp (open), a subfolder with an include file and notes that the
// filter leaves out, and a program written in Windows-1252.
class FindInFilesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("tree/sub"))));
        // Windows line ends here and bare line feeds in the include file, so that both are shown
        // to stay out of the listed text.
        writeFile(QStringLiteral("tree/main.pbp"), "main:\r\n  HIGH led\r\n  GOSUB blink\r\n  GOTO main\r\n");
        writeFile(QStringLiteral("tree/sub/blink.inc"), "blink:\n  TOGGLE led\n  PAUSE 500\n  RETURN\n");
        writeFile(QStringLiteral("tree/sub/notes.txt"), "led blink\n");
        // The byte e9 is an accented e in Windows-1252 and not valid UTF-8 here; the row must show
        // the letter.
        writeFile(QStringLiteral("tree/old.bas"), "' caf\xe9 LED_PIN\nlow led\n");
    }
    void TearDown() override
    {
        // An answer left over means that a dialog the test counted on never appeared.
        EXPECT_TRUE(prompter.allAnswered());
        AppFixture::TearDown();
    }
    editor::frmEditor& active()
    {
        editor::frmEditor* window = main->activeDocument();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    QString activeName() { return QFileInfo(active().View().document().pathName()).fileName(); }
    // Ctrl+Shift+F in the active document, the dialog filled in as a user would and Find clicked;
    // `seen` gets the dialog's first face.
    void find(const Search& search, QStringList* seen = nullptr)
    {
        // The callback holds references to this function's arguments. That works because it runs
        // during pressFindInFiles() below, before find() returns.
        prompter.answerModal([&](QDialog& dialog) {
            dialog.show();
            // Taken before anything is typed or clicked, so it shows what the dialog offers by
            // itself.
            if (seen)
                *seen = {dialog.windowTitle(), dialog.findChild<QLineEdit*>("Folder")->text(),
                         dialog.findChild<QLineEdit*>("Filter")->text(),
                         dialog.findChild<QCheckBox*>("Subfolders")->isChecked() ? "subfolders" : "flat"};
            QTest::keyClicks(dialog.findChild<QLineEdit*>("FindWhat"), search.text);
            auto tick = [&](const char* name, bool wanted) {
                auto* box = dialog.findChild<QCheckBox*>(name);
                // A click toggles, so a box that already stands as wanted is left alone. The click
                // goes near the left edge, onto the box itself, since the middle of a wide widget
                // can lie beyond its label, where Qt ignores it.
                if (box->isChecked() != wanted)
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                EXPECT_EQ(box->isChecked(), wanted) << name;
            };
            tick("RegularExpression", search.regularExpression);
            tick("MatchCase", search.matchCase);
            tick("WholeWord", search.wholeWord);
            tick("Subfolders", search.subfolders);
            if (!search.filter.isEmpty()) {
                auto* filter = dialog.findChild<QLineEdit*>("Filter");
                // Selecting the offered patterns first makes the typed ones replace them.
                filter->selectAll();
                QTest::keyClicks(filter, search.filter);
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
            return dialog.result();
        });
        pressFindInFiles();
        // If the shortcut raised no dialog, the callback is still queued and the failure shows
        // here, not as a wrong list later.
        ASSERT_TRUE(prompter.allAnswered());
        ASSERT_NE(main->findResults(), nullptr);
    }
    // Ctrl+Shift+F in the active document, with the main window active again (as it is once an
    // earlier dialog has closed).
    void pressFindInFiles()
    {
        active().View().setFocus();
        QTest::keyClick(active().View().editor(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    }
    void finish()
    {
        ASSERT_NE(main->findResults(), nullptr);
        // Keeps the event loop turning while it waits, which the search needs to deliver its
        // lines; after 20 seconds the test fails.
        QTRY_VERIFY_WITH_TIMEOUT(!main->findResults()->running(), 20000);
    }
    QTreeWidget& list() { return main->findResults()->List(); }
    // A double-click on a row as the system delivers it: a click, then the second press as a
    // double-click.
    void doubleClickRow(int index)
    {
        const QPoint row = rowPoint(index);
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, row);
    }
    QString count() { return main->findResults()->findChild<QLabel*>("Count")->text(); }
    // The rows as "file:line:text".
    QStringList rows()
    {
        QStringList shown;
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list().topLevelItem(i);
            shown << item->text(0) + ":" + item->text(1) + ":" + item->text(2);
        }
        return shown;
    }
    // The middle of a row, scrolled into view first as the user would.
    QPoint rowPoint(int row)
    {
        // Row rectangles are relative to the visible part of the list, so the point of a row
        // scrolled out of view would fall outside it and the click would miss.
        list().scrollToItem(list().topLevelItem(row));
        return list().visualItemRect(list().topLevelItem(row)).center();
    }
};

TEST_F(FindInFilesTest, ResultsComeFromTheFilesAndTheUnsavedEditorText)
{
    start(path(QStringLiteral("tree/main.pbp")));
    // An unsaved line in the open document: found there, not in the file on disk.
    components::SourceView& view = active().View();
    // Positions are given as column, then line, both from 0: this puts the caret at the start of
    // the third line with nothing selected.
    view.setSel(0, 2, 0, 2);
    QTest::keyClicks(view.editor(), "LOW led : ");
    // The length of main.pbp as SetUp() wrote it, 7 + 12 + 15 + 13 bytes; with the ten typed
    // characters saved it would be 57.
    ASSERT_EQ(QFileInfo(path("tree/main.pbp")).size(), 47);

    QStringList seen;
    find(Search("led"), &seen);
    EXPECT_EQ(seen, (QStringList{"Find in Files", QDir::toNativeSeparators(QFileInfo(path("tree")).canonicalFilePath()),
                                 "*.pbp;*.pbc;*.bas;*.inc", "subfolders"}));
    finish();
    EXPECT_EQ(rows(), (QStringList{"main.pbp:2:  HIGH led", "main.pbp:3:LOW led :   GOSUB blink",
                                   QString::fromUtf8("old.bas:1:' café LED_PIN"), "old.bas:2:low led",
                                   "sub/blink.inc:2:  TOGGLE led"}));
    EXPECT_EQ(count(), "5 lines in 3 files, 3 searched");
    // The match's place in its line is what the list marks.
    const QTreeWidgetItem* cafe = list().topLevelItem(2);
    // Counted in characters: the quote, a space, the four letters of the word and a space precede
    // the match at 7. In UTF-8 bytes it would be 8, as the accented letter takes two.
    EXPECT_EQ(cafe->data(2, Qt::UserRole + 1).toInt(), 7);
    EXPECT_EQ(cafe->data(2, Qt::UserRole + 2).toInt(), 3);
}

TEST_F(FindInFilesTest, TheOptionsNarrowTheSearch)
{
    // Each case changes one thing against a plain search. Whole word drops LED_PIN, because the
    // underscore counts as part of the word; the expression is anchored to each line and still
    // ignores case. The last number counts the files read, so it stays 3 when nothing matches and
    // falls only with the filter or without subfolders.
    const struct {
        Search search;
        QStringList rows;
        QString count;
    } cases[] = {
        {{"LED", false, true}, {QString::fromUtf8("old.bas:1:' café LED_PIN")}, "1 line in 1 file, 3 searched"},
        {{"led", false, false, true},
         {"main.pbp:2:  HIGH led", "old.bas:2:low led", "sub/blink.inc:2:  TOGGLE led"},
         "3 lines in 3 files, 3 searched"},
        {{"led", false, false, false, false},
         {"main.pbp:2:  HIGH led", QString::fromUtf8("old.bas:1:' café LED_PIN"), "old.bas:2:low led"},
         "3 lines in 2 files, 2 searched"},
        {{"^ +(high|toggle) ", true},
         {"main.pbp:2:  HIGH led", "sub/blink.inc:2:  TOGGLE led"},
         "2 lines in 2 files, 3 searched"},
        {{"blink", false, false, false, true, "*.txt"}, {"sub/notes.txt:1:led blink"}, "1 line in 1 file, 1 searched"},
        {{"nowhere"}, {}, "0 lines in 0 files, 3 searched"},
    };
    for (const auto& c : cases) {
        main.reset(); // each search from a fresh start, as a user who just opened the program
        start(path(QStringLiteral("tree/main.pbp")));
        find(c.search);
        finish();
        EXPECT_EQ(rows(), c.rows) << c.search.text.toStdString();
        EXPECT_EQ(count(), c.count) << c.search.text.toStdString();
    }
}

TEST_F(FindInFilesTest, ABrokenExpressionIsToldAndTheDialogStays)
{
    start(path(QStringLiteral("tree/main.pbp")));
    prompter.answerMessage(components::Answer::OK);
    prompter.answerModal([&](QDialog& dialog) {
        dialog.show();
        // The unclosed bracket is an error only once the expression box is ticked; as plain text
        // it would be searched for.
        QTest::keyClicks(dialog.findChild<QLineEdit*>("FindWhat"), "(led");
        auto* regex = dialog.findChild<QCheckBox*>("RegularExpression");
        QTest::mouseClick(regex, Qt::LeftButton, {}, QPoint(4, regex->height() / 2));
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
        // Find must leave the dialog open for a correction, so the callback has to close it with
        // Cancel.
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        return dialog.result();
    });
    // Called directly because find() requires a results list, and here none may be created.
    pressFindInFiles();
    // The dialog is recorded first and the message it raised second.
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_TRUE(prompter.records()[1].text.startsWith("The regular expression is not valid: "));
    EXPECT_EQ(prompter.records()[1].title, "Find in Files");
    EXPECT_EQ(main->findResults(), nullptr);
}

TEST_F(FindInFilesTest, DoubleClickAndEnterGoToTheMatch)
{
    start(path(QStringLiteral("tree/main.pbp")));
    find(Search("led"));
    finish();
    // Not open: it opens, counted, with the match selected.
    doubleClickRow(3);
    // Row 3 is the include file's line, after one row from main.pbp and two from old.bas.
    EXPECT_EQ(activeName(), "blink.inc");
    EXPECT_EQ(active().View().editor()->selectedText(), "led");
    // The panel counts from 1 and gives the start of the match: two spaces, TOGGLE and a space are
    // nine characters, so led begins at column 10.
    EXPECT_EQ(main->panelText(1), "Line: 2 Col: 10");
    EXPECT_EQ(main->openFileCount(), 2);

    // Open already: activated, not opened again.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rowPoint(0));
    // Enter acts on the current row, which the single click before it has set.
    QTest::keyClick(&list(), Qt::Key_Return);
    EXPECT_EQ(activeName(), "main.pbp");
    EXPECT_EQ(main->panelText(1), "Line: 2 Col: 8");
    EXPECT_EQ(main->documents().size(), 2);
}

TEST_F(FindInFilesTest, AltLeftComesBackFromALineFoundAsFromAnErrorLine)
{
    start(path(QStringLiteral("tree/main.pbp")));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(active().View().editor(), Qt::Key_Down);
    QTest::keyClick(active().View().editor(), Qt::Key_End);
    // A place far from any match, so that coming back to it cannot be mistaken for a jump to a
    // found line. The last line has 11 characters, which puts its end at column 12.
    ASSERT_EQ(main->panelText(1), "Line: 4 Col: 12");
    find(Search("led"));
    finish();
    doubleClickRow(3);
    ASSERT_EQ(activeName(), "blink.inc");

    // The window system may hand activity back to the main window only after a delay once the
    // dialog has closed, so the test waits for it before it sets the focus.
    QTRY_COMPARE(QApplication::activeWindow(), main.get());
    active().View().setFocus();
    QTest::keyClick(active().View().editor(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(activeName(), "main.pbp");
    EXPECT_EQ(main->panelText(1), "Line: 4 Col: 12");
    active().View().setFocus();
    QTest::keyClick(active().View().editor(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(activeName(), "blink.inc");
    // Only the line is compared; the space after the 2 keeps a line such as 20 from passing.
    EXPECT_EQ(main->panelText(1).left(8), "Line: 2 ");
}

TEST_F(FindInFilesTest, F4StepsThroughTheLinesFoundFromTheTopAgainAfterTheLast)
{
    start(path(QStringLiteral("tree/main.pbp")));
    // Whole word leaves out LED_PIN, so three rows remain and the fourth step below must be the
    // first row again.
    find(Search("led", false, false, true));
    finish();
    const struct {
        const char* file;
        const char* panel;
    } steps[] = {{"main.pbp", "Line: 2 Col: 8"},
                 {"old.bas", "Line: 2 Col: 5"},
                 {"blink.inc", "Line: 2 Col: 10"},
                 {"main.pbp", "Line: 2 Col: 8"}};
    for (const auto& step : steps) {
        // The active document is looked up anew at each step, since F4 may have moved to another
        // file.
        QTest::keyClick(active().View().editor(), Qt::Key_F4);
        EXPECT_EQ(activeName(), step.file);
        EXPECT_EQ(main->panelText(1), step.panel) << step.file;
        EXPECT_EQ(active().View().editor()->selectedText(), "led");
    }
    // The list's current row follows the steps, back to the top after the wrap.
    EXPECT_EQ(list().currentItem(), list().topLevelItem(0));
}

TEST_F(FindInFilesTest, ThousandsOfLinesAreAllListedInTheOrderFound)
{
    // More lines than one batch holds, many times over: the list takes them in several batches.
    QStringList expected{"main.pbp:2:  HIGH led"};
    for (int i = 0; i < 300; ++i) {
        // Padding to three digits makes name order and number order agree: many002 comes before
        // many010. All of these names sort between main.pbp and old.bas.
        const QString name = QStringLiteral("many%1.pbp").arg(i, 3, 10, QLatin1Char('0'));
        QByteArray text;
        for (int line = 0; line < 10; ++line) {
            // Each line carries its own number, from 0 to 2999, so a batch that is lost, repeated
            // or out of place shows up in the comparison.
            text += "led " + QByteArray::number(i * 10 + line) + "\n";
            expected << name + ":" + QString::number(line + 1) + ":led " + QString::number(i * 10 + line);
        }
        writeFile("tree/" + name, text);
    }
    expected << QString::fromUtf8("old.bas:1:' café LED_PIN") << "old.bas:2:low led"
             << "sub/blink.inc:2:  TOGGLE led";
    start(path(QStringLiteral("tree/main.pbp")));
    find(Search("led"));
    finish();
    EXPECT_EQ(rows(), expected);
    // 300 files of 10 lines give 3000, and the three files of the small tree add 4 lines.
    EXPECT_EQ(count(), "3004 lines in 303 files, 303 searched");
}

TEST_F(FindInFilesTest, CancelStopsTheSearch)
{
    // Many files, so the search is far from done when its first lines are listed.
    for (int i = 0; i < 400; ++i)
        writeFile(QStringLiteral("tree/many%1.pbp").arg(i, 3, 10, QLatin1Char('0')), "led\nled\nled\nled\nled\n");
    start(path(QStringLiteral("tree/main.pbp")));
    find(Search("led"));
    // The user clicks Cancel as the first lines show.
    int shownAtCancel = -1;
    // Connected once find() has returned; the signal is caught while finish() runs the event loop.
    // The click happens inside the handler, between two batches.
    QObject::connect(main->findResults(), &app::FindResults::linesAdded, main->findResults(), [&] {
        // Later signals are ignored, so Cancel is clicked once and the count stays that of the
        // first batch seen.
        if (shownAtCancel >= 0)
            return;
        shownAtCancel = list().topLevelItemCount();
        QTest::mouseClick(main->findResults()->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    finish();
    // Also fails if no signal came at all, as the value is then still -1.
    ASSERT_GT(shownAtCancel, 0);
    // Lines found but not yet listed when Cancel was clicked must not be added afterwards.
    EXPECT_EQ(list().topLevelItemCount(), shownAtCancel);
    // The 400 files alone hold 2000 matching lines, so a smaller count shows that the search
    // stopped early.
    EXPECT_LT(shownAtCancel, 2000);
    EXPECT_TRUE(count().startsWith(QStringLiteral("Cancelled: %1 lines in ").arg(shownAtCancel)))
        << count().toStdString();
    EXPECT_FALSE(main->findResults()->findChild<QPushButton*>("cmdCancel")->isEnabled());
}

} // namespace
