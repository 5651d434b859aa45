#include "support/AppFixture.h"
#include "support/Commands.h"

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
    // The drop-down's choice as its close-up hands it on.
    void chooseDevice(int index)
    {
        main->commandBar().setComboIndex("ID_Device", index);
        emit main->commandBar().comboCloseUp("ID_Device");
        QApplication::processEvents();
    }
    editor::frmEditor* open(const QString& name)
    {
        editor::frmEditor* window = main->openDocument(path(name));
        main->setOpenFileCount(static_cast<std::int16_t>(main->openFileCount() + 1));
        main->addWindowListEntry(window->windowTitle());
        QApplication::processEvents();
        return window;
    }
    // The user picks the document from the Window menu.
    void pickFromWindowMenu(const QString& name)
    {
        menuEntry(*main, "ID_Window", path(name))->trigger();
        QApplication::processEvents();
    }
    // The settings file cannot be created: its folder is a plain file.
    QString unwritableSettings()
    {
        writeFile("plainfile", "not a folder");
        const QString file = path("plainfile/settings.ini");
        setenv("RAVELIN_SETTINGS", file.toLocal8Bit().constData(), 1);
        return file;
    }
};

TEST_F(ShutDownTest, StoresTheDeviceAndFileOfTheDocumentTheUserWasOn)
{
    start();
    open("b.pbp");
    chooseDevice(1);
    open("c.pbp");
    chooseDevice(2);
    pickFromWindowMenu("b.pbp");
    ASSERT_EQ(main->activeDocument()->windowTitle(), path("b.pbp"));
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
    ASSERT_EQ(prompter.records().size(), 5u);
    ASSERT_TRUE(closeMain());
    EXPECT_EQ(prompter.records().size(), 5u);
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
    ASSERT_EQ(prompter.records().size(), 1u);
    const PromptRecord& r = prompter.records()[0];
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
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_TRUE(prompter.records()[0].text.startsWith("The settings could not be written to " + file + ": "));
    EXPECT_EQ(main->documents().size(), 1);
}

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
