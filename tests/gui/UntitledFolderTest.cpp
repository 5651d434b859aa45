// Where untitled documents go: the user's documents folder unless SourceCodePath names another, and
// never a name that something other than a file already holds.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using editor::frmEditor;

namespace {

class UntitledFolderTest : public AppFixture {
protected:
    void press(Qt::Key key)
    {
        // The active document is looked up at every press, because Ctrl+N puts a new one in front.
        QTest::keyClick(main->activeDocument()->View().editor(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QString activeTitle() const { return main->activeDocument()->windowTitle(); }
};

TEST_F(UntitledFolderTest, TheProgramFolderIsNotTheDefaultEvenWhenWritable)
{
    // The documents folder lies inside the test folder under a name of its own, so a file that
    // wrongly landed in the program folder would be seen.
    setDocumentsFolder(path("My Documents"));
    start();
    EXPECT_EQ(activeTitle(), path("My Documents/Untitled.pbp"));
    press(Qt::Key_N);
    // The first untitled document has not been saved, yet its name counts as taken and the next
    // one gets number 1.
    ASSERT_EQ(activeTitle(), path("My Documents/Untitled1.pbp"));
    QTest::keyClicks(main->activeDocument()->View().editor(), "END");
    press(Qt::Key_S);
    EXPECT_EQ(readFile("My Documents/Untitled1.pbp"), "END");
    EXPECT_FALSE(QFileInfo::exists(path("Untitled1.pbp")));
    // Ctrl+S wrote the file straight to the name in the title, without asking for one.
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(UntitledFolderTest, ASetSourceCodePathWinsAndAnEmptyOneMeansTheDefault)
{
    struct Case {
        QByteArray line;
        QString folder;
    };
    const QList<Case> cases = {
        {"SourceCodePath=", "My Documents"},
        {"SourceCodePath=" + QFile::encodeName(path("src")), "src"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        setDocumentsFolder(path("My Documents"));
        QDir().mkpath(path("src"));
        // The settings are written before start(), so that the new main window finds them.
        writeFile("settings.ini", "[Startup]\n" + c.line + "\n");
        start();
        EXPECT_EQ(activeTitle(), path(c.folder + "/Untitled.pbp"));
        press(Qt::Key_N);
        EXPECT_EQ(activeTitle(), path(c.folder + "/Untitled1.pbp"));
        // The window must be closed and destroyed here, or the next case would not start afresh
        // with its own settings file.
        ASSERT_TRUE(closeMain());
        main.reset();
    }
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(UntitledFolderTest, AFolderUnderAnUntitledNameIsPassedOver)
{
    // With folders at 1 and 3, the document after "Untitled" has to take 2 and the one after that
    // 4: a folder blocks its number just as an open document does.
    QDir().mkpath(path("Untitled1.pbp"));
    QDir().mkpath(path("Untitled3.pbp"));
    start();
    press(Qt::Key_N);
    EXPECT_EQ(activeTitle(), path("Untitled2.pbp"));
    press(Qt::Key_N);
    EXPECT_EQ(activeTitle(), path("Untitled4.pbp"));
    EXPECT_TRUE(prompter.records().empty());
    // Passing over the name must not remove or replace the folder.
    EXPECT_TRUE(QFileInfo(path("Untitled1.pbp")).isDir());
}

} // namespace
