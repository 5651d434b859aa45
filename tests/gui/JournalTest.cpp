// Unsaved documents kept in journal files while they change, and offered back at the next start
// after the program ended without its clean exit.
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/DocumentJournal.h"
#include "app/MDIMain.h"
#include "app/logic/JournalFormat.h"
#include "app/logic/ShellSettings.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

#include <cstring>

using namespace components;
using editor::frmEditor;

namespace {

// The last letter of the second line is the single byte E9, which is not valid UTF-8 before a
// carriage return. That lets the tests tell the file's encoding from the journal's text, where the
// same letter is the two bytes C3 A9.
const QByteArray Blink = "HIGH PORTB.0\r\ncaf\xe9\r\n"; // Windows-1252

// Plays several runs of the program in one process: a run is started, edited and ended by
// closeMain() or crash(), and the next start() finds what it left on disk. Answers to prompts are
// queued before the step that raises them.
class JournalTest : public AppFixture {
protected:
    void choose(const QString& id)
    {
        // Events are processed after the trigger so that work the command has queued is done
        // before the test looks at the result.
        main->commandBar().tool(id).action()->trigger();
        QApplication::processEvents();
    }
    void type(const QString& text) { QTest::keyClicks(main->activeDocument()->View().editor(), text); }
    // The timer's tick, then the wait for the writes it asked for.
    void tick()
    {
        // The handler is called directly, so no test has to wait for the real interval to pass.
        main->journal().JournalTimer_Timer();
        main->journal().flush();
    }
    // Looks below the journal folder because each run writes into a session folder of its own. The
    // result covers the leftovers of earlier runs as well as the current one, and is sorted
    // because the iterator promises no order.
    QStringList journalFiles() const
    {
        QStringList files;
        QDirIterator it(app::DocumentJournal::journalFolder(), {QStringLiteral("*.journal")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        return files;
    }
    app::JournalEntry journal(const QString& file) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const auto entry = app::parseJournal(f.readAll().toStdString());
        // EXPECT is used because ASSERT cannot return from a function with a value. An unreadable
        // journal fails the test here and gives an empty entry, so the caller's comparisons can
        // still run.
        EXPECT_TRUE(entry.has_value()) << file.toStdString();
        return entry.value_or(app::JournalEntry{});
    }
    // The folder must exist already, since opening a file does not create it. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void writeJournal(const QString& file, const app::JournalEntry& entry)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(app::renderJournal(entry)));
    }
    // A journal folder that does not exist gives an empty list as well, so the result is the same
    // whether it is missing or merely has no sessions.
    QStringList sessionFolders() const
    {
        return QDir(app::DocumentJournal::journalFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // The program ends with no clean exit: what it journaled stays, and so does no lock of it.
    void crash()
    {
        // Waits for pending writes first, so that the journals on disk are complete and the tests
        // do not depend on timing.
        main->journal().flush();
        // main deletes the window itself, so Qt must not delete it a second time. Destroying it
        // without close() sends no close event, which is what keeps the normal exit from running.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main.reset();
    }
    // The whole title is compared, and modified documents are looked up this way too, so a title
    // has to stay the bare path without a mark for changes. The result is null when no window
    // matches.
    frmEditor* document(const QString& title) const
    {
        for (frmEditor* window : main->documents())
            if (window->windowTitle() == title)
                return window;
        return nullptr;
    }
    // A run edits blink.pbp on device 1 and a new untitled document, and ends in a crash.
    void leaveTwoDocuments()
    {
        writeFile("blink.pbp", Blink);
        setSetting(settings::Startup, settings::DefaultDevice, "1");
        start(path("blink.pbp"));
        type("LOW 1\r");
        choose("ID_New");
        type("PAUSE 9");
        tick();
        ASSERT_EQ(journalFiles().size(), 2);
        crash();
        // The default now differs from the device the document was edited on. A restored window
        // that shows index 1 therefore got it from the journal and not from this setting.
        setSetting(settings::Startup, settings::DefaultDevice, "2");
    }
    // The next start's offer, answered with the button of that name; the dialog's lines are kept.
    void answerOffer(const char* button)
    {
        // The callback runs later, when the start shows its dialog. The button's name is kept as a
        // pointer, so it has to outlive this call, as a string literal does.
        prompter.answerModal([this, button](QDialog& dialog) {
            offerTitle = dialog.windowTitle();
            if (auto* text = dialog.findChild<QLabel*>(QStringLiteral("lblText")))
                offerText = text->text();
            // Lines are added to those of an earlier offer, so a test that checks two offers must
            // clear the list in between.
            if (auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstDocuments")))
                for (int i = 0; i < list->count(); ++i)
                    offered.append(list->item(i)->text());
            auto* chosen = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
            // A wrong name fails the test but still returns a result, so the start is not left
            // waiting in a modal dialog.
            if (!chosen) {
                ADD_FAILURE() << "no " << button;
                return int(QDialog::Rejected);
            }
            // The click goes through the button's own handler, and the result that handler sets on
            // the dialog is the one returned.
            QTest::mouseClick(chosen, Qt::LeftButton);
            return dialog.result();
        });
    }

    QString offerTitle;
    QString offerText;
    QStringList offered;
};

TEST_F(JournalTest, TypingJournalsTheDocumentWithItsPathEncodingDeviceAndCaret)
{
    writeFile("blink.pbp", Blink);
    setSetting(settings::Startup, settings::DefaultDevice, "1");
    start(path("blink.pbp"));
    // Opening a file is no change, so nothing is journaled yet.
    EXPECT_TRUE(journalFiles().isEmpty());
    type("LOW 1\r");
    // The edit itself sets the timer running; tick() then takes the place of its timeout.
    EXPECT_TRUE(main->journal().timerActive());
    tick();
    const QStringList files = journalFiles();
    ASSERT_EQ(files.size(), 1);
    const app::JournalEntry entry = journal(files[0]);
    EXPECT_EQ(QString::fromStdString(entry.path), path("blink.pbp"));
    EXPECT_FALSE(entry.untitled);
    EXPECT_FALSE(entry.utf8);
    // The device is stored by its list text and not by its index.
    EXPECT_EQ(QString::fromStdString(entry.device), main->commandBar().comboItem("ID_Device", 1));
    EXPECT_EQ(entry.caretLine, 1);
    EXPECT_EQ(entry.caretIndex, 0);
    // The journal's text is UTF-8 even though the utf8 flag is false: the flag describes the
    // document's file, not the journal.
    EXPECT_EQ(QByteArray::fromStdString(entry.text), QByteArray("LOW 1\r\nHIGH PORTB.0\r\ncaf\xc3\xa9\r\n"));
    EXPECT_EQ(readFile("blink.pbp"), Blink);
}

TEST_F(JournalTest, AnUntitledDocumentIsJournaledAsNeverSaved)
{
    start();
    type("x");
    tick();
    const QStringList files = journalFiles();
    ASSERT_EQ(files.size(), 1);
    const app::JournalEntry entry = journal(files[0]);
    // A document that was never saved still has a full path, so only the untitled flag tells it
    // from a file on disk.
    EXPECT_EQ(QString::fromStdString(entry.path), path("Untitled.pbp"));
    EXPECT_TRUE(entry.untitled);
    EXPECT_TRUE(entry.utf8);
    EXPECT_EQ(entry.text, "x");
}

TEST_F(JournalTest, NothingIsWrittenWhileTheTextDoesNotChange)
{
    start(path("a.pbp"));
    type("x");
    tick();
    ASSERT_EQ(journalFiles().size(), 1);
    const QString file = journalFiles()[0];
    // Gone by hand: only a write could bring it back.
    ASSERT_TRUE(QFile::remove(file));
    tick();
    tick();
    EXPECT_TRUE(journalFiles().isEmpty());
    type("y");
    tick();
    // The document keeps its journal's file name for the whole run, and the next change writes the
    // full text again, not just the new letter.
    ASSERT_EQ(journalFiles(), QStringList{file});
    EXPECT_EQ(journal(file).text, "xy");
}

TEST_F(JournalTest, SavingUndoingToTheSavedTextClosingAndExitingRemoveTheJournal)
{
    writeFile("blink.pbp", Blink);
    start(path("blink.pbp"));
    type("x");
    tick();
    ASSERT_EQ(journalFiles().size(), 1);
    choose("ID_Save");
    // No tick is needed here: the save itself asks for the removal, and flush() waits until it is
    // done.
    main->journal().flush();
    EXPECT_TRUE(journalFiles().isEmpty()) << "a save";

    type("y");
    tick();
    ASSERT_EQ(journalFiles().size(), 1);
    // With the saved text back, the document counts as unmodified, so there is nothing left to
    // protect.
    main->activeDocument()->View().document().undo();
    main->journal().flush();
    EXPECT_TRUE(journalFiles().isEmpty()) << "undo back to the saved text";

    type("z");
    tick();
    ASSERT_EQ(journalFiles().size(), 1);
    // Answers the question about saving the changes, so the document closes without being written.
    prompter.answerMessage(Answer::No);
    choose("ID_Close");
    // The closed window goes when the event loop next runs its deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->journal().flush();
    EXPECT_TRUE(journalFiles().isEmpty()) << "closed, discarding the changes";

    choose("ID_New");
    type("w");
    tick();
    ASSERT_EQ(journalFiles().size(), 1);
    prompter.answerMessage(Answer::No);
    EXPECT_TRUE(closeMain());
    // A normal exit removes the session folder too, even when the last document's changes were
    // discarded.
    EXPECT_TRUE(sessionFolders().isEmpty()) << "a clean exit";
}

TEST_F(JournalTest, TheNextStartOffersBothDocumentsAndRestoresThemModifiedAndUnsaved)
{
    leaveTwoDocuments();
    answerOffer("cmdRestore");
    start();
    EXPECT_EQ(offerTitle, "Unsaved Documents");
    EXPECT_EQ(offerText, "Tallowby Lite was not closed normally. These documents had changes that were not saved:");
    // The offer lists the documents by path and adds a note to the one that has no file, since
    // saving is the only way it would get one.
    EXPECT_EQ(offered, QStringList({path("blink.pbp"), path("Untitled1.pbp") + "  (never saved)"}));

    frmEditor* blink = document(path("blink.pbp"));
    frmEditor* untitled = document(path("Untitled1.pbp"));
    ASSERT_TRUE(blink && untitled);
    EXPECT_EQ(main->documents().size(), 3); // the start's own Untitled.pbp too
    EXPECT_EQ(main->commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 3");
    EXPECT_EQ(blink->View().text(), QString::fromUtf8("LOW 1\r\nHIGH PORTB.0\r\ncaf\u00e9\r\n"));
    EXPECT_TRUE(blink->View().document().isModified());
    // The encoding comes back with the document, although the journal held its text as UTF-8. The
    // save further down depends on this.
    EXPECT_FALSE(blink->View().document().isUtf8());
    EXPECT_EQ(blink->DeviceIndex(), 1);
    int line = -1;
    int index = -1;
    blink->View().editor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(untitled->View().text(), "PAUSE 9");
    EXPECT_TRUE(untitled->View().document().isModified());
    // Never written over a file by the restore itself.
    EXPECT_EQ(readFile("blink.pbp"), Blink);
    EXPECT_FALSE(QFile::exists(path("Untitled1.pbp")));

    // Journaled again by this run, the old journals gone.
    const QStringList files = journalFiles();
    // There are three windows but two journals, because the start's own empty document has not
    // been changed.
    ASSERT_EQ(files.size(), 2);
    for (const QString& file : files)
        EXPECT_TRUE(file.startsWith(main->journal().sessionFolder())) << file.toStdString();

    // Saved by the user, the text goes to the file in the file's own encoding.
    menuEntry(*main, "ID_Window", path("blink.pbp"))->trigger();
    ASSERT_EQ(main->activeDocument(), blink);
    choose("ID_Save");
    EXPECT_EQ(readFile("blink.pbp"), "LOW 1\r\nHIGH PORTB.0\r\ncaf\xe9\r\n");
    main->journal().flush();
    // The save removed the journal of blink.pbp; the one left belongs to the untitled document.
    EXPECT_EQ(journalFiles().size(), 1);
}

TEST_F(JournalTest, AFileOpenedAtTheStartTakesItsJournalIntoItsWindow)
{
    leaveTwoDocuments();
    answerOffer("cmdRestore");
    start(path("blink.pbp"));
    // The window opened for the command line takes the journal's text, so blink.pbp does not
    // appear twice. The second window is the untitled document.
    EXPECT_EQ(main->documents().size(), 2);
    frmEditor* blink = document(path("blink.pbp"));
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->View().text(), QString::fromUtf8("LOW 1\r\nHIGH PORTB.0\r\ncaf\u00e9\r\n"));
    EXPECT_TRUE(blink->View().document().isModified());
    EXPECT_EQ(main->openFileCount(), 2);
}

TEST_F(JournalTest, AJournalWhosePathCannotBeReadComesBackUntitledOrStays)
{
    // A folder with the document's name exists but cannot be read as a file, so the journal cannot
    // return under its own path.
    ASSERT_TRUE(QDir().mkpath(path("folder.pbp")));
    app::JournalEntry entry;
    entry.path = path("folder.pbp").toStdString();
    entry.text = "END";
    // A session folder made by hand that belongs to no running instance, so the start treats its
    // journal as left behind.
    const QString left = app::DocumentJournal::journalFolder() + "/left";
    ASSERT_TRUE(QDir().mkpath(left));
    writeJournal(left + "/1.journal", entry);

    // The untitled name it would take is no file either: nothing can hold it, so it stays.
    ASSERT_TRUE(QDir().mkpath(path("Untitled1.pbp")));
    answerOffer("cmdRestore");
    start();
    // Only the start's own document is open, and the journal is still in its old place for a later
    // attempt.
    EXPECT_EQ(main->documents().size(), 1);
    EXPECT_EQ(journalFiles(), QStringList{left + "/1.journal"});
    crash();

    // With the folder gone the name Untitled1.pbp can be used, and the same journal now comes back
    // under it.
    ASSERT_TRUE(QDir(path("Untitled1.pbp")).removeRecursively());
    answerOffer("cmdRestore");
    start();
    frmEditor* restored = document(path("Untitled1.pbp"));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->View().text(), "END");
    EXPECT_TRUE(restored->View().document().isModified());
    EXPECT_FALSE(QFile::exists(left + "/1.journal"));
}

TEST_F(JournalTest, DiscardedJournalsAreNotOfferedAgain)
{
    leaveTwoDocuments();
    answerOffer("cmdDiscard");
    start();
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(main->documents().size(), 1);
    EXPECT_TRUE(journalFiles().isEmpty());
    // The current run has no folder either: with no document changed, it has had nothing to
    // journal.
    EXPECT_TRUE(sessionFolders().isEmpty());
    crash();
    start();
    // Records add up over the starts of one test. The single one here is the first offer, so the
    // second start asked nothing.
    EXPECT_EQ(prompter.records().size(), 1u) << "offered again";
}

TEST_F(JournalTest, JournalsKeptForLaterAreOfferedAtTheNextStart)
{
    leaveTwoDocuments();
    answerOffer("cmdKeep");
    start();
    EXPECT_EQ(main->documents().size(), 1);
    // Keeping them opens no documents and leaves both files on disk, so the crash of this run,
    // which changed nothing, does not alter the count.
    EXPECT_EQ(journalFiles().size(), 2);
    crash();
    offered.clear();
    answerOffer("cmdDiscard");
    start();
    EXPECT_EQ(offered.size(), 2);
}

TEST_F(JournalTest, TheJournalsOfARunningInstanceAreNotOffered)
{
    writeFile("blink.pbp", Blink);
    start(path("blink.pbp"));
    type("x");
    tick();
    ASSERT_EQ(journalFiles().size(), 1);
    // A second instance starts while the first runs: the scripted prompter fails on any offer.
    app::MDIMain second(QStringList(), &prompter);
    // The second window lives on the stack, so Qt must not delete it when it closes.
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    second.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_EQ(journalFiles().size(), 1);
}

TEST_F(JournalTest, TheOfferSaysWhichFilesChangedSinceAndTheirSaveAsksFirst)
{
    leaveTwoDocuments();
    // Another program saves its own version of blink.pbp before the next start.
    writeFile("blink.pbp", "END\r\n");
    answerOffer("cmdRestore");
    start();
    EXPECT_EQ(offered, QStringList({path("blink.pbp") + "  (its file has been changed since)",
                                    path("Untitled1.pbp") + "  (never saved)"}));
    menuEntry(*main, "ID_Window", path("blink.pbp"))->trigger();
    ASSERT_EQ(main->activeDocument(), document(path("blink.pbp")));
    prompter.answerMessage(Answer::No);
    choose("ID_Save");
    // The first record is the offer made at the start, the second is the question raised by this
    // save.
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[1].text,
              path("blink.pbp") + " has been changed by another program since it was opened. Overwrite it?");
    EXPECT_EQ(readFile("blink.pbp"), "END\r\n");

    prompter.answerMessage(Answer::Yes);
    choose("ID_Save");
    // After a Yes the restored text replaces the other program's version, again in Windows-1252.
    EXPECT_EQ(readFile("blink.pbp"), "LOW 1\r\nHIGH PORTB.0\r\ncaf\xe9\r\n");
}

TEST_F(JournalTest, AFileOpenedAtTheStartAndChangedSinceItsJournalStillAsksBeforeTheSave)
{
    leaveTwoDocuments();
    writeFile("blink.pbp", "END\r\n");
    answerOffer("cmdRestore");
    // This start reads the changed file before the journal's text goes into the window. That
    // reading must not make the new version count as the one the user had edited, or the save
    // would overwrite it without asking.
    start(path("blink.pbp"));
    // value(0) gives an empty string when nothing was offered, so the comparison fails instead of
    // reading past the end of the list.
    EXPECT_EQ(offered.value(0), path("blink.pbp") + "  (its file has been changed since)");
    menuEntry(*main, "ID_Window", path("blink.pbp"))->trigger();
    prompter.answerMessage(Answer::No);
    choose("ID_Save");
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[1].text,
              path("blink.pbp") + " has been changed by another program since it was opened. Overwrite it?");
    EXPECT_EQ(readFile("blink.pbp"), "END\r\n");
}

TEST_F(JournalTest, JournalsAndTheirFoldersAreTheOwnersAlone)
{
    // Under this mask, files made with the usual modes would come out as 0644 and folders as 0755.
    // Finding 0600 and 0700 shows that the program narrows them itself. The mask belongs to the
    // whole process, so the old one is put back after the writes.
    const mode_t mask = ::umask(022);
    writeFile("secret.pbp", "PASSWORD\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path("secret.pbp")).constData(), 0600), 0);
    start(path("secret.pbp"));
    type("x");
    tick();
    ::umask(mask);
    const QStringList files = journalFiles();
    ASSERT_EQ(files.size(), 1);
    const auto mode = [](const QString& file) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        // Drops the file type bits and keeps the permission and special bits, so an unexpected
        // sticky or set-id bit would show up as well.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(files[0]), 0600u);
    EXPECT_EQ(mode(main->journal().sessionFolder()), 0700u);
    EXPECT_EQ(mode(app::DocumentJournal::journalFolder()), 0700u);
}

TEST_F(JournalTest, AJournalFolderThatCannotBeMadeIsReportedOnce)
{
    // A file stands where the folder should be.
    const QString folder = app::DocumentJournal::journalFolder();
    // Only the parent is made, so that the blocking file below can take the journal folder's own
    // name.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    start();
    type("x");
    prompter.answerMessage(Answer::OK);
    tick();
    ASSERT_EQ(prompter.records().size(), 1u);
    // Making a folder where a file stands fails with EEXIST. The system's text is looked up at run
    // time, so the expected message follows the locale.
    EXPECT_EQ(prompter.records()[0].text, "Crash protection is off: the journal folder " + folder +
                                              " cannot be written (" + QString::fromLocal8Bit(std::strerror(EEXIST)) +
                                              ").");
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    EXPECT_EQ(prompter.records()[0].buttons, Buttons::OK);
    EXPECT_EQ(prompter.records()[0].icon, Icon::Exclamation);
    type("y");
    tick();
    tick();
    EXPECT_EQ(prompter.records().size(), 1u) << "said once";
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenIsReportedOnce)
{
    start(path("a.pbp"));
    type("x");
    tick();
    ASSERT_EQ(journalFiles().size(), 1);
    // The folder goes and a file takes its place, as a cleaner or another program might do it.
    const QString session = main->journal().sessionFolder();
    ASSERT_TRUE(QDir(session).removeRecursively());
    {
        QFile blocker(session);
        // The file now has the session folder's name, so a journal path leads through something
        // that is not a folder. That gives ENOTDIR, where the test above gets EEXIST.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    type("y");
    prompter.answerMessage(Answer::OK);
    tick();
    tick();
    ASSERT_EQ(prompter.records().size(), 1u);
    // The message names the journal folder as a whole, although it is the session folder inside it
    // that is blocked.
    EXPECT_EQ(prompter.records()[0].text, "Crash protection is off: the journal folder " +
                                              app::DocumentJournal::journalFolder() + " cannot be written (" +
                                              QString::fromLocal8Bit(std::strerror(ENOTDIR)) + ").");
    type("z");
    tick();
    tick();
    EXPECT_EQ(prompter.records().size(), 1u) << "said once";
}

// One kind of unreadable journal. The name also becomes the end of the test's name, so it may hold
// only letters, digits and underscores.
struct Corrupt {
    const char* name;
    QByteArray bytes;
};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the raw
// bytes.
void PrintTo(const Corrupt& corrupt, std::ostream* out)
{
    *out << corrupt.name;
}

class CorruptJournalTest : public JournalTest, public ::testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptJournalTest, IsOfferedForRemovalAndGoesWhenTheUserAgrees)
{
    const QString left = app::DocumentJournal::journalFolder() + "/left";
    ASSERT_TRUE(QDir().mkpath(left));
    {
        QFile file(left + "/1.journal");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().bytes);
    }
    const QString question = "Journal files left by an earlier run cannot be read, and nothing can be restored "
                             "from them:\n" +
                             left + "/1.journal\n\nRemove them?";
    // The first run answers No, which must leave the file alone so that the next start can ask
    // again.
    prompter.answerMessage(Answer::No);
    start();
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, question);
    EXPECT_EQ(prompter.records()[0].title, "Tallowby Lite");
    EXPECT_EQ(prompter.records()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.records()[0].icon, Icon::Question);
    EXPECT_TRUE(QFile::exists(left + "/1.journal")) << "kept when the user says No";
    crash();

    // Forgets the first run's records, so the count below covers this start alone.
    prompter.clear();
    prompter.answerMessage(Answer::Yes);
    start();
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, question);
    EXPECT_FALSE(QFile::exists(left + "/1.journal"));
    EXPECT_FALSE(QFileInfo::exists(left)) << "nothing else was in its folder";
    crash();

    prompter.clear();
    start();
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(JournalTest, ACorruptJournalBesideAGoodOneIsAskedAboutAfterTheOffer)
{
    app::JournalEntry entry;
    entry.path = path("good.pbp").toStdString();
    entry.text = "END";
    const QString left = app::DocumentJournal::journalFolder() + "/left";
    ASSERT_TRUE(QDir().mkpath(left));
    writeJournal(left + "/1.journal", entry);
    {
        QFile file(left + "/2.journal");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tallowby Lite journal 1\npath=x\n");
    }
    answerOffer("cmdRestore");
    prompter.answerMessage(Answer::Yes);
    start();
    EXPECT_EQ(offered, QStringList{path("good.pbp")});
    // The offer comes first and the question about the unreadable file second, so the good
    // document is dealt with before anything is removed.
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[1].text, "Journal files left by an earlier run cannot be read, and nothing can be "
                                          "restored from them:\n" +
                                              left + "/2.journal\n\nRemove them?");
    EXPECT_TRUE(document(path("good.pbp")));
    // Restoring took one journal and the Yes removed the other, so the folder was empty and went
    // too.
    EXPECT_FALSE(QFileInfo::exists(left));
}

// In Garbage, 45 is written in hex because a plain E after \x7f would be read as one more hex
// digit. CutShort announces a length of 10 but only the 3 bytes of END follow. Empty has no header
// at all.
INSTANTIATE_TEST_SUITE_P(Kinds, CorruptJournalTest,
                         ::testing::Values(Corrupt{"Garbage", QByteArray("\x7f\x45LF\x02\x01\x01", 7)},
                                           Corrupt{"CutShort", "Tallowby Lite journal 1\npath=/x.pbp\nuntitled=0\n"
                                                               "encoding=UTF-8\ndevice=\ncaret=0,0\nlength=10\n\nEND"},
                                           Corrupt{"Empty", QByteArray()}),
                         [](const ::testing::TestParamInfo<Corrupt>& info) { return info.param.name; });

} // namespace
