// One file is one document, whatever way its path is written, and it keeps one spelling of that
// path in its caption, the Window menu, the recent files and LastFile.
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/DocumentJournal.h"
#include "app/MDIMain.h"
#include "app/logic/JournalFormat.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using namespace components;
using editor::frmEditor;

namespace {

// Drives the whole main window with simulated keys, menu commands and scripted dialog answers,
// then compares captions, menu entries, stored settings and bytes on disk. The tests put their
// files, settings and journals in place before they start the program, because startup reads them.
// A dialog's answer is queued before the action that brings the dialog up, and several answers are
// queued in the order in which the questions come. Stored settings are read after the main window
// has closed. A test that starts the program more than once resets main in between.
const QString Title = QStringLiteral("Tallowby Lite");
// Only the number of these ids is used: documentEntries() skips that many entries, seven, to reach
// the first document. A fixed command added to the menu has to be added here as well, or the last
// fixed entry counts as a document.
const QStringList FixedWindowEntries = {"ID_TileH",  "ID_TileV",   "ID_Cascade", "ID_Arrange",
                                        "separator", "ID_Outline", "separator"};

class OneFileOnePathTest : public AppFixture {
protected:
    // Sends Ctrl with the key to the active document's editor, so a document has to be open.
    // Pending events are handled before it returns, so that the test sees the outcome.
    void press(Qt::Key key)
    {
        QTest::keyClick(main->activeDocument()->View().editor(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void type(const QString& text) { QTest::keyClicks(main->activeDocument()->View().editor(), text); }
    void openThroughDialog(const QString& file)
    {
        // The answer has to be waiting before Ctrl+O, which asks for the file while the key is
        // being handled.
        prompter.answerFile(file);
        press(Qt::Key_O);
    }
    QStringList documentEntries() const
    {
        return main->commandBar().entryIds("ID_Window").mid(FixedWindowEntries.size());
    }
    // Gives the captions of the visible entries among ID_File1 to ID_File4, with their "&1 "
    // prefix. Hidden entries are left out, so an empty list means that no recent file is shown.
    QStringList recentFiles() const
    {
        QStringList out;
        for (int k = 1; k <= 4; ++k)
            if (Tool entry = main->commandBar().tool(QStringLiteral("ID_File%1").arg(k)); entry.isVisible())
                out << entry.caption();
        return out;
    }
    QStringList captions() const
    {
        QStringList out;
        for (const frmEditor* window : main->documents())
            out << window->caption();
        return out;
    }
    // The messages (not the file dialogs) shown since the records were cleared.
    QStringList messages() const
    {
        QStringList out;
        for (const PromptRecord& r : prompter.records())
            if (r.kind == PromptRecord::Message)
                out << r.text;
        return out;
    }
    // The user chooses the Window-menu entry that shows `text`.
    void chooseWindowEntry(const QString& text)
    {
        // A menu reads a single & as the mark of a shortcut letter, so a path with R&D in it
        // stands in the menu as R&&D and has to be looked up that way.
        QAction* entry = menuEntry(*main, "ID_Window", QString(text).replace("&", "&&"));
        // A failed ASSERT leaves only this helper, not the test that called it. It keeps the null
        // entry from being triggered.
        ASSERT_TRUE(entry) << text.toStdString();
        entry->trigger();
        QApplication::processEvents();
    }
    // A folder d with a.pbp, and `link` leading to d.
    void makeFolderAndLink()
    {
        ASSERT_TRUE(QDir(programDir()).mkdir("d"));
        writeFile("d/a.pbp", "HIGH 1\r\n");
        // QFile::link takes the target first and the name of the new link second, so link/a.pbp
        // and d/a.pbp reach the same file.
        ASSERT_TRUE(QFile::link(path("d"), path("link")));
    }
};

TEST_F(OneFileOnePathTest, AnotherSpellingOfAnOpenFileIsAlreadyOpen)
{
    makeFolderAndLink();
    // These cover a step up and back, a doubled slash, a dot, a link, and a link followed by a
    // step up. The last one means d/a.pbp whether the link is followed before the step up or not,
    // because d and link lie in the same folder.
    const QStringList spellings = {"d/../d/a.pbp", "d//a.pbp", "./d/a.pbp", "link/a.pbp", "link/../d/a.pbp"};
    start(path("d/a.pbp"));
    // The unsaved text is what a wrongly accepted open could lose. The check of the text at the
    // end shows that no refused open loaded the file again.
    type("first ");
    for (const QString& spelling : spellings) {
        prompter.clear();
        prompter.answerMessage(Answer::OK);
        openThroughDialog(programDir() + "/" + spelling);
        EXPECT_EQ(messages(), QStringList{"File Already Open!"}) << spelling.toStdString();
        // The last record has to be the refusal, which comes after the file dialog's own record.
        ASSERT_EQ(prompter.records().back().icon, Icon::Exclamation);
        EXPECT_EQ(main->openFileCount(), 1) << spelling.toStdString();
        EXPECT_EQ(captions(), QStringList{path("d/a.pbp")});
    }
    // A recent file written another way is refused too, and no window's edits are at risk.
    for (const QString& spelling : spellings) {
        // Entry 1 is set anew for each spelling, in the form a recent entry has: its shortcut
        // number, then the path.
        main->setRecentEntry(1, "&1 " + programDir() + "/" + spelling);
        prompter.clear();
        prompter.answerMessage(Answer::OK);
        choose(*main, "ID_File1");
        EXPECT_EQ(messages(), QStringList{"File Already Open!"}) << spelling.toStdString();
        EXPECT_EQ(main->openFileCount(), 1);
    }
    EXPECT_EQ(main->activeDocument()->View().text(), "first HIGH 1\r\n");
    EXPECT_EQ(main->commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 1");
}

TEST_F(OneFileOnePathTest, TheCommandLineOpensOneFileOnceHoweverItIsWritten)
{
    makeFolderAndLink();
    startWith({path("d/a.pbp"), programDir() + "/link//a.pbp", programDir() + "/d/../d/a.pbp"});
    EXPECT_EQ(captions(), QStringList{path("d/a.pbp")});
    EXPECT_EQ(documentEntries(), QStringList{path("d/a.pbp")});
    EXPECT_EQ(main->openFileCount(), 1);
    EXPECT_EQ(main->commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(), "Files: 1");
    // A file named again on the command line is dropped without a word, while the Open dialog and
    // the recent files answer with a message.
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(OneFileOnePathTest, EverySpellingIsShownListedAndStoredInOneForm)
{
    makeFolderAndLink();
    writeFile("d/b.pbp", "B");
    // The dot and the empty part fall away and the step up cancels the first d, which leaves
    // d/b.pbp.
    startWith({programDir() + "/d/.//../d/b.pbp"});
    EXPECT_EQ(captions(), QStringList{path("d/b.pbp")});

    openThroughDialog(programDir() + "/link//./a.pbp");
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("d/a.pbp"));
    EXPECT_EQ(main->activeDocument()->View().document().pathName(), path("d/a.pbp"));
    EXPECT_EQ(documentEntries(), (QStringList{path("d/b.pbp"), path("d/a.pbp")}));
    // Only the file opened through the dialog is listed. The one from the command line, b.pbp,
    // does not enter the recent files.
    EXPECT_EQ(recentFiles(), QStringList{"&1 " + path("d/a.pbp")});

    // Save As under another spelling.
    type("x");
    // c.pbp does not exist yet, so its path has to be brought to the one form before there is a
    // file to look up.
    prompter.answerFile(programDir() + "/link/../d//c.pbp");
    choose(*main, "ID_SaveAs");
    EXPECT_EQ(readFile("d/c.pbp"), "xHIGH 1\r\n");
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("d/c.pbp"));
    // The entry of the saved document changes its text but keeps its place after b.pbp.
    EXPECT_EQ(documentEntries(), (QStringList{path("d/b.pbp"), path("d/c.pbp")}));

    ASSERT_TRUE(closeMain());
    // LastFile follows Save As to c.pbp, while File1 still names a.pbp: saving under a new name
    // adds no recent file.
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), path("d/c.pbp").toStdString());
    EXPECT_EQ(setting(settings::Startup, "File1"), ("&1 " + path("d/a.pbp")).toStdString());
}

TEST_F(OneFileOnePathTest, AFailedOpenLeavesTheWindowsAndTheActiveDocumentAsTheyWere)
{
    const struct {
        const char* name;
        const char* arrangement; // a Window command first, or none: the documents stay maximised
    } cases[] = {{"maximised", nullptr}, {"tiled", "ID_TileV"}, {"cascaded", "ID_Cascade"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("a.pbp", "A");
        writeFile("b.pbp", "B");
        writeFile("c.pbp", "C");
        // The entry names a file that is never written, so choosing it later has to fail.
        setSetting(settings::Startup, "File1", ("&1 " + path("gone.pbp")).toStdString());
        startWith({path("a.pbp"), path("b.pbp"), path("c.pbp")});
        main->resize(900, 700);
        QApplication::processEvents();
        if (c.arrangement)
            choose(*main, c.arrangement);
        // The middle document is made active, so that a failed open which moved to the first or
        // the last window would be noticed.
        chooseWindowEntry(path("b.pbp"));
        ASSERT_EQ(main->activeDocument()->windowTitle(), path("b.pbp"));
        std::vector<QRect> before;
        std::vector<bool> maximised;
        for (const frmEditor* window : main->documents()) {
            before.push_back(window->geometry());
            maximised.push_back(window->isMaximized());
        }

        prompter.clear();
        prompter.answerMessage(Answer::OK);
        choose(*main, "ID_File1");
        EXPECT_EQ(messages(), QStringList{"Error( 53): File not found"});
        // The loop below indexes three windows, so the test must stop here if there are fewer.
        ASSERT_EQ(main->documents().size(), 3);
        EXPECT_EQ(main->activeDocument()->windowTitle(), path("b.pbp"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(main->documents()[i]->geometry(), before[std::size_t(i)]) << i;
            EXPECT_EQ(main->documents()[i]->isMaximized(), maximised[std::size_t(i)]) << i;
        }
        // The next keystrokes land in the document the user was in.
        type("z");
        EXPECT_EQ(main->documents()[1]->View().text(), "zB");
        EXPECT_EQ(main->documents()[0]->View().text(), "A");
        EXPECT_EQ(main->documents()[2]->View().text(), "C");
        // The typed z left b.pbp modified, so closing asks about it. No discards the edit and lets
        // the window close.
        prompter.answerMessage(Answer::No);
        ASSERT_TRUE(closeMain());
        main.reset();
    }
}

TEST_F(OneFileOnePathTest, NamesDifferingOnlyInCaseHaveAWindowEntryEach)
{
    // The two names are two files only where the file system tells upper from lower case. The
    // differing contents show which of them a menu entry reached.
    writeFile("a.pbp", "lower");
    writeFile("A.pbp", "upper");
    writeFile("b.pbp", "B");
    start(path("a.pbp"));
    openThroughDialog(path("A.pbp"));
    openThroughDialog(path("b.pbp"));
    EXPECT_EQ(documentEntries(), (QStringList{path("a.pbp"), path("A.pbp"), path("b.pbp")}));

    chooseWindowEntry(path("a.pbp"));
    EXPECT_EQ(main->activeDocument()->View().text(), "lower");
    // Closing the lower-case file must take away its own entry and leave A.pbp, which a comparison
    // that ignored case could confuse.
    choose(*main, "ID_Close");
    EXPECT_EQ(documentEntries(), (QStringList{path("A.pbp"), path("b.pbp")}));
    chooseWindowEntry(path("A.pbp"));
    EXPECT_EQ(main->activeDocument()->View().text(), "upper");
    choose(*main, "ID_Close");
    EXPECT_EQ(documentEntries(), QStringList{path("b.pbp")});
}

TEST_F(OneFileOnePathTest, SaveAsOffersTheSourceSuffixAndAnyPathsEntryActivatesItsWindow)
{
    writeFile("b.pbp", "B");
    startWith({path("notes"), path("b.pbp")});
    // A path without a dot is a document's entry too.
    chooseWindowEntry(path("notes"));
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("notes"));

    chooseWindowEntry(path("b.pbp"));
    type("x");
    prompter.answerFile(path("renamed"));
    choose(*main, "ID_SaveAs");
    // The file dialog is the only prompt, so nothing was refused or asked on the way.
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].defaultSuffix, "pbp");
    // The name was given without a dot, and the suffix pbp makes it renamed.pbp on disk and in the
    // caption.
    EXPECT_EQ(readFile("renamed.pbp"), "xB");
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("renamed.pbp"));

    chooseWindowEntry(path("notes"));
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("notes"));
    chooseWindowEntry(path("renamed.pbp"));
    EXPECT_EQ(main->activeDocument()->windowTitle(), path("renamed.pbp"));
}

TEST_F(OneFileOnePathTest, AnAmpersandInARecentFileShowsAsItself)
{
    writeFile("R&D.pbp", "X");
    start(path("start.pbp"));
    openThroughDialog(path("R&D.pbp"));
    // The caption and the stored setting hold the path with its single &. Only the action's text
    // doubles it, while the & before the number stays single to mark the shortcut.
    const QString caption = "&1 " + path("R&D.pbp");
    const QString shown = "&1 " + path("R&&D.pbp");
    EXPECT_EQ(recentFiles(), QStringList{caption});
    EXPECT_EQ(main->commandBar().tool("ID_File1").action()->text(), shown);
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "File1"), caption.toStdString());

    // The second start reads the entry back from the settings, so the ampersand must be neither
    // doubled again nor lost on the way.
    main.reset();
    start(path("start.pbp"));
    EXPECT_EQ(recentFiles(), QStringList{caption});
    EXPECT_EQ(main->commandBar().tool("ID_File1").action()->text(), shown);
    // Entry 2 after the next open keeps the ampersand shown as itself.
    writeFile("x.pbp", "");
    // Opening x.pbp moves R&D.pbp from entry 1 to entry 2, so its text is built anew with the
    // prefix "&2 ".
    openThroughDialog(path("x.pbp"));
    EXPECT_EQ(main->commandBar().tool("ID_File2").action()->text(), "&2 " + path("R&&D.pbp"));
    choose(*main, "ID_File2");
    EXPECT_EQ(main->activeDocument()->View().text(), "X");
}

TEST_F(OneFileOnePathTest, TheSaveQuestionsSaveAsRefusesAnotherOpenDocumentsPath)
{
    writeFile("a.pbp", "A");
    writeFile("b.pbp", "B");
    startWith({path("a.pbp"), path("b.pbp")});
    type("edit ");
    // The answers follow the order of the prompts: Yes to saving, a.pbp in the Save As dialog that
    // Yes brings up, then OK to the refusal.
    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(programDir() + "/./a.pbp");
    prompter.answerMessage(Answer::OK);
    choose(*main, "ID_Close");
    ASSERT_EQ(prompter.records().size(), 3u);
    EXPECT_EQ(prompter.records()[0].text, "Save Changes to " + path("b.pbp"));
    EXPECT_EQ(prompter.records()[1].kind, PromptRecord::SaveFile);
    EXPECT_EQ(prompter.records()[1].defaultSuffix, "pbp");
    EXPECT_EQ(prompter.records()[2].text, "File Already Open!");
    EXPECT_EQ(prompter.records()[2].title, Title);
    EXPECT_EQ(prompter.records()[2].icon, Icon::Exclamation);
    EXPECT_EQ(readFile("a.pbp"), "A");
    EXPECT_EQ(readFile("b.pbp"), "B");
    // The refusal also calls off the close: both windows stay, neither file is written, and b.pbp
    // keeps its path and its edit.
    EXPECT_EQ(captions(), (QStringList{path("a.pbp"), path("b.pbp")}));
    EXPECT_EQ(main->activeDocument()->View().document().pathName(), path("b.pbp"));

    // Its own path is what Yes is for.
    prompter.clear();
    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(path("b.pbp"));
    EXPECT_TRUE(closeMain());
    EXPECT_EQ(readFile("b.pbp"), "edit B");
    // Two prompts are the question and the file dialog for b.pbp. The unmodified a.pbp asks
    // nothing, and a document's own path is not refused.
    EXPECT_EQ(prompter.records().size(), 2u);
}

TEST_F(OneFileOnePathTest, AJournalWrittenUnderAnotherSpellingGoesIntoItsFilesWindow)
{
    makeFolderAndLink();
    app::JournalEntry entry;
    entry.path = (programDir() + "/link//a.pbp").toStdString();
    // The text differs from the HIGH 1 on disk, so the window's text tells whether the journal was
    // restored.
    entry.text = "LOW 1\r\n";
    const QString left = app::DocumentJournal::journalFolder() + "/left";
    ASSERT_TRUE(QDir().mkpath(left));
    QFile journal(left + "/1.journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray::fromStdString(app::renderJournal(entry)));
    journal.close();
    // Set before the start, which brings up the dialog. A dialog without the restore button is
    // rejected, so the test goes on and fails at its text check instead of hanging.
    prompter.answerModal([](QDialog& dialog) {
        auto* restore = dialog.findChild<QPushButton*>(QStringLiteral("cmdRestore"));
        if (!restore)
            return int(QDialog::Rejected);
        QTest::mouseClick(restore, Qt::LeftButton);
        return dialog.result();
    });
    start(path("d/a.pbp"));
    QApplication::processEvents();
    EXPECT_EQ(captions(), QStringList{path("d/a.pbp")});
    EXPECT_EQ(main->openFileCount(), 1);
    EXPECT_EQ(main->activeDocument()->View().text(), "LOW 1\r\n");
    // The restored text is not in the file yet, so the document has to count as modified.
    EXPECT_TRUE(main->activeDocument()->View().document().isModified());
}

// Raw bytes of the test folder's path joined to `name`.
QByteArray rawPath(const QString& folder, const QByteArray& name)
{
    // Only the folder goes through Qt's encoding. The name is joined as bytes, since a QString may
    // not give back bytes that are not valid UTF-8.
    return QFile::encodeName(folder) + "/" + name;
}

TEST_F(OneFileOnePathTest, ARecentFileWhoseNameIsNotUtf8OpensAndSavesThatFile)
{
    // Byte e9 would have to be followed by continuation bytes, not a space, and ff never occurs in
    // UTF-8. The space and the dot also end the two hex escapes.
    const QByteArray name = "caf\xe9 \xff.pbp";
    const QByteArray file = rawPath(programDir(), name);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "HIGH 1\r\n", 8), 8);
    ::close(fd);
    // A settings file written by hand, as another run of the program left it.
    writeFile("settings.ini", "[Startup]\nFile1=&1 " + file + "\n");
    // No start.pbp is written, yet it gets a window: two documents are open once the recent file
    // is, and the folder listing below does not contain it.
    start(path("start.pbp"));
    choose(*main, "ID_File1");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    ASSERT_EQ(main->documents().size(), 2);
    EXPECT_EQ(main->activeDocument()->View().text(), "HIGH 1\r\n");
    type("x");
    press(Qt::Key_S);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();

    const int back = ::open(file.constData(), O_RDONLY);
    ASSERT_GE(back, 0);
    char buffer[64] = {};
    const ssize_t n = ::read(back, buffer, sizeof buffer);
    ::close(back);
    EXPECT_EQ(QByteArray(buffer, int(n)), "xHIGH 1\r\n");
    // No second file beside it.
    std::vector<std::string> sources;
    if (DIR* folder = ::opendir(QFile::encodeName(programDir()).constData())) {
        while (const dirent* entry = ::readdir(folder))
            if (std::string(entry->d_name).ends_with(".pbp"))
                sources.push_back(entry->d_name);
        ::closedir(folder);
    }
    // Saving must reach the very same bytes. A name with replaced characters would show up here as
    // a second source file.
    EXPECT_EQ(sources, std::vector<std::string>{name.toStdString()});

    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, "File1"), ("&1 " + file).toStdString());
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), file.toStdString());
    // QTemporaryDir cannot name it to remove it.
    for (const std::string& source : sources)
        ::unlink((QFile::encodeName(programDir()).toStdString() + "/" + source).c_str());
}

} // namespace
