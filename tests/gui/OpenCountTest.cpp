// "Files: n" always reads the number of open document windows, whichever way they opened or closed.
#include "support/AppFixture.h"
#include "support/Commands.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>

#include <functional>

using namespace components;

namespace {

// Runs one session of opening and closing windows and checks after each step that the toolbar
// caption, the document list and openFileCount() agree. The steps stand in a table and depend on
// their order, since each starts from the windows the one before it left. A step queues its own
// dialog answers and then acts, and the loop compares the messages and the counts.
class OpenCountTest : public AppFixture {
protected:
    QString filesCaption() { return main->commandBar().toolbarTool("Standard", "ID_OpenDocs").caption(); }
    QString openWindowsCaption() { return QStringLiteral("Files: %1").arg(main->documents().size()); }
    // Needs an active document to receive the key, so it cannot be used once the last window is
    // closed.
    void press(Qt::Key key)
    {
        QTest::keyClick(main->activeDocument()->View().editor(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void pick(const QString& id)
    {
        choose(*main, id);
        QApplication::processEvents();
    }
};

// The window count is the total expected after the step, not the change it makes.
struct Step {
    const char* what;
    std::function<void()> act;
    int windows;
    QString message{}; // the one message the step shows, if any
};

TEST_F(OpenCountTest, FilesReadsTheOpenWindowsAfterEveryWayOfOpeningAndClosing)
{
    writeFile("a.pbp", "A");
    writeFile("b.pbp", "B");
    writeFile("c.pbp", "C");
    setSetting(settings::Startup, "File1", ("&1 " + path("c.pbp")).toStdString());
    // The command line names a.pbp twice, in two spellings: one window.
    startWith({path("a.pbp"), path("b.pbp"), programDir() + "/./a.pbp"});
    // The table's totals build on these two windows, so the test stops here if the start gave
    // another number.
    ASSERT_EQ(main->documents().size(), 2);
    EXPECT_EQ(filesCaption(), "Files: 2");

    // From two windows the totals run 3, 3, 3, 4, 4, 3, 2, 1, 0. The refused and failed opens
    // leave the number as it was.
    const std::vector<Step> steps = {
        {"New", [this] { press(Qt::Key_N); }, 3},
        {"Open a file already open",
         [this] {
             prompter.answerFile(path("b.pbp"));
             prompter.answerMessage(Answer::OK);
             press(Qt::Key_O);
         },
         3, "File Already Open!"},
        {"Open a missing file",
         [this] {
             prompter.answerFile(path("gone.pbp"));
             prompter.answerMessage(Answer::OK);
             press(Qt::Key_O);
         },
         3, "File Not Found: " + path("gone.pbp")},
        {"Recent file", [this] { pick("ID_File1"); }, 4},
        {"Recent file already open",
         [this] {
             // The step before opened c.pbp through the same entry, so choosing it again is
             // refused.
             prompter.answerMessage(Answer::OK);
             pick("ID_File1");
         },
         4, "File Already Open!"},
        {"Close", [this] { pick("ID_Close"); }, 3},
        {"Close", [this] { pick("ID_Close"); }, 2},
        {"Close", [this] { pick("ID_Close"); }, 1},
        {"Close the last", [this] { pick("ID_Close"); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Without this, messages of earlier steps would count for this one.
        prompter.clear();
        step.act();
        QStringList messages;
        for (const PromptRecord& r : prompter.records())
            if (r.kind == PromptRecord::Message)
                messages << r.text;
        // The whole list is compared, so an unexpected extra message fails the step too.
        EXPECT_EQ(messages, step.message.isEmpty() ? QStringList() : QStringList{step.message});
        EXPECT_EQ(main->documents().size(), step.windows);
        EXPECT_EQ(filesCaption(), openWindowsCaption());
        EXPECT_EQ(main->openFileCount(), step.windows);
    }
}

} // namespace
