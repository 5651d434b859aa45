/*
 * Closes the main window or a single document, then checks what the settings file holds and which
 * messages the user saw. The tests open documents through the program's own menus and toolbar,
 * close, and read the result back with setting(). Answers to message boxes are queued in prompter
 * before the step that brings them up, and messages() returns what was shown. Where a test needs
 * special settings or a missing device list, it arranges that before start().
 */
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "app/logic/ShellSettings.h"
#include "compile/logic/Settings.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include <cstdlib>

using namespace components;

namespace {

class ShutDownTest : public AppFixture {
protected:
    // A click on the device's row in the toolbar's drop-down.
    void chooseDevice(int index)
    {
        chooseWithTheMouse(*main->commandBar().comboBox("ID_Device"), index);
        QApplication::processEvents();
    }
    // File > Open on a file of that name.
    editor::frmEditor* open(const QString& name)
    {
        writeFile(name, "");
        openFromFileMenu(*main, prompter, path(name));
        QApplication::processEvents();
        return main->activeDocument();
    }
    // The messages shown so far, without the file dialogs.
    std::vector<PromptRecord> messages() const
    {
        std::vector<PromptRecord> shown;
        for (const PromptRecord& r : prompter.records())
            if (r.kind == PromptRecord::Message)
                shown.push_back(r);
        return shown;
    }
    // The user picks the document from the Window menu.
    void pickFromWindowMenu(const QString& name)
    {
        // Its entry reads "*" after the path while the document has unsaved changes.
        QAction* entry = menuEntry(*main, "ID_Window", path(name));
        if (!entry)
            entry = menuEntry(*main, "ID_Window", path(name) + "*");
        // A failed ASSERT leaves only this helper and the calling test runs on, so a test that
        // depends on the pick should check the active document itself.
        ASSERT_NE(entry, nullptr) << name.toStdString();
        entry->trigger();
        QApplication::processEvents();
    }
    // The settings file cannot be created: its folder is a plain file.
    QString unwritableSettings()
    {
        // No file can be created below a plain file whatever the user's rights are, so the write
        // fails even for root, which a read-only folder would not ensure.
        writeFile("plainfile", "not a folder");
        const QString file = path("plainfile/settings.ini");
        setenv("RAVELIN_SETTINGS", file.toLocal8Bit().constData(), 1);
        return file;
    }
};

// The two documents get different devices, and the one opened first is picked last. Storing the
// last opened document would give device 2 and c.pbp instead of device 1 and b.pbp.
TEST_F(ShutDownTest, StoresTheDeviceAndFileOfTheDocumentTheUserWasOn)
{
    start();
    open("b.pbp");
    chooseDevice(1);
    open("c.pbp");
    chooseDevice(2);
    pickFromWindowMenu("b.pbp");
    ASSERT_EQ(main->activeDocument()->caption(), path("b.pbp"));
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(setting(settings::Startup, settings::DefaultDevice), "1");
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), path("b.pbp").toStdString());
}

TEST_F(ShutDownTest, MissingDeviceListAsksNothingMoreAtExitAndKeepsTheStoredDevice)
{
    writeFile("settings.ini", "[Startup]\nDefaultDevice=2\n");
    QFile::remove(path("device.ide"));
    for (int i = 0; i < 5; ++i) // the list, the device data, and each of three activations
        prompter.answerMessage(Answer::OK);
    start();
    open("b.pbp");
    open("c.pbp");
    // Two messages for the missing files and three for the activations make five. The same count
    // after closing shows that the exit itself added none.
    ASSERT_EQ(messages().size(), 5u);
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(messages().size(), 5u);
    EXPECT_EQ(setting(settings::Startup, settings::DefaultDevice), "2");
    EXPECT_EQ(setting(settings::Startup, settings::Width), "9000"); // the rest of the store ran
}

TEST_F(ShutDownTest, UnwritableStoreIsReportedOnceAndTheExitCompletes)
{
    const QString file = unwritableSettings();
    start();
    open("b.pbp");
    prompter.answerMessage(Answer::OK);
    ASSERT_TRUE(closeMain());
    EXPECT_FALSE(main->isVisible());
    ASSERT_EQ(messages().size(), 1u);
    const PromptRecord r = messages()[0];
    const QString lead = "The settings could not be written to " + file + ": ";
    EXPECT_TRUE(r.text.startsWith(lead)) << r.text.toStdString();
    EXPECT_GT(r.text.size(), lead.size()); // and why
    EXPECT_EQ(r.title, "Tallowby Lite");
    EXPECT_EQ(r.buttons, Buttons::OK);
    EXPECT_EQ(r.icon, Icon::Exclamation);
}

TEST_F(ShutDownTest, ClosingOneDocumentReportsAnUnwritableStoreOnce)
{
    const QString file = unwritableSettings();
    start();
    open("b.pbp");
    prompter.answerMessage(Answer::OK);
    ASSERT_TRUE(main->activeDocument()->close());
    QApplication::processEvents();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith("The settings could not be written to " + file + ": "));
    EXPECT_EQ(main->documents().size(), 1);
}

// The untouched starting document closes first and leaves its path as LastFile. Then b.pbp, which
// has unsaved changes, asks and is cancelled, so the main window stays. Width is written only when
// the exit goes through, hence "<absent>".
TEST_F(ShutDownTest, CancelledExitStoresWhatTheClosedDocumentsLeft)
{
    start();
    editor::frmEditor* b = open("b.pbp");
    b->View().setText("changed");
    pickFromWindowMenu("b.pbp");
    prompter.answerMessage(Answer::Cancel); // the user's document closes last and refuses
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(main->documents().size(), 1);
    EXPECT_EQ(main->activeDocument(), b);
    EXPECT_EQ(setting(settings::Startup, settings::LastFile), (programDir() + "/Untitled.pbp").toStdString());
    EXPECT_EQ(setting(settings::Startup, settings::Width), "<absent>");
}

} // namespace
