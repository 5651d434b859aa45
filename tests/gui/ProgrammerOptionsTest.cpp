// The Programmer Options dialog: the programmer list, the boxes it fills from each programmer's
// keys, Browse, and what OK and Cancel store.
#include "support/AppFixture.h"
#include "support/FakeDocumentHost.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "compile/frmProgrammer.h"
#include "compile/logic/Settings.h"
#include "settings/Store.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using build::frmProgrammer;
using components::Buttons;
using components::Icon;

namespace {

const QString Quote = QStringLiteral("\"");

class ProgrammerOptionsTest : public AppFixture {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(host.scripted.allAnswered()) << "answers left unused";
        AppFixture::TearDown();
    }

    // Opens the dialog as the command does; `script` works it as a user would while it is shown.
    void open(std::function<int(frmProgrammer&)> script)
    {
        host.scripted.answerModal([&script](QDialog& dialog) {
            dialog.show();
            QApplication::processEvents();
            return script(static_cast<frmProgrammer&>(dialog));
        });
        build::runProgrammerOptions(host);
    }

    static void choose(QComboBox& combo, int row)
    {
        QTest::mouseClick(&combo, Qt::LeftButton);
        QApplication::processEvents();
        clickListRow(*combo.view(), row);
        QApplication::processEvents();
    }

    static void retype(QLineEdit& box, const QString& text)
    {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }

    static int click(QPushButton& button)
    {
        QTest::mouseClick(&button, Qt::LeftButton);
        return static_cast<QDialog*>(button.window())->result();
    }

    FakeDocumentHost host;
};

TEST_F(ProgrammerOptionsTest, ShowsItsControlsWithTheirTextsAndTips)
{
    open([](frmProgrammer& d) {
        EXPECT_EQ(d.windowTitle(), "Programmer Options");
        EXPECT_TRUE(d.isVisible());
        QStringList items;
        for (int i = 0; i < d.Programmer->count(); ++i)
            items << d.Programmer->itemText(i);
        EXPECT_EQ(items, QStringList({"EPICWin", "melabs Loader", "PicStart Plus (MPLAB)", "Other"}));
        const std::pair<QWidget*, QString> tips[] = {
            {d.Programmer, "Select Desired Programer"},
            {d.ProgrammerPath, "Programer Pathname"},
            {d.Browse, "Browse"},
            {d.CommandOptions, "Programer Command Line Options"},
            {d.cmdExit, "Exit Programmer Screen"},
            {d.cmdOK, ""},
        };
        for (const auto& [widget, tip] : tips)
            EXPECT_EQ(widget->toolTip(), tip) << widget->objectName().toStdString();
        EXPECT_EQ(d.Label2->text(), "Programmer Pathname:");
        EXPECT_EQ(d.Label1->text(), "Command Line Options:");
        EXPECT_EQ(d.Browse->text(), "...");
        EXPECT_EQ(d.cmdOK->text(), "&OK");
        EXPECT_EQ(d.cmdExit->text(), "&Cancel");
        return click(*d.cmdExit);
    });
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].kind, PromptRecord::Modal);
}

TEST_F(ProgrammerOptionsTest, EachProgrammerShowsItsDefaultsAndCancelWritesNothing)
{
    const std::pair<int, std::pair<QString, QString>> cases[] = {
        {2, {"C:\\Program Files\\MPLAB\\MPLAB.EXE", ""}},
        {0, {programDir() + "/EPICWIN.EXE", "-dPIC{DeviceName} " + Quote + "{HexFileWinPath}" + Quote}},
        {1, {programDir() + "/Meloader.exe", Quote + "{HexFileWinPath}" + Quote}},
        {3, {programDir() + "/PicProgrammer.exe", ""}},
    };
    open([&](frmProgrammer& d) {
        EXPECT_EQ(d.Programmer->currentIndex(), 0);
        for (const auto& [type, shown] : cases) {
            retype(*d.ProgrammerPath, "typed but not stored");
            choose(*d.Programmer, type);
            EXPECT_EQ(d.Programmer->currentIndex(), type);
            EXPECT_EQ(d.ProgrammerPath->text(), shown.first) << type;
            EXPECT_EQ(d.CommandOptions->text(), shown.second) << type;
        }
        retype(*d.CommandOptions, "-x");
        return click(*d.cmdExit);
    });
    EXPECT_FALSE(QFile::exists(path("settings.ini")));
}

TEST_F(ProgrammerOptionsTest, OkStoresTheChosenProgrammersKeysAndLeavesTheOthers)
{
    setSetting(settings::Startup, "ProgrammerPathName", "/opt/epic/EPICWIN.EXE");
    setSetting(settings::Startup, "ProgrammerCommandLineOptions", "-e {HexFileWinPath}");
    open([&](frmProgrammer& d) {
        EXPECT_EQ(d.ProgrammerPath->text(), "/opt/epic/EPICWIN.EXE");
        choose(*d.Programmer, 3);
        retype(*d.ProgrammerPath, "/usr/bin/pk2cmd");
        retype(*d.CommandOptions, "-P{DeviceName} -F\"{HexFileWinPath}\" -M");
        return click(*d.cmdOK);
    });
    EXPECT_EQ(setting(settings::Startup, "ProgrammerType"), "3");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerPathNameOther"), "/usr/bin/pk2cmd");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerCommandLineOptionsOther"),
              "-P{DeviceName} -F\"{HexFileWinPath}\" -M");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerPathName"), "/opt/epic/EPICWIN.EXE");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerCommandLineOptions"), "-e {HexFileWinPath}");
    for (const char* key : {"ProgrammerPathNameMeLoader", "ProgrammerCommandLineOptionsMeLoader", "ProgrammerPathName1",
                            "ProgrammerCommandLineOptions1"})
        EXPECT_EQ(setting(settings::Startup, key), "<absent>") << key;

    open([&](frmProgrammer& d) {
        EXPECT_EQ(d.Programmer->currentIndex(), 3);
        EXPECT_EQ(d.ProgrammerPath->text(), "/usr/bin/pk2cmd");
        return click(*d.cmdExit);
    });
}

TEST_F(ProgrammerOptionsTest, BrowseOffersTheProgrammersFilterAndTakesTheChosenName)
{
    host.scripted.answerFile(programDir() + "/tools/Meloader.exe");
    host.scripted.answerFile(QString());
    host.scripted.answerMessage(components::Answer::OK);
    host.scripted.answerFile(std::nullopt);
    host.scripted.answerFile(std::nullopt);
    open([&](frmProgrammer& d) {
        choose(*d.Programmer, 1);
        QTest::mouseClick(d.Browse, Qt::LeftButton);
        EXPECT_EQ(d.ProgrammerPath->text(), programDir() + "/tools/Meloader.exe");
        QTest::mouseClick(d.Browse, Qt::LeftButton);
        QTest::mouseClick(d.Browse, Qt::LeftButton);
        EXPECT_EQ(d.ProgrammerPath->text(), programDir() + "/tools/Meloader.exe");
        choose(*d.Programmer, 3);
        QTest::mouseClick(d.Browse, Qt::LeftButton);
        return click(*d.cmdExit);
    });
    const auto& r = host.scripted.records();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[1].kind, PromptRecord::OpenFile);
    EXPECT_EQ(r[1].filter, "melabs Loader (Meloader.exe);;All Files (*)");
    EXPECT_EQ(r[3].kind, PromptRecord::Message);
    EXPECT_EQ(r[3].text, "No filename entered.");
    EXPECT_EQ(r[3].title, "File Error");
    EXPECT_EQ(r[3].buttons, Buttons::OK);
    EXPECT_EQ(r[3].icon, Icon::None);
    EXPECT_EQ(r[4].kind, PromptRecord::OpenFile);
    EXPECT_EQ(r[5].filter, "All Files (*)");
    EXPECT_FALSE(QFile::exists(path("settings.ini")));
}

TEST_F(ProgrammerOptionsTest, AStoredTypeThatNamesNoProgrammerSelectsNone)
{
    for (const char* stored : {"7", "-1", "abc"}) {
        setSetting(settings::Startup, "ProgrammerType", stored);
        open([&](frmProgrammer& d) {
            EXPECT_EQ(d.Programmer->currentIndex(), -1) << stored;
            EXPECT_EQ(d.ProgrammerPath->text(), "");
            EXPECT_EQ(d.CommandOptions->text(), "");
            return click(*d.cmdOK);
        });
        EXPECT_EQ(setting(settings::Startup, "ProgrammerType"), stored);
    }
}

} // namespace
