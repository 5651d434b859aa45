/*
 * Drives the File menu of the running program through its real menu actions, Ctrl shortcuts and
 * typed keys, then checks what the user would see and what lands on disk. A test first writes its
 * files and settings, calls start with the first document, and queues an answer for each dialog or
 * message box before the command that raises it. The queue also records what was asked, so tests
 * can compare wording, buttons and icons, or show that nothing was asked. The helpers read the
 * window count, Window menu and recent-file captions back from the main window.
 */
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/NativePath.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <sys/stat.h>

using namespace components;
using editor::frmEditor;

namespace {

// The caption of the boxes the open command raises itself; files that cannot be read, and a
// missing recent file, are reported under "File Error" instead.
const QString Title = QStringLiteral("Tallowby Lite");
// The Window menu with no document open, closing separator included. Document entries follow it,
// and documentEntries() cuts off exactly this many, so a new fixed entry must be added here too.
const QStringList FixedWindowEntries = {"ID_TileH",  "ID_TileV",   "ID_Cascade", "ID_Arrange",
                                        "separator", "ID_Outline", "separator"};

class FileCommandsTest : public AppFixture {
protected:
    // The user chooses the File-menu entry.
    void choose(const QString& id)
    {
        // Triggering the action runs the command without opening the menu; the event loop then
        // gets a turn, so that work the command posted is done before the test checks anything.
        main->commandBar().tool(id).action()->trigger();
        QApplication::processEvents();
    }
    // The user presses a shortcut in the active document, or in the main window when none is open.
    void press(Qt::Key key)
    {
        // With no document open there is no editor to take the key, so it goes to the main window;
        // this is how Ctrl+N and Ctrl+O are tested on an empty program.
        frmEditor* window = main->activeDocument();
        QWidget* target = window ? static_cast<QWidget*>(window->View().editor()) : main.get();
        QTest::keyClick(target, key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Needs an open document. The text goes in at the caret, so typing "new " right after a start
    // on a file holding "old" gives "new old".
    void type(const QString& text) { QTest::keyClicks(main->activeDocument()->View().editor(), text); }
    // The count, the open windows and the toolbar's label agree on n.
    void expectFiles(int n)
    {
        // Three separate places show the number of files, and a command that updates just one or
        // two of them fails here. With none open the label must read "Files: 0".
        EXPECT_EQ(main->openFileCount(), n);
        EXPECT_EQ(main->documents().size(), n);
        EXPECT_EQ(main->commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(),
                  QStringLiteral("Files: %1").arg(n));
    }
    QStringList windowEntries() const { return main->commandBar().entryIds("ID_Window"); }
    // With two documents open the menu has nine entries, and the last two are returned; with none
    // open the result is empty.
    QStringList documentEntries() const { return windowEntries().mid(FixedWindowEntries.size()); }
    // The visible recent-file captions, entry 1 first.
    QStringList recentFiles() const
    {
        QStringList out;
        // Hidden slots are skipped, so the list is shorter than four when fewer files are known.
        // Captions keep their "&1 " prefix, which lets tests check the slot number together with
        // the path.
        for (int k = 1; k <= 4; ++k)
            if (Tool entry = main->commandBar().tool(QStringLiteral("ID_File%1").arg(k)); entry.isVisible())
                out << entry.caption();
        return out;
    }
    // Titles in the order documents() holds the windows, to be compared with the order of the
    // Window menu.
    QStringList captions() const
    {
        QStringList out;
        for (const frmEditor* window : main->documents())
            out << window->windowTitle();
        return out;
    }
    void openThroughDialog(const QString& file)
    {
        // The answer has to be queued before the key press, because the dialog is raised and
        // answered while the key is being handled. A caller that expects a refusal queues the
        // message answer beforehand.
        prompter.answerFile(file);
        press(Qt::Key_O);
    }
    // The one message box shown since the records were cleared (file dialogs aside).
    void expectOnlyMessage(const QString& text, const QString& title, Icon icon)
    {
        std::vector<PromptRecord> records;
        for (const PromptRecord& r : prompter.records())
            if (r.kind == PromptRecord::Message)
                records.push_back(r);
        // The assertion leaves only this helper, not the calling test, but it keeps records[0]
        // from being read when no box was shown. If there were several, the text of the last one
        // is printed.
        ASSERT_EQ(records.size(), 1u) << (records.empty() ? "" : records.back().text.toStdString());
        EXPECT_EQ(records[0].text, text);
        EXPECT_EQ(records[0].title, title);
        EXPECT_EQ(records[0].buttons, Buttons::OK);
        EXPECT_EQ(records[0].icon, icon);
    }
};

TEST_F(FileCommandsTest, NewNumbersTheUntitledDocumentsFromTheSmallestFree)
{
    start(path("Untitled2.pbp"));
    press(Qt::Key_N); // only 2 is open: 1
    press(Qt::Key_N); // 2 and 1 are open, in that load order: 3
    EXPECT_EQ(captions(), (QStringList{path("Untitled2.pbp"), path("Untitled1.pbp"), path("Untitled3.pbp")}));
    // The Window menu lists documents in load order, not by name: 2, 1, 3.
    EXPECT_EQ(documentEntries(), captions());
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("Untitled3.pbp"));
    expectFiles(3);
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_TRUE(recentFiles().isEmpty()); // New is no recent file
}

TEST_F(FileCommandsTest, NewUsesTheSourceFolderAndLoadsAnExistingUntitledFile)
{
    QDir(programDir()).mkdir("src");
    setSetting(settings::Startup, settings::SourceCodePath, path("src").toStdString());
    // The file exists on disk but is not open. New counts only open windows when it picks a
    // number, so it takes 1 and shows the stored text instead of an empty document.
    writeFile("src/Untitled1.pbp", "HIGH 1\r\n");
    start(path("first.pbp"));
    choose("ID_New");
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("src/Untitled1.pbp"));
    EXPECT_EQ(main->activeDocument()->View().text(), "HIGH 1\r\n");
    expectFiles(2);
}

TEST_F(FileCommandsTest, NewAndOpenWorkWithNoDocumentOpen)
{
    start(path("a.pbp"));
    // The document is unchanged, so closing it raises no question and no answer is queued.
    choose("ID_Close");
    expectFiles(0);
    EXPECT_FALSE(main->commandBar().tool("ID_Save").isEnabled());
    EXPECT_EQ(windowEntries(), FixedWindowEntries);

    press(Qt::Key_N);
    expectFiles(1);
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("Untitled1.pbp"));
    EXPECT_TRUE(main->commandBar().tool("ID_Save").isEnabled());
    choose("ID_Close");

    writeFile("b.pbp", "END\n");
    openThroughDialog(path("b.pbp"));
    expectFiles(1);
    EXPECT_EQ(windowEntries(), FixedWindowEntries + QStringList{path("b.pbp")});
    EXPECT_EQ(main->activeDocument()->View().text(), "END\n");
}

TEST_F(FileCommandsTest, OpenOffersTheSourceFiltersAndCancelEndsQuietly)
{
    start(path("a.pbp"));
    // No value stands for a cancelled dialog; the single record below is then the dialog itself,
    // with no message after it.
    prompter.answerFile(std::nullopt);
    press(Qt::Key_O);
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].kind, PromptRecord::OpenFile);
    EXPECT_EQ(prompter.records()[0].filter,
              "All Source Code Files (*.bas *.pbp *.pbc);;PicBasic Pro Source Code (*.pbp);;"
              "PicBasic Source Code (*.pbc);;Basic Source Code (*.bas);;All Files (*)");
    expectFiles(1);
}

TEST_F(FileCommandsTest, OpenRefusesAMissingFileAndOneOpenAlready)
{
    writeFile("a.pbp", "x");
    start(path("a.pbp"));
    // Message answers and file answers are matched by kind, so this one can be queued ahead of the
    // file name although the box appears after the dialog.
    prompter.answerMessage(Answer::OK);
    openThroughDialog(path("gone.pbp"));
    expectOnlyMessage("File Not Found: " + path("gone.pbp"), Title, Icon::None);
    expectFiles(1);

    // Drops the first refusal from the records, since expectOnlyMessage() accepts just one
    // message.
    prompter.clear();
    prompter.answerMessage(Answer::OK);
    openThroughDialog(path("a.pbp"));
    expectOnlyMessage("File Already Open!", Title, Icon::Exclamation);
    expectFiles(1);
    // Neither refused file may enter the recent list.
    EXPECT_TRUE(recentFiles().isEmpty());
}

TEST_F(FileCommandsTest, PathsDifferingInCaseAreTwoFilesHere)
{
    // Relies on a file system that tells case apart; elsewhere this write would replace the text
    // of a.pbp.
    writeFile("a.pbp", "lower");
    writeFile("A.pbp", "upper");
    start(path("a.pbp"));
    openThroughDialog(path("A.pbp"));
    EXPECT_EQ(prompter.records().size(), 1u); // the dialog, and no message
    expectFiles(2);
    EXPECT_EQ(main->activeDocument()->View().text(), "upper");
}

TEST_F(FileCommandsTest, WhatIsNoReadableFileOpensNoWindow)
{
    QDir(programDir()).mkdir("folder.pbp");
    // A pipe with no writer makes a plain blocking open wait without end, so the program has to
    // find out what the path is before it reads, or this test hangs.
    ASSERT_EQ(mkfifo(path("pipe.pbp").toLocal8Bit().constData(), 0600), 0);
    struct Case {
        QString file;
        QString reason;
    };
    const Case cases[] = {{"folder.pbp", "it is a folder"}, {"pipe.pbp", "it is a named pipe"}};
    start(path("a.pbp"));
    for (const Case& c : cases) {
        prompter.clear();
        prompter.answerMessage(Answer::OK);
        openThroughDialog(path(c.file));
        // The reason is appended to the path, as in "cannot read .../folder.pbp: it is a folder",
        // so both kinds share one message form.
        expectOnlyMessage("Error( 75): Path/File access error: cannot read " + path(c.file) + ": " + c.reason,
                          "File Error", Icon::None);
        expectFiles(1);
        EXPECT_EQ(documentEntries(), QStringList{path("a.pbp")});
        EXPECT_TRUE(recentFiles().isEmpty());
    }
    // With nothing open, the failed open leaves the document tools off.
    choose("ID_Close");
    prompter.clear();
    prompter.answerMessage(Answer::OK);
    openThroughDialog(path("folder.pbp"));
    expectFiles(0);
    EXPECT_FALSE(main->commandBar().tool("ID_Save").isEnabled());
}

TEST_F(FileCommandsTest, FiveOpensLeaveTheLastFourAndAReopenedThirdStandsFirstAndFourth)
{
    start(path("start.pbp"));
    const QStringList names = {"1.pbp", "2.pbp", "3.pbp", "4.pbp", "5.pbp"};
    for (const QString& name : names) {
        writeFile(name, name.toLatin1());
        openThroughDialog(path(name));
    }
    // The newest comes first, and the fifth open pushes 1.pbp out of the four slots. The document
    // given at the start is not entered.
    EXPECT_EQ(recentFiles(), (QStringList{"&1 " + path("5.pbp"), "&2 " + path("4.pbp"), "&3 " + path("3.pbp"),
                                          "&4 " + path("2.pbp")}));
    expectFiles(6);

    // Entry 3's document closed, then opened again through the dialog.
    menuEntry(*main, "ID_Window", path("3.pbp"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(main->activeDocument()->windowTitle(), path("3.pbp"));
    choose("ID_Close");
    expectFiles(5);
    // Closing takes out only its own entry; the others keep their order.
    EXPECT_EQ(documentEntries(),
              (QStringList{path("start.pbp"), path("1.pbp"), path("2.pbp"), path("4.pbp"), path("5.pbp")}));
    openThroughDialog(path("3.pbp"));
    // The reopened file goes in at the top without a search for its older entry. That one slides
    // from slot 3 to 4 and 2.pbp drops out, so 3.pbp is listed twice.
    EXPECT_EQ(recentFiles(), (QStringList{"&1 " + path("3.pbp"), "&2 " + path("5.pbp"), "&3 " + path("4.pbp"),
                                          "&4 " + path("3.pbp")}));
    EXPECT_EQ(documentEntries().last(), path("3.pbp"));
    expectFiles(6);
    for (const PromptRecord& r : prompter.records())
        EXPECT_EQ(r.kind, PromptRecord::OpenFile) << r.text.toStdString();
}

TEST_F(FileCommandsTest, TheMenuShowsTheRecentEntriesTheShutDownStores)
{
    start(path("start.pbp"));
    // An ampersand in a Qt menu text marks the shortcut letter, so a file name containing one
    // checks that the name is kept whole beside the "&1 " prefix.
    for (const QString& name : {QStringLiteral("a.pbp"), QStringLiteral("b&c.pbp")}) {
        writeFile(name, "HIGH 1\r\n");
        openThroughDialog(path(name));
    }
    const QStringList shown = recentFiles();
    ASSERT_EQ(shown, (QStringList{"&1 " + path("b&c.pbp"), "&2 " + path("a.pbp")}));
    QStringList held;
    // The main window holds these captions in native form, so they are converted back before they
    // are compared with the menu.
    for (const app::RecentEntry& entry : main->recentFiles())
        if (entry.visible)
            held << components::pathFromNative(entry.caption);
    EXPECT_EQ(held, shown);
    // The settings are read only after the main window has closed, as it is the stored state after
    // shut-down that is checked. The unused third slot must not be written at all.
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "File1"), components::nativePath("&1 " + path("b&c.pbp")));
    EXPECT_EQ(setting(settings::Startup, "File2"), components::nativePath("&2 " + path("a.pbp")));
    EXPECT_EQ(setting(settings::Startup, "File3"), "<absent>");
}

TEST_F(FileCommandsTest, ARecentFileReopensWithoutReordering)
{
    writeFile("a.pbp", "A");
    writeFile("b.pbp", "B");
    // The stored value is the whole caption, prefix included, not the bare path.
    setSetting(settings::Startup, "File1", ("&1 " + path("a.pbp")).toStdString());
    setSetting(settings::Startup, "File2", ("&2 " + path("b.pbp")).toStdString());
    start(path("start.pbp"));
    choose("ID_File2");
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("b.pbp"));
    EXPECT_EQ(main->activeDocument()->View().text(), "B");
    // Unlike opening through the dialog, choosing entry 2 leaves b.pbp in slot 2.
    EXPECT_EQ(recentFiles(), (QStringList{"&1 " + path("a.pbp"), "&2 " + path("b.pbp")}));
    EXPECT_EQ(documentEntries(), (QStringList{path("start.pbp"), path("b.pbp")}));
    expectFiles(2);

    prompter.answerMessage(Answer::OK);
    choose("ID_File2");
    // No clear() is needed before this: the first choice opened the file without any prompt, so
    // the refusal is the only message on record.
    expectOnlyMessage("File Already Open!", Title, Icon::Exclamation);
    expectFiles(2);
}

TEST_F(FileCommandsTest, ADeletedRecentFileIsOfferedAndReportsThroughShowError)
{
    // The file is never written; the entry must still be shown, as its absence is noticed only
    // when it is chosen.
    setSetting(settings::Startup, "File1", ("&1 " + path("gone.pbp")).toStdString());
    start(path("start.pbp"));
    ASSERT_EQ(recentFiles(), QStringList{"&1 " + path("gone.pbp")});
    prompter.answerMessage(Answer::OK);
    choose("ID_File1");
    // The wording differs from the open dialog's "File Not Found: " with the path, because this
    // failure takes the general error route.
    expectOnlyMessage("Error( 53): File not found", "File Error", Icon::None);
    expectFiles(1);
    EXPECT_EQ(documentEntries(), QStringList{path("start.pbp")});
    EXPECT_EQ(recentFiles(), QStringList{"&1 " + path("gone.pbp")});
}

TEST_F(FileCommandsTest, SaveWritesTheUntitledDocumentUnderItsOwnPathWithoutAsking)
{
    start(path("start.pbp"));
    press(Qt::Key_N);
    type("HIGH 1");
    QTest::keyClick(main->activeDocument()->View().editor(), Qt::Key_Return);
    type("END");
    press(Qt::Key_S);
    EXPECT_TRUE(prompter.records().empty());
    // Lines typed into a new document are stored with a bare line feed, and no line end is added
    // after the last one.
    EXPECT_EQ(readFile("Untitled1.pbp"), "HIGH 1\nEND");
    EXPECT_FALSE(main->activeDocument()->View().document().isModified());
    expectFiles(2);
}

TEST_F(FileCommandsTest, SaveAsksBeforeStoringWhatTheFileEncodingCannotHold)
{
    // The byte e9 followed by a carriage return is not valid UTF-8, so the file is taken as
    // Windows-1252, the encoding named in the question.
    writeFile("latin.pbp", "caf\xe9\r\n");
    start(path("latin.pbp"));
    // A key whose character is no Latin letter, as a Greek keyboard types it.
    QTest::sendKeyEvent(QTest::Click, main->activeDocument()->View().editor(), Qt::Key_unknown,
                        QStringLiteral("\u03a9"), Qt::NoModifier);
    const QString question =
        "The text holds characters that Windows-1252 cannot store.\nSave " + path("latin.pbp") + " as UTF-8?";
    // No must leave the file as it was and the omega in the text, so the next save asks the same
    // question again.
    prompter.answerMessage(Answer::No);
    press(Qt::Key_S);
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, question);
    EXPECT_EQ(readFile("latin.pbp"), "caf\xe9\r\n");

    prompter.answerMessage(Answer::Yes);
    press(Qt::Key_S);
    EXPECT_EQ(prompter.records().size(), 2u);
    // The literal is split because c, a and f are hex digits: in one piece, \xa9 would swallow
    // them. Omega becomes ce a9 and the accented e becomes c3 a9, so the whole file is converted,
    // with its line end kept.
    EXPECT_EQ(readFile("latin.pbp"), "\xce\xa9"
                                     "caf\xc3\xa9\r\n");
}

TEST_F(FileCommandsTest, SaveAsOntoItsOwnPathIsRefused)
{
    writeFile("a.pbp", "old");
    start(path("a.pbp"));
    type("new ");
    // The first answer is for the save dialog, the second for the refusal that follows it. The
    // typed text stays in the editor, and the file must still hold "old".
    prompter.answerFile(path("a.pbp"));
    prompter.answerMessage(Answer::OK);
    choose("ID_SaveAs");
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[0].kind, PromptRecord::SaveFile);
    EXPECT_EQ(prompter.records()[0].text, path("a.pbp"));
    // The save dialog lacks the combined source group that the open dialog puts first, as a saved
    // file needs one type.
    EXPECT_EQ(prompter.records()[0].filter, "PicBasic Pro Source Code (*.pbp);;PicBasic Source Code (*.pbc);;"
                                            "Basic Source Code (*.bas);;All Files (*)");
    EXPECT_EQ(prompter.records()[1].text, "File Already Open!");
    EXPECT_EQ(prompter.records()[1].icon, Icon::Exclamation);
    EXPECT_EQ(readFile("a.pbp"), "old");
    expectFiles(1);
}

TEST_F(FileCommandsTest, SaveAsReplacesTheWindowListEntry)
{
    writeFile("a.pbp", "old");
    writeFile("b.pbp", "B");
    start(path("a.pbp"));
    openThroughDialog(path("b.pbp"));
    // Opening b.pbp made it the active document, so a.pbp is brought forward before the typing and
    // Save As.
    menuEntry(*main, "ID_Window", path("a.pbp"))->trigger();
    QApplication::processEvents();
    type("new ");
    const QStringList recent = recentFiles();
    prompter.answerFile(path("c.pbp"));
    choose("ID_SaveAs");
    EXPECT_EQ(readFile("c.pbp"), "new old");
    EXPECT_EQ(readFile("a.pbp"), "old");
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("c.pbp"));
    EXPECT_EQ(main->activeDocument()->tag(), path("c.pbp"));
    // The renamed document does not keep its place: the entry for a.pbp goes and c.pbp is added at
    // the end.
    EXPECT_EQ(windowEntries(), (FixedWindowEntries + QStringList{path("b.pbp"), path("c.pbp")}));
    EXPECT_EQ(recentFiles(), recent);
    expectFiles(2);

    // Cancel and an empty name end it without a word.
    prompter.clear();
    // One answer for each of the two commands below: a cancelled dialog, then one accepted with an
    // empty name. Two records in all mean two dialogs and no message.
    prompter.answerFile(std::nullopt);
    prompter.answerFile(QString());
    choose("ID_SaveAs");
    choose("ID_SaveAs");
    EXPECT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("c.pbp"));
}

TEST_F(FileCommandsTest, CloseAsksAboutChangesAndCancelKeepsTheWindow)
{
    start(path("a.pbp"));
    type("x");
    prompter.answerMessage(Answer::Cancel);
    choose("ID_Close");
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, "Save Changes to " + path("a.pbp"));
    EXPECT_EQ(prompter.records()[0].buttons, Buttons::YesNoCancel);
    expectFiles(1);
    // After Cancel the document is still changed, so the second Close asks again; No drops the
    // change and lets the window go.
    prompter.answerMessage(Answer::No);
    choose("ID_Close");
    expectFiles(0);
    EXPECT_EQ(windowEntries(), FixedWindowEntries);
    // Read while the main window is still open, so the path must be stored by the time the
    // document has closed, not at shut-down.
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), path("a.pbp").toStdString());
}

} // namespace
