/*
 * Tests document windows without the main window: each one is opened in a plain QMdiArea and built
 * with a FakeDocumentHost, which records what the window reports and answers its prompts from a
 * script. A test opens, switches or closes windows and then reads the host's records of
 * activations, selected device, tool states, unloads, stored settings and errors. Answers must be
 * queued before the close that prompts, and TearDown fails the test if one is left over. The files
 * and settings used live in a temporary folder made for the test.
 */
#include "support/FakeDocumentHost.h"
#include "support/WindowSwitch.h"

#include "compile/logic/Settings.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "platform/Platform.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace components;
using editor::EditTool;
using editor::frmEditor;

namespace {

// Document windows in a bare MDI area, served by a recording host.
class DocumentWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Set before a window exists, so that settings go to the temporary folder from the first
        // one on.
        setenv("RAVELIN_SETTINGS", dir.filePath("settings.ini").toLocal8Bit().constData(), 1);
        platform::setProgramDirectoryForTesting(dir.path().toStdString());
        area.resize(600, 400);
        area.show();
        QApplication::setActiveWindow(&area);
        // Activation of subwindows and keyboard focus depend on the area being the active window.
        // A failure here in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    }
    void TearDown() override
    {
        // Deleted rather than closed, since closing a modified document would ask to save with no
        // answer queued. The list is returned by value, so deleting does not disturb the loop.
        for (QMdiSubWindow* w : area.subWindowList())
            delete w;
        platform::setProgramDirectoryForTesting("");
        unsetenv("RAVELIN_SETTINGS");
        EXPECT_TRUE(host.scripted.allAnswered()) << "answers left unused";
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A window as the file commands open one: loaded, titled with its path, listed and shown.
    frmEditor* open(const QString& name)
    {
        auto* window = new frmEditor(host, area);
        window->View().document().setPathName(path(name));
        window->setWindowTitle(path(name));
        window->setTag(path(name));
        window->show();
        area.setActiveSubWindow(window);
        // Lets pending activation events arrive, so that the host's records are up to date when
        // the test reads them.
        QApplication::processEvents();
        return window;
    }
    bool close(frmEditor* window)
    {
        const bool closed = window->close();
        QApplication::processEvents();
        return closed;
    }
    const std::vector<PromptRecord>& prompts() const { return host.scripted.records(); }

    QTemporaryDir dir;
    // Declared before the area: members are destroyed in reverse order, so the area and a window
    // left in it go before the host that window was built with.
    FakeDocumentHost host;
    QMdiArea area;
};

TEST_F(DocumentWindowTest, LoadTakesTheSelectedDeviceThePasteStateAndGivesUpTheCommandKeys)
{
    // The device, the keys and the clipboard are set first because the window takes them over
    // while it is being opened.
    host.device = 2;
    host.keys = {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    QApplication::clipboard()->setText("HIGH 1");
    frmEditor* first = open("a.pbp");
    EXPECT_EQ(first->DeviceIndex(), 2);
    EXPECT_TRUE(host.tools.at(EditTool::Paste));
    EXPECT_TRUE(first->isMaximized());
    QApplication::clipboard()->clear();
    open("b.pbp");
    EXPECT_FALSE(host.tools.at(EditTool::Paste));

    QsciScintilla* editor = first->View().editor();
    // Opening b.pbp made it the active window; the key events below need a.pbp in front with the
    // focus in its editor.
    area.setActiveSubWindow(first);
    editor->setFocus();
    EXPECT_EQ(editor->standardCommands()->boundTo((Qt::CTRL | Qt::Key_Z).toCombined()), nullptr)
        << "the key goes to the main window's Undo";
    QTest::keyClicks(editor, "abc");
    // With no enabled shortcut to take it, the key still does the editor's own job.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The three letters were typed in one run and form a single undo step, so one Ctrl+Z empties
    // the text.
    EXPECT_EQ(first->View().text(), "");
}

TEST_F(DocumentWindowTest, ActivationRunsOncePerChangeOfDocument)
{
    host.device = 1;
    frmEditor* first = open("a.pbp");
    host.device = 2;
    frmEditor* second = open("b.pbp");
    ASSERT_EQ(host.activations, 2);
    EXPECT_EQ(host.deviceDataReads, std::vector<bool>({false, false}));

    // Typed while b.pbp is active, so that Undo can be reported as available only from a.pbp's own
    // state once it is activated.
    QTest::keyClicks(first->View().editor(), "typed");
    // Drops the earlier states, so at() finds only what the coming activation reports.
    host.tools.clear();
    area.setActiveSubWindow(first);
    QApplication::processEvents();
    EXPECT_EQ(host.activations, 3);
    EXPECT_EQ(host.device, 1); // the window's own device is selected again
    EXPECT_TRUE(host.tools.at(EditTool::Undo));
    EXPECT_FALSE(host.tools.at(EditTool::Redo));
    EXPECT_EQ(host.deviceDataReads.size(), 3u);

    // The area loses and regains activation here, but the document stays the same, so neither
    // count may grow.
    ASSERT_TRUE(switchToAnotherProgramAndBack(area));
    EXPECT_EQ(area.activeSubWindow(), first);
    EXPECT_EQ(host.activations, 3);
    EXPECT_EQ(host.deviceDataReads.size(), 3u);

    area.setActiveSubWindow(second);
    QApplication::processEvents();
    EXPECT_EQ(host.activations, 4);
    EXPECT_EQ(host.device, 2);
}

TEST_F(DocumentWindowTest, UnloadCountsTheWindowOutAndStoresColoursAndLastFileTogether)
{
    frmEditor* first = open("a.pbp");
    frmEditor* second = open("b.pbp");
    ASSERT_TRUE(close(second));
    ASSERT_EQ(host.unloaded, std::vector<QString>({path("b.pbp")}));
    // One store for the close shows that colours and last file are written together, not one after
    // the other.
    ASSERT_EQ(host.stores.size(), 1u);
    EXPECT_EQ(host.stored(settings::Startup, settings::LastFile), path("b.pbp").toStdString());
    EXPECT_EQ(host.stored(settings::ViewColors, "svBackGround"), std::to_string(first->View().backColor()));
    EXPECT_EQ(host.stored(settings::ViewColors, "ViewSelBackColor"), "-2147483635");
    // Two from opening and one from closing b.pbp, which hands activation back to a.pbp.
    EXPECT_EQ(host.activations, 3); // the remaining window became the active document again
    ASSERT_TRUE(close(first));
    EXPECT_EQ(host.unloaded.size(), 2u);
    EXPECT_EQ(host.stored(settings::Startup, settings::LastFile), path("a.pbp").toStdString());
}

struct SaveQuestionCase {
    const char* name;
    std::vector<Answer> answers;         // to the question, then to the "No file name" message
    std::optional<QString> dialogAnswer; // nothing: the save dialog is not shown, or cancelled
    bool showDialog;
    bool closes;
    std::vector<QString> texts; // every prompt's text, in order ("<dialog>" for the save dialog)
};

class SaveQuestionTableTest : public DocumentWindowTest, public ::testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(SaveQuestionTableTest, AnswersDecideWhetherTheWindowCloses)
{
    const SaveQuestionCase& c = GetParam();
    frmEditor* window = open("a.pbp");
    window->View().setText("HIGH 1");
    for (Answer a : c.answers)
        host.scripted.answerMessage(a);
    // The answer has three forms: a name is placed in the temporary folder, an empty string goes
    // through unchanged to bring up "No file name entered.", and nullopt stands for a cancelled
    // dialog.
    if (c.showDialog)
        host.scripted.answerFile(c.dialogAnswer && !c.dialogAnswer->isEmpty() ? path(*c.dialogAnswer) : c.dialogAnswer);
    EXPECT_EQ(close(window), c.closes);
    std::vector<QString> texts;
    for (const PromptRecord& r : prompts())
        texts.push_back(r.kind == PromptRecord::SaveFile ? QString("<dialog>") : r.text);
    std::vector<QString> want;
    // The temporary path is not known when the table is built, so the placeholder is filled in
    // here, on a copy because replace() changes its string.
    for (const QString& t : c.texts)
        want.push_back(QString(t).replace("<path>", path("a.pbp")));
    EXPECT_EQ(texts, want);
    ASSERT_FALSE(prompts().empty());
    EXPECT_EQ(prompts()[0].title, "Tallowby Lite");
    EXPECT_EQ(prompts()[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(prompts()[0].icon, Icon::Question);
    // A window that stays open must not have been counted out or have stored anything.
    EXPECT_EQ(host.unloaded.size(), c.closes ? 1u : 0u);
    EXPECT_EQ(host.stores.size(), c.closes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestionTableTest,
    ::testing::Values(
        SaveQuestionCase{"no", {Answer::No}, std::nullopt, false, true, {"Save Changes to <path>"}},
        SaveQuestionCase{"cancel", {Answer::Cancel}, std::nullopt, false, false, {"Save Changes to <path>"}},
        SaveQuestionCase{
            "yesThenDialogCancelled", {Answer::Yes}, std::nullopt, true, false, {"Save Changes to <path>", "<dialog>"}},
        SaveQuestionCase{"yesThenEmptyName",
                         {Answer::Yes, Answer::OK},
                         QString(""),
                         true,
                         false,
                         {"Save Changes to <path>", "<dialog>", "No file name entered."}},
        SaveQuestionCase{
            "yesThenSaved", {Answer::Yes}, QString("saved.pbp"), true, true, {"Save Changes to <path>", "<dialog>"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentWindowTest, YesSavesUnderTheChosenNameAndStoresItAsLastFile)
{
    frmEditor* window = open("a.pbp");
    window->View().setText("HIGH 1\r\n");
    host.scripted.answerMessage(Answer::Yes);
    host.scripted.answerFile(path("saved.pbp"));
    ASSERT_TRUE(close(window));
    QFile saved(path("saved.pbp"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("HIGH 1\r\n"));
    EXPECT_EQ(prompts()[1].text, path("a.pbp")); // the dialog starts at the document's path
    // The name chosen in the dialog is stored, not a.pbp, under which the window was opened.
    EXPECT_EQ(host.stored(settings::Startup, settings::LastFile), path("saved.pbp").toStdString());
}

TEST_F(DocumentWindowTest, FailedSaveGoesToTheErrorReportAndKeepsTheWindow)
{
    frmEditor* window = open("a.pbp");
    window->View().setText("x");
    // A plain file stands where the chosen path needs a folder, so the save fails whatever rights
    // the user has.
    QFile plain(path("plainfile"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    host.scripted.answerMessage(Answer::Yes);
    host.scripted.answerFile(path("plainfile/inside.pbp"));
    EXPECT_FALSE(close(window));
    // The failure reaches the host's error list and not the prompter, which has no answer queued
    // for it.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].number, ErrPathFileAccess);
    EXPECT_TRUE(host.unloaded.empty());
}

} // namespace
