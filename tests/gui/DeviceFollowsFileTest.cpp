// The device last chosen for a file comes back when the file opens again, in this run or the next;
// a file never seen keeps the device it opens with. The source file is never changed for it.
#include "support/AppFixture.h"
#include "support/Commands.h"
#include "support/UserInput.h"

#include "app/DeviceMemoryFile.h"
#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>

namespace {

class DeviceFollowsFileTest : public AppFixture {
protected:
    QComboBox& combo() { return *main->commandBar().comboBox(QStringLiteral("ID_Device")); }
    void clickDevice(int row)
    {
        QTest::mouseMove(&combo());
        QTest::mouseClick(&combo(), Qt::LeftButton);
        ASSERT_TRUE(combo().view()->isVisible());
        clickListRow(*combo().view(), row);
        ASSERT_FALSE(combo().view()->isVisible());
    }
    // PORTB colours as a keyword only for a device that has port B (rows 1 and 2).
    int portB() { return main->activeDocument()->View().shownStyleAt(5, 0); }
    void restart(const QStringList& documents)
    {
        ASSERT_TRUE(closeMain());
        main.reset();
        startWith(documents);
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
};

TEST_F(DeviceFollowsFileTest, TheDeviceChosenForAFileComesBackAfterARestart)
{
    writeFile(QStringLiteral("blink.pbp"), "HIGH PORTB.0\r\n");
    writeFile(QStringLiteral("other.pbp"), "HIGH PORTB.0\r\n");
    const QString blink = path(QStringLiteral("blink.pbp")), other = path(QStringLiteral("other.pbp"));
    startWith({blink});
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    ASSERT_EQ(combo().currentText(), "PIC12F675");
    clickDevice(2);
    ASSERT_EQ(combo().currentText(), "PIC18F452");
    openFromFileMenu(*main, prompter, other);
    clickDevice(1);
    ASSERT_EQ(combo().currentText(), "PIC16F84");

    // At the next start, DefaultDevice is the device chosen last (PIC16F84); blink.pbp, the first
    // document, takes its own; other.pbp opened later takes its own too.
    restart({blink});
    EXPECT_EQ(combo().currentText(), "PIC18F452");
    EXPECT_EQ(main->activeDocument()->DeviceIndex(), 2);
    EXPECT_EQ(portB(), components::KeywordGroup0);
    openFromFileMenu(*main, prompter, other);
    EXPECT_EQ(combo().currentText(), "PIC16F84");
    EXPECT_EQ(main->activeDocument()->DeviceIndex(), 1);

    // A file never seen keeps the device the list shows, as before.
    writeFile(QStringLiteral("new.pbp"), "HIGH PORTB.0\r\n");
    openFromFileMenu(*main, prompter, path(QStringLiteral("new.pbp")));
    EXPECT_EQ(combo().currentText(), "PIC16F84");

    EXPECT_EQ(readFile(QStringLiteral("blink.pbp")), "HIGH PORTB.0\r\n");
    EXPECT_EQ(readFile(QStringLiteral("other.pbp")), "HIGH PORTB.0\r\n");
    QFile memory(app::deviceMemoryFile());
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    EXPECT_EQ(memory.readAll(), "PIC18F452\t" + blink.toUtf8() + "\nPIC16F84\t" + other.toUtf8() + "\n");
    EXPECT_TRUE(app::deviceMemoryFile().startsWith(path(QStringLiteral("data/"))));
}

// A file never seen at the start takes DefaultDevice; the memory's entry names the file in its
// normal spelling, however the command line wrote it.
TEST_F(DeviceFollowsFileTest, TheMemoryIsKeyedByTheNormalPath)
{
    writeFile(QStringLiteral("blink.pbp"), "HIGH PORTB.0\r\n");
    setSetting("Startup", "DefaultDevice", "1");
    start(path(QStringLiteral("./blink.pbp")));
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_EQ(combo().currentText(), "PIC16F84");
    clickDevice(0);
    restart({programDir() + QStringLiteral("//blink.pbp")});
    EXPECT_EQ(combo().currentText(), "PIC12F675");
    EXPECT_EQ(portB(), components::Symbol);
}

} // namespace
