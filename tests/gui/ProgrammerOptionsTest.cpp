// The Programmer Options dialog: the programmer list, the boxes and the output switch it fills from
// each programmer's keys, the presets, Browse, and what OK and Cancel store.
#include "support/AppFixture.h"
#include "support/FakeDocumentHost.h"
#include "support/Processes.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "compile/frmProgrammer.h"
#include "compile/logic/Settings.h"
#include "settings/Store.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using build::frmProgrammer;
using components::Buttons;
using components::Icon;

namespace {

// Works the Programmer Options dialog with mouse and key events and checks what it shows and what
// is stored once it closes. open() queues a script as the answer to the modal prompt and then runs
// the command, so the script acts while the dialog is up and returns its result. Tests store
// settings beforehand, leave the dialog through click() on OK or Cancel, and read the settings
// afterwards. Choosing a programmer loads its stored or default values, a preset fills in the
// boxes, and only OK stores them.
const QString Quote = QStringLiteral("\"");

// PATH for one test, set back when it ends.
class ProgrammerOptionsTest : public AppFixture {
protected:
    void TearDown() override
    {
        // Each open() queues an answer, so one left over means that the dialog or one of its
        // prompts did not come up.
        EXPECT_TRUE(host.scripted.allAnswered()) << "answers left unused";
        AppFixture::TearDown();
    }

    // Opens the dialog as the command does; `script` works it as a user would while it is shown.
    void open(std::function<int(frmProgrammer&)> script)
    {
        // Capturing `script` by reference works because the answer is used inside
        // runProgrammerOptions, before open() returns.
        host.scripted.answerModal([&script](QDialog& dialog) {
            // The dialog has to be on screen, with its events handled, before geometry, visibility
            // and mouse clicks mean anything to the script.
            dialog.show();
            QApplication::processEvents();
            return script(static_cast<frmProgrammer&>(dialog));
        });
        build::runProgrammerOptions(host);
    }

    static void choose(QComboBox& combo, int row)
    {
        QTest::mouseMove(&combo); // the pointer comes to the list before it clicks
        QTest::mouseClick(&combo, Qt::LeftButton);
        // The list must have dropped down before one of its rows can be clicked.
        QApplication::processEvents();
        clickListRow(*combo.view(), row);
        QApplication::processEvents();
    }

    static void retype(QLineEdit& box, const QString& text)
    {
        box.setFocus();
        // Empties the box first, because keyClicks types at the cursor and would otherwise add to
        // the old text.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }

    static int click(QPushButton& button)
    {
        QTest::mouseClick(&button, Qt::LeftButton);
        // The click has already closed the dialog, so its result is final here. The button must
        // sit in a QDialog, as the cast is not checked.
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
        // The order matters as well as the names, because the row number is what gets stored as
        // ProgrammerType: "Other" is row 3 and is stored as "3".
        EXPECT_EQ(items, QStringList({"EPICWin", "melabs Loader", "PicStart Plus (MPLAB)", "Other"}));
        QStringList presets;
        for (int i = 0; i < d.Preset->count(); ++i)
            presets << d.Preset->itemText(i);
        EXPECT_EQ(presets,
                  QStringList({"(choose a preset)", "PICkit 2/3 (pk2cmd)", "PICkit 2/3, target powered (pk2cmd -W)",
                               "MPLAB IPE: PICkit 3/4/5, Snap, ICD (ipecmd)", "Arduino as programmer (pp3)",
                               "K150 serial programmer (picpro)", "Raspberry Pi GPIO (picberry)",
                               "Raspberry Pi GPIO, mid-range parts (p14)", "gpsim simulator (own window)"}));
        // Row 0 is a caption and not a preset, so the real presets are rows 1 to 8.
        EXPECT_EQ(d.Preset->currentIndex(), 0);
        const std::pair<QWidget*, QString> tips[] = {
            {d.Programmer, "Select Desired Programer"},
            {d.Preset, "Fill in the path and options of a known programmer"},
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
        EXPECT_EQ(d.Label3->text(), "Preset:");
        EXPECT_EQ(d.cbShowOutput->text(), "Show programmer output");
        EXPECT_EQ(d.Browse->text(), "...");
        // Every control shows whole, beside the others.
        const QList<QWidget*> controls = d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Counts direct children only, which leaves out the inner widgets of the combo boxes: two
        // combos, two text boxes, three buttons, three labels and the check box. A control added
        // to the dialog changes this number.
        EXPECT_EQ(controls.size(), 11);
        for (QWidget* one : controls) {
            EXPECT_TRUE(one->isVisible()) << one->objectName().toStdString();
            EXPECT_TRUE(d.rect().contains(one->geometry())) << one->objectName().toStdString();
            for (QWidget* other : controls) {
                if (one != other) {
                    EXPECT_FALSE(one->geometry().intersects(other->geometry()))
                        << one->objectName().toStdString() << " over " << other->objectName().toStdString();
                }
            }
        }
        EXPECT_EQ(d.cmdOK->text(), "&OK");
        EXPECT_EQ(d.cmdExit->text(), "&Cancel");
        return click(*d.cmdExit);
    });
    ASSERT_EQ(host.scripted.records().size(), 1u);
    EXPECT_EQ(host.scripted.records()[0].kind, PromptRecord::Modal);
}

TEST_F(ProgrammerOptionsTest, EachProgrammerShowsItsDefaultsAndCancelWritesNothing)
{
    // The dialog opens on row 0, so the list starts with row 2 to make each choice a real change
    // of row.
    const std::pair<int, std::pair<QString, QString>> cases[] = {
        {2, {"C:\\Program Files\\MPLAB\\MPLAB.EXE", ""}},
        {0, {programDir() + "/EPICWIN.EXE", "-dPIC{DeviceName} " + Quote + "{HexFileWinPath}" + Quote}},
        {1, {programDir() + "/Meloader.exe", Quote + "{HexFileWinPath}" + Quote}},
        {3, {programDir() + "/PicProgrammer.exe", ""}},
    };
    open([&](frmProgrammer& d) {
        EXPECT_EQ(d.Programmer->currentIndex(), 0);
        for (const auto& [type, shown] : cases) {
            // Leaves text in the box that the next choice must replace with that programmer's own
            // path.
            retype(*d.ProgrammerPath, "typed but not stored");
            choose(*d.Programmer, type);
            EXPECT_EQ(d.Programmer->currentIndex(), type);
            EXPECT_EQ(d.ProgrammerPath->text(), shown.first) << type;
            EXPECT_EQ(d.CommandOptions->text(), shown.second) << type;
        }
        retype(*d.CommandOptions, "-x");
        return click(*d.cmdExit);
    });
    // Neither switching programmers nor Cancel may store anything, so the settings file is not
    // even created.
    EXPECT_FALSE(QFile::exists(path("settings.ini")));
}

TEST_F(ProgrammerOptionsTest, OkStoresTheChosenProgrammersKeysAndLeavesTheOthers)
{
    // No type is stored, so the dialog opens on row 0, whose keys have no suffix. These two values
    // must still be there after row 3 is stored.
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
    // The suffix does not follow the row number: row 1 uses MeLoader and row 2 uses 1. Neither row
    // was chosen, so none of their keys may appear.
    for (const char* key : {"ProgrammerPathNameMeLoader", "ProgrammerCommandLineOptionsMeLoader", "ProgrammerPathName1",
                            "ProgrammerCommandLineOptions1"})
        EXPECT_EQ(setting(settings::Startup, key), "<absent>") << key;

    // Opens the dialog again to see that the stored type and path are read back.
    open([&](frmProgrammer& d) {
        EXPECT_EQ(d.Programmer->currentIndex(), 3);
        EXPECT_EQ(d.ProgrammerPath->text(), "/usr/bin/pk2cmd");
        return click(*d.cmdExit);
    });
}

TEST_F(ProgrammerOptionsTest, BrowseOffersTheProgrammersFilterAndTakesTheChosenName)
{
    host.scripted.answerFile(programDir() + "/tools/Meloader.exe");
    // An empty name and no name are different answers: the empty one brings up the "No filename
    // entered." message, which needs the OK queued next, while std::nullopt stands for a cancelled
    // file dialog and changes nothing.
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
        // Neither the empty name nor the cancelled dialog has touched the path taken the first
        // time.
        EXPECT_EQ(d.ProgrammerPath->text(), programDir() + "/tools/Meloader.exe");
        choose(*d.Programmer, 3);
        QTest::mouseClick(d.Browse, Qt::LeftButton);
        return click(*d.cmdExit);
    });
    const auto& r = host.scripted.records();
    // The options dialog itself is record 0. After it come the two file dialogs, the message for
    // the empty name, and the two cancelled file dialogs.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[1].kind, PromptRecord::OpenFile);
    EXPECT_EQ(r[1].filter, "melabs Loader (Meloader.exe);;All Files (*)");
    EXPECT_EQ(r[3].kind, PromptRecord::Message);
    EXPECT_EQ(r[3].text, "No filename entered.");
    EXPECT_EQ(r[3].title, "File Error");
    EXPECT_EQ(r[3].buttons, Buttons::OK);
    EXPECT_EQ(r[3].icon, Icon::None);
    EXPECT_EQ(r[4].kind, PromptRecord::OpenFile);
    // "Other" names no particular program, so its filter offers all files and nothing else.
    EXPECT_EQ(r[5].filter, "All Files (*)");
    EXPECT_FALSE(QFile::exists(path("settings.ini")));
}

TEST_F(ProgrammerOptionsTest, TheOutputSwitchFollowsEachProgrammersKeyAndOkStoresOnlyTheShownOnes)
{
    setSetting(settings::Startup, "ProgrammerShowOutput", "1");
    setSetting(settings::Startup, "ProgrammerShowOutputMeLoader", "0");
    setSetting(settings::Startup, "ProgrammerShowOutputOther", "1");
    // Starting from row 0, which is on, each choice here flips the switch, so one that failed to
    // follow would show at once. Row 2 has no key stored, and that counts as off.
    const std::pair<int, bool> cases[] = {{1, false}, {3, true}, {2, false}, {0, true}, {2, false}};
    open([&](frmProgrammer& d) {
        EXPECT_TRUE(d.cbShowOutput->isChecked());
        for (const auto& [type, shown] : cases) {
            choose(*d.Programmer, type);
            EXPECT_EQ(d.cbShowOutput->isChecked(), shown) << type;
        }
        d.cbShowOutput->setFocus();
        // The last row chosen was 2, which was off, so the space key turns it on.
        QTest::keyClick(d.cbShowOutput, Qt::Key_Space);
        EXPECT_TRUE(d.cbShowOutput->isChecked());
        return click(*d.cmdOK);
    });
    EXPECT_EQ(setting(settings::Startup, "ProgrammerType"), "2");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerShowOutput1"), "1");
    // The switch was shown for these three programmers too, but OK writes only the key of the one
    // selected at the end.
    EXPECT_EQ(setting(settings::Startup, "ProgrammerShowOutput"), "1");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerShowOutputMeLoader"), "0");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerShowOutputOther"), "1");

    open([&](frmProgrammer& d) {
        // The dialog opens on the stored row 2 and takes the tick from the key just written.
        EXPECT_TRUE(d.cbShowOutput->isChecked());
        choose(*d.Programmer, 3);
        d.cbShowOutput->setFocus();
        QTest::keyClick(d.cbShowOutput, Qt::Key_Space);
        return click(*d.cmdOK);
    });
    // Clearing the tick stores "0" and does not remove the key.
    EXPECT_EQ(setting(settings::Startup, "ProgrammerShowOutputOther"), "0");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerShowOutput1"), "1");
}

TEST_F(ProgrammerOptionsTest, APresetFillsTheBoxesAndTheSwitchAndNothingIsStoredBeforeOk)
{
    // pk2cmd is installed in a folder on PATH; the other programs are not.
    QDir().mkpath(path("bin"));
    writeFile("bin/pk2cmd", "#!/bin/sh\n");
    // Narrows PATH to the one folder, so programs installed on the test machine cannot be found
    // and change the expected paths.
    const ScopedPath onlyBin(path("bin").toUtf8());
    const QString pk2cmd = path("bin/pk2cmd");
    struct Case {
        int row;
        QString path;
        QString options;
        bool showOutput;
    };
    // Only pk2cmd can be found, so rows 1 and 2 expect its full path while the other presets keep
    // the bare name. Rows 1 and 2 differ only in their last switch, -T or -W.
    const Case cases[] = {
        {8, "gpsim", "-p p{DeviceNameLower} " + Quote + "{HexFileWinPath}" + Quote, false},
        {1, pk2cmd, "-PPIC{DeviceName} -F" + Quote + "{HexFileWinPath}" + Quote + " -M -R -T", true},
        {2, pk2cmd, "-PPIC{DeviceName} -F" + Quote + "{HexFileWinPath}" + Quote + " -M -R -W", true},
        {3, "ipecmd", "-TPPK4 -P{DeviceName} -F" + Quote + "{HexFileWinPath}" + Quote + " -M -Y -OL", true},
        {4, "pp3", "-c /dev/ttyACM0 -s 1700 -t {DeviceNameLower} " + Quote + "{HexFileWinPath}" + Quote, true},
        {5, "picpro", "program -p /dev/ttyUSB0 -i " + Quote + "{HexFileWinPath}" + Quote + " -t {DeviceNameLower}",
         true},
        {6, "picberry", "-f pic18fj -w " + Quote + "{HexFileWinPath}" + Quote + " -l /dev/stdout", true},
        {7, "p14", "program " + Quote + "{HexFileWinPath}" + Quote, true},
    };
    open([&](frmProgrammer& d) {
        choose(*d.Programmer, 3);
        EXPECT_FALSE(d.cbShowOutput->isChecked());
        for (const Case& c : cases) {
            choose(*d.Preset, c.row);
            EXPECT_EQ(d.Preset->currentIndex(), c.row);
            EXPECT_EQ(d.ProgrammerPath->text(), c.path) << c.row;
            EXPECT_EQ(d.CommandOptions->text(), c.options) << c.row;
            EXPECT_EQ(d.cbShowOutput->isChecked(), c.showOutput) << c.row;
            // A preset fills the boxes but leaves the programmer row as it was.
            EXPECT_EQ(d.Programmer->currentIndex(), 3);
        }
        // The caption changes nothing, and the filled boxes stay the user's to edit.
        retype(*d.ProgrammerPath, "/opt/gpsim/bin/gpsim");
        // The path was edited just before, so a caption that reset or refilled the boxes would be
        // noticed.
        choose(*d.Preset, 0);
        EXPECT_EQ(d.ProgrammerPath->text(), "/opt/gpsim/bin/gpsim");
        // These are still the options of row 7, the last preset in the loop.
        EXPECT_EQ(d.CommandOptions->text(), "program " + Quote + "{HexFileWinPath}" + Quote);
        EXPECT_TRUE(d.cbShowOutput->isChecked());
        choose(*d.Preset, 8);
        retype(*d.ProgrammerPath, "/opt/gpsim/bin/gpsim");
        d.CommandOptions->setFocus();
        // Moves the cursor behind the template, so that the typed words are added after it.
        QTest::keyClick(d.CommandOptions, Qt::Key_End);
        QTest::keyClicks(d.CommandOptions, " -D FAST=1");
        // Every preset has been applied by now and still nothing is stored.
        EXPECT_FALSE(QFile::exists(path("settings.ini")));
        return click(*d.cmdOK);
    });
    EXPECT_EQ(setting(settings::Startup, "ProgrammerType"), "3");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerPathNameOther"), "/opt/gpsim/bin/gpsim");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerCommandLineOptionsOther"),
              "-p p{DeviceNameLower} \"{HexFileWinPath}\" -D FAST=1");
    // The switch comes from preset 8, the only one that turns it off.
    EXPECT_EQ(setting(settings::Startup, "ProgrammerShowOutputOther"), "0");
    EXPECT_EQ(setting(settings::Startup, "ProgrammerPathName"), "<absent>");

    // Choosing a programmer puts its stored keys back and the list back on its caption.
    open([&](frmProgrammer& d) {
        choose(*d.Preset, 1);
        // Row 3 is already the current one, so the reload must follow from the user's choice and
        // not from a change of row.
        choose(*d.Programmer, 3);
        EXPECT_EQ(d.Preset->currentIndex(), 0);
        EXPECT_EQ(d.ProgrammerPath->text(), "/opt/gpsim/bin/gpsim");
        EXPECT_FALSE(d.cbShowOutput->isChecked());
        return click(*d.cmdExit);
    });
}

TEST_F(ProgrammerOptionsTest, AStoredTypeThatNamesNoProgrammerSelectsNone)
{
    // The rows run from 0 to 3, so these values are past the end, below the start and not a
    // number.
    for (const char* stored : {"7", "-1", "abc"}) {
        setSetting(settings::Startup, "ProgrammerType", stored);
        open([&](frmProgrammer& d) {
            EXPECT_EQ(d.Programmer->currentIndex(), -1) << stored;
            EXPECT_EQ(d.ProgrammerPath->text(), "");
            EXPECT_EQ(d.CommandOptions->text(), "");
            return click(*d.cmdOK);
        });
        // With no row selected, OK keeps the stored type as it was. Storing the current row would
        // have turned "7" into "-1".
        EXPECT_EQ(setting(settings::Startup, "ProgrammerType"), stored);
    }
}

} // namespace
