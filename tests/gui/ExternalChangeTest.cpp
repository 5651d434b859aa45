// A document's file changed on the disk by another program while it is open: a save asks before
// it writes over the other program's work, and a document without changes offers to reload it.
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/WindowSwitch.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

using namespace components;
using editor::frmEditor;

namespace {

// Plays a second program that changes a document's file while the document is open, and checks the
// questions the window asks. A save over a version the document does not know asks whether to
// overwrite it, and an unmodified document offers a reload when the user comes back to it. The
// tests queue an answer before the step that raises the question and then look the question up by
// its index in the prompter's records, so the order of the prompts is part of each check. Each
// parameterized test runs once for each way of replacing the file.
const QString Title = QStringLiteral("Tallowby Lite");
// The two versions differ in length as well as in content, so a change can be seen without relying
// on the file's time alone.
const QByteArray Ours = "HIGH PORTB.0\r\n";
const QByteArray Theirs = "' written by another editor\r\nLOW PORTB.1\r\n";

// How the other program puts its version in place.
enum class Replace { RenameOver, InPlace };

// googletest finds this function through the type's namespace and uses it to print the parameter
// when a test fails. It has to stay in the same namespace as Replace.
void PrintTo(Replace how, std::ostream* out)
{
    *out << (how == Replace::RenameOver ? "renamed over" : "rewritten in place");
}

class ExternalChangeTest : public AppFixture, public ::testing::WithParamInterface<Replace> {
protected:
    // Ctrl is built in, so a plain key such as F5 has to be sent with QTest directly.
    void press(Qt::Key key)
    {
        QTest::keyClick(main->activeDocument()->View().editor(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void type(const QString& text) { QTest::keyClicks(main->activeDocument()->View().editor(), text); }
    void choose(const QString& id)
    {
        main->commandBar().tool(id).action()->trigger();
        QApplication::processEvents();
    }
    // Another program writes `bytes` to the file `name`: most editors write a new file and rename
    // it over the old one; others rewrite the file in place.
    void otherProgramWrites(const QString& name, const QByteArray& bytes, Replace how = GetParam())
    {
        // The file keeps its identity on the disk and only its content changes. The QFile closes
        // when it goes out of scope at the return, and that flushes the bytes.
        if (how == Replace::InPlace) {
            QFile file(path(name));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            ASSERT_EQ(file.write(bytes), bytes.size());
            return;
        }
        // The new file lies in the same folder as the old one, so the rename stays within one file
        // system and swaps the file in a single step.
        const QString temp = path(name + ".new");
        QFile file(temp);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closed before the rename, so that the bytes are on their way to the file before it
        // appears under the real name.
        file.close();
        // The system's rename is used because QFile::rename refuses to replace a file that exists.
        ASSERT_EQ(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path(name)).constData()), 0);
    }
    static QString overwriteQuestion(const QString& file)
    {
        return file + " has been changed by another program since it was opened. Overwrite it?";
    }
    static QString reloadQuestion(const QString& file)
    {
        return file + " has been changed by another program. Reload it?";
    }
    // The icon is left to the callers, since the overwrite question carries an exclamation mark
    // and the reload question a question mark. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    void expectQuestion(std::size_t index, const QString& text)
    {
        ASSERT_GT(prompter.records().size(), index);
        const PromptRecord& record = prompter.records()[index];
        EXPECT_EQ(record.kind, PromptRecord::Message);
        EXPECT_EQ(record.text, text);
        EXPECT_EQ(record.title, Title);
        EXPECT_EQ(record.buttons, Buttons::YesNo);
    }
    frmEditor* document() const { return main->activeDocument(); }
};

TEST_P(ExternalChangeTest, SaveAsksBeforeWritingOverTheOtherProgramsVersion)
{
    writeFile("a.pbp", Ours);
    start(path("a.pbp"));
    // The caret is at the start of the text, so typed words go in front of the old line. The Enter
    // becomes CR LF in the saved file, like the line ends already there.
    type("LOW 1\r");
    otherProgramWrites("a.pbp", Theirs);

    prompter.answerMessage(Answer::No);
    press(Qt::Key_S);
    ASSERT_EQ(prompter.records().size(), 1u);
    expectQuestion(0, overwriteQuestion(path("a.pbp")));
    EXPECT_EQ(prompter.records()[0].icon, Icon::Exclamation);
    EXPECT_EQ(readFile("a.pbp"), Theirs) << "No writes nothing";
    // After a No the document still counts as modified, so the user's work is not taken for saved.
    EXPECT_TRUE(document()->View().document().isModified());

    // Closing the question without an answer is no Yes either.
    prompter.answerMessage(Answer::Cancel);
    press(Qt::Key_S);
    EXPECT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(readFile("a.pbp"), Theirs);

    prompter.answerMessage(Answer::Yes);
    press(Qt::Key_S);
    EXPECT_EQ(prompter.records().size(), 3u);
    // With Yes, the document's own text replaces the whole file. Nothing of the other program's
    // version is merged in.
    EXPECT_EQ(readFile("a.pbp"), "LOW 1\r\n" + Ours);
    EXPECT_FALSE(document()->View().document().isModified());

    // What this save wrote is what the document now knows: the next save asks nothing.
    type("x");
    press(Qt::Key_S);
    EXPECT_EQ(prompter.records().size(), 3u);
    // The x stands after the line typed earlier, because neither the questions nor the saves moved
    // the caret.
    EXPECT_EQ(readFile("a.pbp"), "LOW 1\r\nx" + Ours);
}

TEST_P(ExternalChangeTest, TheSaveBeforeACompileAsksTooAndNoStopsTheCompile)
{
    writeFile("a.pbp", Ours);
    start(path("a.pbp"));
    type("LOW 1\r");
    otherProgramWrites("a.pbp", Theirs);
    prompter.answerMessage(Answer::No);
    // F5 saves the modified document before it compiles, and it is that save which asks here.
    QTest::keyClick(document()->View().editor(), Qt::Key_F5);
    QApplication::processEvents();
    // Any compiler message after it would be a prompt without an answer.
    ASSERT_EQ(prompter.records().size(), 1u);
    expectQuestion(0, overwriteQuestion(path("a.pbp")));
    EXPECT_EQ(readFile("a.pbp"), Theirs);
}

TEST_P(ExternalChangeTest, ClosingWithSaveAsksToo)
{
    writeFile("a.pbp", Ours);
    start(path("a.pbp"));
    type("LOW 1\r");
    otherProgramWrites("a.pbp", Theirs);
    // Three prompts follow one another: whether to save, under which name, and whether to
    // overwrite. Choosing the same file in the dialog does not count as consent to overwrite, so
    // the third one still comes.
    prompter.answerMessage(Answer::Yes); // Save Changes to
    prompter.answerFile(path("a.pbp"));  // the Save dialog, kept at the same file
    prompter.answerMessage(Answer::No);  // not over the other program's version
    choose("ID_Close");
    ASSERT_EQ(prompter.records().size(), 3u);
    expectQuestion(2, overwriteQuestion(path("a.pbp")));
    EXPECT_EQ(readFile("a.pbp"), Theirs);
    EXPECT_EQ(main->documents().size(), 1) << "the window stays open";
}

TEST_P(ExternalChangeTest, ASaveToANewPathKnowsTheNewFile)
{
    writeFile("a.pbp", Ours);
    start(path("a.pbp"));
    type("LOW 1\r");
    // This first save goes to a name that does not exist yet, so the file dialog is the only
    // prompt recorded.
    prompter.answerFile(path("b.pbp"));
    choose("ID_SaveAs");
    ASSERT_TRUE(prompter.records().size() == 1u);
    // The old file is no longer the document's: a change to it is no reason to ask.
    otherProgramWrites("a.pbp", Theirs);
    type("x");
    press(Qt::Key_S);
    EXPECT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(readFile("b.pbp"), "LOW 1\r\nx" + Ours);

    otherProgramWrites("b.pbp", Theirs);
    type("y");
    prompter.answerMessage(Answer::No);
    press(Qt::Key_S);
    // Index 1, because the file dialog of the Save As is record 0. The document now watches b.pbp
    // just as it watched a.pbp before.
    expectQuestion(1, overwriteQuestion(path("b.pbp")));
    EXPECT_EQ(readFile("b.pbp"), Theirs);
}

// The new document has never read or written this file, so there is no earlier version to compare
// with. That the file exists at all must be enough to ask.
TEST_P(ExternalChangeTest, AFileMadeByAnotherProgramWhereANewDocumentWouldGoIsNotOverwritten)
{
    start();
    press(Qt::Key_N);
    type("END");
    writeFile("Untitled1.pbp", "first"); // so that an in-place rewrite has a file to rewrite
    otherProgramWrites("Untitled1.pbp", Theirs);
    prompter.answerMessage(Answer::No);
    press(Qt::Key_S);
    // The overwrite question is the very first record, so a new document is saved under its
    // untitled name without a file dialog.
    expectQuestion(0, overwriteQuestion(path("Untitled1.pbp")));
    EXPECT_EQ(readFile("Untitled1.pbp"), Theirs);
}

TEST_P(ExternalChangeTest, ADocumentWithoutChangesOffersToReloadWhenTheUserComesBack)
{
    writeFile("a.pbp", Ours);
    start(path("a.pbp"));
    // A first round trip with an untouched file shows that coming back does not raise the question
    // by itself.
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    EXPECT_TRUE(prompter.records().empty()) << "nothing changed yet";

    otherProgramWrites("a.pbp", Theirs);
    // The answer must be waiting before the switch, because the question comes up while the window
    // becomes active again.
    prompter.answerMessage(Answer::Yes);
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    ASSERT_EQ(prompter.records().size(), 1u);
    expectQuestion(0, reloadQuestion(path("a.pbp")));
    EXPECT_EQ(prompter.records()[0].icon, Icon::Question);
    EXPECT_EQ(document()->View().document().editorText(), Theirs);
    EXPECT_FALSE(document()->View().document().isModified());
    EXPECT_EQ(document()->windowTitle(), path("a.pbp"));

    // Reloaded, it is the other program's version that a save may write over without asking.
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    type("x");
    press(Qt::Key_S);
    EXPECT_EQ(prompter.records().size(), 1u);
    // The x is in front of the other program's text, so the save was made from the reloaded
    // content and not from the old one.
    EXPECT_EQ(readFile("a.pbp"), "x" + Theirs);
}

TEST_P(ExternalChangeTest, AReloadDeclinedIsNotOfferedAgainButTheSaveStillAsks)
{
    writeFile("a.pbp", Ours);
    start(path("a.pbp"));
    otherProgramWrites("a.pbp", Theirs);
    prompter.answerMessage(Answer::No);
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    expectQuestion(0, reloadQuestion(path("a.pbp")));
    EXPECT_EQ(document()->View().document().editorText(), Ours);
    // Nothing was written between the two switches, so this is still the version that was
    // declined. The refusal has to be remembered for that version.
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    EXPECT_EQ(prompter.records().size(), 1u) << "asked once for one version";

    // Declining the reload does not make the other program's version known to the document. A save
    // would still destroy it, so the overwrite question comes as record 1.
    prompter.answerMessage(Answer::No);
    press(Qt::Key_S);
    expectQuestion(1, overwriteQuestion(path("a.pbp")));
    EXPECT_EQ(readFile("a.pbp"), Theirs);

    // A newer version of the other program's is offered again.
    otherProgramWrites("a.pbp", Theirs + "END\r\n");
    // The text with END added is a third version, so the earlier No does not cover it and the
    // offer returns as record 2.
    prompter.answerMessage(Answer::No);
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    expectQuestion(2, reloadQuestion(path("a.pbp")));
}

TEST_P(ExternalChangeTest, ADocumentWithUnsavedChangesIsNotReloaded)
{
    writeFile("a.pbp", Ours);
    start(path("a.pbp"));
    type("LOW 1\r");
    otherProgramWrites("a.pbp", Theirs);
    ASSERT_TRUE(switchToAnotherProgramAndBack(*main));
    // No answer is queued, as a reload would throw away the typed line. The conflict is left for
    // the save to raise.
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_EQ(document()->View().document().editorText(), "LOW 1\r\n" + Ours);
}

TEST_P(ExternalChangeTest, SwitchingToAnotherDocumentWhoseFileChangedOffersTheReload)
{
    writeFile("a.pbp", Ours);
    writeFile("b.pbp", Ours);
    startWith({path("a.pbp"), path("b.pbp")});
    // The file opened last is the active one, so a.pbp is in the background when it changes.
    ASSERT_EQ(document()->windowTitle(), path("b.pbp"));
    otherProgramWrites("a.pbp", Theirs);
    prompter.answerMessage(Answer::Yes);
    // The switch happens inside the program, through the Window menu, so the check has to run when
    // a document is activated and not only when the whole window is.
    menuEntry(*main, "ID_Window", path("a.pbp"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(document()->windowTitle(), path("a.pbp"));
    expectQuestion(0, reloadQuestion(path("a.pbp")));
    EXPECT_EQ(document()->View().document().editorText(), Theirs);
}

INSTANTIATE_TEST_SUITE_P(ByHowTheFileIsReplaced, ExternalChangeTest,
                         ::testing::Values(Replace::RenameOver, Replace::InPlace),
                         [](const ::testing::TestParamInfo<Replace>& info) {
                             // The names are written without blanks, which test names may not
                             // contain, so the wording of PrintTo could not be used here.
                             return info.param == Replace::RenameOver ? "RenamedOver" : "RewrittenInPlace";
                         });

} // namespace
