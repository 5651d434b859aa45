/*
 * Drives the About box through the main window's Help command and checks its texts, its scrolling
 * rows, its closing keys and the System Info button. Each test starts the application, then hands
 * openAbout a script that runs while the box is open and has to close it and return its result.
 * The fixture's prompter records every dialog and message, so the number of records shows whether
 * a message came up besides the box. Tests that need a certain setting store it before start().
 */
#include "support/AppFixture.h"

#include "about/MyAbout.h"
#include "app/MDIMain.h"
#include "components/CommandBar.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>

using namespace components;

namespace {

// A missing label fails the test but still comes back as null, and the callers use the result at
// once, so the names have to match the box's object names.
QLabel* label(QDialog& box, const QString& name)
{
    QLabel* found = box.findChild<QLabel*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QPushButton* button(QDialog& box, const QString& name)
{
    QPushButton* found = box.findChild<QPushButton*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QStringList rowTexts(QDialog& box)
{
    QStringList texts;
    for (int i = 0; i < 18; ++i)
        texts << label(box, QStringLiteral("BinScroll%1").arg(i))->text();
    return texts;
}

// A twip is 1/1440 inch: at 96 dpi, 195 twips are 13 pixels and 1770 are 118.
int pixels(int twips, int dpi)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

class AboutBoxTest : public AppFixture {
protected:
    // The user chooses About Tallowby Lite in the Help menu; `script` acts on the shown box.
    void openAbout(const std::function<int(QDialog&)>& script)
    {
        // The script has to be in place before the action is triggered, because the trigger is
        // what opens the box. The box is shown and exposed before the script runs, as key presses
        // and isVisible() need a window that is really up.
        prompter.answerModal([script](QDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            return script(dialog);
        });
        main->commandBar().tool(QStringLiteral("ID_About")).action()->trigger();
        QApplication::processEvents();
    }
    // Closes the box with a key, as the user does, and reports what the box answered.
    static int closeWith(QDialog& box, Qt::Key key)
    {
        QTest::keyClick(&box, key);
        EXPECT_FALSE(box.isVisible());
        return box.result();
    }
};

TEST_F(AboutBoxTest, ShowsTheEditionTheVersionAndTheDesignTexts)
{
    start();
    openAbout([](QDialog& box) {
        EXPECT_EQ(box.windowTitle().trimmed(), QString()); // no title text
        // Equal minimum and maximum sizes mean that the user cannot resize the box.
        EXPECT_EQ(box.minimumSize(), box.maximumSize());
        EXPECT_EQ(box.palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(label(box, "lbEdition")->text(), "Tallowby Lite");
        EXPECT_EQ(label(box, "lbEdition")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        EXPECT_EQ(label(box, "Label2")->text(), "Version: 1.0 Build: 0");
        EXPECT_EQ(label(box, "PBPVersion")->text(), "Click compile to get compiler version.");
        EXPECT_EQ(label(box, "Image1")->pixmap().size(), QSize(250, 38));
        EXPECT_EQ(button(box, "cmdOK")->text(), "&OK");
        EXPECT_TRUE(button(box, "cmdOK")->isDefault());
        EXPECT_EQ(button(box, "cmdSysInfo")->text(), "&System Info...");
        QTimer* timer = box.findChild<QTimer*>("Timer1");
        EXPECT_EQ(timer->interval(), 50);
        EXPECT_TRUE(timer->isActive());
        return closeWith(box, Qt::Key_Return);
    });
    // An ASSERT, as the next line would read past the end of an empty list. One record means that
    // the box opened and no message did.
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].kind, PromptRecord::Modal);
}

TEST_F(AboutBoxTest, RowsAreBuiltFromTheSeedsWithTwoHiddenUnderTheLogo)
{
    start();
    openAbout([](QDialog& box) {
        const QStringList rows = rowTexts(box);
        EXPECT_EQ(rows[0], "1001001001111100000");
        EXPECT_EQ(rows[4], "0010011111000001001");
        EXPECT_EQ(rows[17], "1100100100111111001");
        // The expected geometry follows the screen's own resolution on each axis, so the test does
        // not depend on 96 dpi. There, row 0 starts at pixel 3 and row 1 at pixel 15.
        const int dpiX = box.logicalDpiX();
        const int dpiY = box.logicalDpiY();
        for (int i = 0; i < 18; ++i) {
            QLabel* row = label(box, QStringLiteral("BinScroll%1").arg(i));
            EXPECT_EQ(row->isVisible(), i != 1 && i != 2) << "row " << i;
            EXPECT_EQ(row->geometry(), QRect(0, pixels(45 + 180 * i, dpiY), pixels(1770, dpiX), pixels(195, dpiY)))
                << "row " << i;
            EXPECT_EQ(row->palette().color(QPalette::WindowText), QColor(224, 224, 224));
        }
        return closeWith(box, Qt::Key_Escape);
    });
}

TEST_F(AboutBoxTest, EachTickMovesTheRowsUpAndTheNextOpeningStartsAfresh)
{
    start();
    QStringList first;
    openAbout([&first](QDialog& box) {
        auto& about = dynamic_cast<about::MyAbout&>(box);
        first = rowTexts(box);
        // Calling the tick directly gives an exact number of steps without waiting for the timer.
        about.Timer1_Timer();
        const QStringList moved = rowTexts(box);
        for (int k = 0; k < 17; ++k)
            EXPECT_EQ(moved[k], first[k + 1]) << "row " << k;
        // The top row's text comes round to the bottom, so no text is lost.
        EXPECT_EQ(moved[17], first[0]);
        // With the tick above, these 17 make 18, one full turn of the 18 rows, which has to bring
        // back the first picture.
        for (int tick = 1; tick < 18; ++tick)
            about.Timer1_Timer();
        EXPECT_EQ(rowTexts(box), first);
        // Two ticks past the full turn leave the rows out of their first order, so the second
        // opening can match `first` only if the box starts afresh.
        about.Timer1_Timer();
        about.Timer1_Timer();
        return closeWith(box, Qt::Key_Escape);
    });
    openAbout([&first](QDialog& box) {
        EXPECT_EQ(rowTexts(box), first);
        EXPECT_FALSE(label(box, "BinScroll1")->isVisible());
        return closeWith(box, Qt::Key_Return);
    });
}

TEST_F(AboutBoxTest, EnterAndEscapeCloseIt)
{
    start();
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Return, int(QDialog::Accepted)}, std::pair{Qt::Key_Enter, int(QDialog::Accepted)},
          std::pair{Qt::Key_Escape, int(QDialog::Rejected)}}) {
        // Neither Accepted (1) nor Rejected (0), so a script that never ran cannot pass for a
        // result.
        int closed = -1;
        openAbout([&closed, key = key](QDialog& box) {
            closed = closeWith(box, key);
            return closed;
        });
        EXPECT_EQ(closed, result) << key;
    }
}

TEST_F(AboutBoxTest, ShowsTheCompilerVersionLineUntilItIsClosed)
{
    start();
    // Set directly in the shared workspace, so no compiler has to run.
    main->workspace().PBPVersion = "PICBASIC PRO(TM) Compiler 2.47, (c) 1998, 2006 microEngineering Labs, Inc.";
    openAbout([](QDialog& box) {
        EXPECT_EQ(label(box, "PBPVersion")->text(),
                  "PICBASIC PRO(TM) Compiler 2.47, (c) 1998, 2006 microEngineering Labs, Inc.");
        QTest::mouseClick(button(box, "cmdOK"), Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        return box.result();
    });
    // Closing the box clears the line, which is why the second opening shows the default text
    // again.
    EXPECT_FALSE(main->workspace().PBPVersion.has_value());
    openAbout([](QDialog& box) {
        EXPECT_EQ(label(box, "PBPVersion")->text(), "Click compile to get compiler version.");
        return closeWith(box, Qt::Key_Escape);
    });
}

TEST_F(AboutBoxTest, SystemInfoWithoutAnInstalledProgramSaysSo)
{
    // An empty list, a list of blanks only, and a list whose bare name and full path both lead
    // nowhere.
    for (const char* list : {"", "   ", "no-such-sysinfo-program /no/such/folder/sysinfo"}) {
        setSetting("Startup", "SysInfoPrograms", list);
        start();
        prompter.clear();
        // Queued ahead, because the message appears while the script is still inside the click on
        // the button.
        prompter.answerMessage(Answer::OK);
        openAbout([](QDialog& box) {
            QTest::mouseClick(button(box, "cmdSysInfo"), Qt::LeftButton);
            EXPECT_TRUE(box.isVisible());
            return closeWith(box, Qt::Key_Escape);
        });
        // The box is record 0 and the message record 1, so the ASSERT guards the index below.
        ASSERT_EQ(prompter.records().size(), 2u) << list;
        const PromptRecord& shown = prompter.records()[1];
        EXPECT_EQ(shown.kind, PromptRecord::Message);
        EXPECT_EQ(shown.text, "System Information Is Unavailable At This Time");
        EXPECT_EQ(shown.title, "Tallowby Lite");
        EXPECT_EQ(shown.buttons, Buttons::OK);
        EXPECT_EQ(shown.icon, Icon::None);
        // Ends this round's main window, so that the next round starts one with its own list.
        main.reset();
    }
}

TEST_F(AboutBoxTest, SystemInfoStartsTheFirstInstalledProgramOfTheList)
{
    // Copied into a string, because the setenv below may make the pointer from getenv invalid.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (programDir().toStdString() + ":" + oldPath).c_str(), 1);
    const struct {
        QString list;
        QString record;
    } cases[] = {
        {"no-such-sysinfo-program recording-sysinfo", "by-name.txt"},
        {"no-such-sysinfo-program " + path("recording-sysinfo"), "by-path.txt"},
    };
    // Both lists begin with a program that does not exist, so the test also shows that the search
    // goes on to the next entry. The first case needs the PATH set above, the second names the
    // file by its full path.
    for (const auto& c : cases) {
        writeFile("recording-sysinfo", "#!/bin/sh\necho started > \"" + path(c.record).toUtf8() + "\"\n");
        // The shell has to read the script as well as be allowed to execute it.
        QFile(path("recording-sysinfo")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        setSetting("Startup", "SysInfoPrograms", c.list.toStdString());
        start();
        openAbout([](QDialog& box) {
            QTest::mouseClick(button(box, "cmdSysInfo"), Qt::LeftButton);
            return closeWith(box, Qt::Key_Escape);
        });
        // The program runs on its own after the click, so its file is awaited. The size is tested
        // rather than the file's presence, since the shell creates the file empty before echo
        // writes to it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile(path(c.record)).size() > 0; }, 10000)) << c.list.toStdString();
        EXPECT_EQ(readFile(c.record), "started\n");
        EXPECT_EQ(prompter.records().size(), 1u) << "no message";
        prompter.clear();
        main.reset();
    }
    // The checks in the loop are EXPECTs, which do not leave the test when they fail, so this line
    // is still reached and later tests get the old PATH back.
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
