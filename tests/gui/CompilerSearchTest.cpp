/*
 * Runs the compiler search over real folders on disk, from the Compiler Options dialog that opens
 * it to the values it hands back. SetUp builds two small drives under the program folder;
 * openSearch puts them in place of the machine's drives, shows the options dialog and clicks
 * through to the search, which the test's function then works and closes. The walk runs from the
 * event loop, so a test waits for searchEnded before it reads the finds. A chosen find goes into
 * the open options dialog and not straight into the settings.
 */
#include "support/AppFixture.h"
#include "support/FakeDocumentHost.h"
#include "support/FileFixtures.h"
#include "support/UserInput.h"

#include "app/MDIMain.h"
#include "compile/frmCompile.h"
#include "compile/frmFindCompiler.h"
#include "settings/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

// A drive of its own on a real folder tree: two compilers, a backup copy that is no compiler, a
// link looping back to the top, and a folder its user may not read that holds a third compiler.
class CompilerSearchTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        drive = path("drive");
        empty = path("empty");
        for (const QString& folder : {drive + "/PBP", drive + "/Old", drive + "/locked", empty})
            ASSERT_TRUE(QDir().mkpath(folder));
        // writeFile takes names relative to the program folder, hence the conversion. pbc.exe in
        // small letters must be found, while PBPW.EXE.BAK must not, since it merely begins like a
        // compiler's name.
        for (const QString& file :
             {drive + "/PBP/PBPW.EXE", drive + "/Old/pbc.exe", drive + "/PBPW.EXE.BAK", drive + "/locked/PBC.EXE"})
            writeFile(QDir(programDir()).relativeFilePath(file), "MZ");
        // The link points at the drive's own top folder; a walk that followed it would meet the
        // same compilers again and again.
        ASSERT_EQ(::symlink(".", QFile::encodeName(drive + "/loop").constData()), 0);
        ASSERT_TRUE(QFile::setPermissions(drive + "/locked", {}));
        setSetting(settings::Startup, "CompilerCommandLineOptions", "-ampasm -oq");
    }
    void TearDown() override
    {
        // The rights come back first, because the contents of a folder without them cannot be
        // listed or deleted by an ordinary user.
        QFile::setPermissions(drive + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AppFixture::TearDown();
    }

    // The Compiler Options dialog with this test's two drives; the search shows through `search`.
    void openSearch(const std::function<int(build::frmFindCompiler&)>& search)
    {
        // Keeps the system's own way of listing folders and replaces just the list of drives, so
        // the walk reads the real disk.
        build::CompilerSearchSource source = build::systemSearchSource();
        source.drives = [this] { return std::vector<std::string>{drive.toStdString(), empty.toStdString()}; };
        options = std::make_unique<build::frmCompile>(host, source);
        options->show();
        // Queued before the click, since the click opens the search modally and does not return
        // until this function is done with it.
        host.scripted.answerModal([search](QDialog& dialog) {
            auto& find = dynamic_cast<build::frmFindCompiler&>(dialog);
            find.show();
            return search(find);
        });
        QTest::mouseClick(options->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        EXPECT_TRUE(host.scripted.allAnswered());
    }

    template <class W> static W& in(QDialog& dialog, const char* name)
    {
        W* w = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return *w;
    }
    static void startSearch(build::frmFindCompiler& find)
    {
        // The spy is in place before the click, so an early end cannot be missed. The start button
        // is disabled while the walk runs and must be enabled again after it.
        QSignalSpy ended(&find, &build::frmFindCompiler::searchEnded);
        QTest::mouseClick(&in<QPushButton>(find, "Command1"), Qt::LeftButton);
        EXPECT_TRUE(find.searching());
        EXPECT_FALSE(in<QPushButton>(find, "Command1").isEnabled());
        EXPECT_TRUE(ended.wait(30000));
        EXPECT_FALSE(find.searching());
        EXPECT_TRUE(in<QPushButton>(find, "Command1").isEnabled());
    }
    static QStringList found(build::frmFindCompiler& find)
    {
        QStringList items;
        QListWidget& list = in<QListWidget>(find, "List1");
        for (int i = 0; i < list.count(); ++i)
            items << list.item(i)->text();
        return items;
    }

    QString drive, empty;
    FakeDocumentHost host;
    std::unique_ptr<build::frmCompile> options;
};

TEST_F(CompilerSearchTest, FindsTheCompilersInTheirRealCaseAndHandsOneToTheOptions)
{
    // Root normally reads past file modes, so the locked folder would give up its compiler and the
    // count would be 3 instead of 2. Where that cannot be prevented, the test is skipped.
    ModesEnforced modes;
    if (::geteuid() == 0 && !modes.active())
        GTEST_SKIP() << "running as root without the right to set aside its file-mode capabilities";
    openSearch([this](build::frmFindCompiler& find) {
        EXPECT_EQ(find.windowTitle(), "Compiler Search");
        EXPECT_FALSE(in<QPushButton>(find, "CPBC").isEnabled());
        EXPECT_FALSE(in<QPushButton>(find, "CPBP").isEnabled());
        QComboBox& drives = in<QComboBox>(find, "Drive1");
        EXPECT_EQ(drives.itemText(0), drive);
        EXPECT_EQ(drives.itemText(1), empty);

        chooseWithTheMouse(drives, 1);
        startSearch(find);
        EXPECT_EQ(in<QLabel>(find, "lbSearch").text(), "No Compilers Found on drive " + empty);

        chooseWithTheMouse(drives, 0);
        startSearch(find);
        QStringList expected{drive + "/PBP/PBPW.EXE", drive + "/Old/pbc.exe"};
        QStringList first = found(find);
        std::sort(first.begin(), first.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(first, expected);
        // Two and no more: the link has added no repeats and the locked folder no third compiler.
        EXPECT_EQ(in<QLabel>(find, "lbSearch").text(), "2 files found on drive " + drive);

        // A second search adds its finds to the first.
        startSearch(find);
        EXPECT_EQ(found(find).size(), 4);
        EXPECT_EQ(in<QLabel>(find, "lbSearch").text(), "4 files found on drive " + drive);

        QListWidget& list = in<QListWidget>(find, "List1");
        // After two searches the path is in the list twice; indexOf gives the first of the two
        // rows.
        const int row = static_cast<int>(found(find).indexOf(drive + "/Old/pbc.exe"));
        clickListRow(list, row);
        EXPECT_TRUE(in<QPushButton>(find, "CPBC").isEnabled());
        EXPECT_TRUE(in<QPushButton>(find, "CPBP").isEnabled());
        // Nothing checks that the file fits the type.
        QTest::mouseClick(&in<QPushButton>(find, "CPBP"), Qt::LeftButton);
        EXPECT_FALSE(find.isVisible());
        return find.result();
    });
    // The button sets the type, so pbc.exe ends up under PicBasic Pro. The command line is the one
    // SetUp stored for that type.
    EXPECT_EQ(in<QComboBox>(*options, "Compiler").currentText(), "PicBasic Pro Compiler");
    EXPECT_EQ(in<QLineEdit>(*options, "CompilerPath").text(), drive + "/Old/pbc.exe");
    EXPECT_EQ(in<QLineEdit>(*options, "CommandOptions").text(), "-ampasm -oq");
    // Nothing is stored until the options are confirmed; Cancel there drops the find.
    const QByteArray before = readFile(QStringLiteral("settings.ini"));
    QTest::mouseClick(&in<QPushButton>(*options, "cmdExit"), Qt::LeftButton);
    EXPECT_EQ(readFile(QStringLiteral("settings.ini")), before);
}

TEST_F(CompilerSearchTest, ClosingDuringASearchEndsTheWalkFirst)
{
    openSearch([](build::frmFindCompiler& find) {
        QTest::mouseClick(&in<QPushButton>(find, "Command1"), Qt::LeftButton);
        EXPECT_TRUE(find.searching());
        // A second start while the walk runs is refused.
        QTest::mouseClick(&in<QPushButton>(find, "Command1"), Qt::LeftButton);
        QTest::keyClick(&find, Qt::Key_Escape);
        EXPECT_FALSE(find.searching());
        EXPECT_FALSE(find.isVisible());
        // Gives a step of the walk that might still be queued the chance to run; the list and the
        // label must stay empty even so.
        QTest::qWait(0);
        EXPECT_TRUE(found(find).isEmpty());
        EXPECT_EQ(in<QLabel>(find, "lbSearch").text(), "");
        return find.result();
    });
}

// Tab, as the user presses it, until `target` has the focus; false when it never gets it.
bool tabTo(QDialog& dialog, QWidget& target)
{
    // Twelve presses are the limit, so a target outside the tab order ends in false instead of an
    // endless loop. With no focus yet, Tab goes to the dialog itself.
    for (int i = 0; i < 12 && dialog.focusWidget() != &target; ++i)
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Tab);
    return dialog.focusWidget() == &target;
}

TEST_F(CompilerSearchTest, AFindChosenWithTheKeysIsConfiguredWithTheKeys)
{
    QString chosen;
    openSearch([&chosen](build::frmFindCompiler& find) {
        QApplication::setActiveWindow(&find);
        QPushButton& start = in<QPushButton>(find, "Command1");
        EXPECT_TRUE(tabTo(find, start));
        QSignalSpy ended(&find, &build::frmFindCompiler::searchEnded);
        QTest::keyClick(&start, Qt::Key_Space);
        EXPECT_TRUE(ended.wait(30000));
        QListWidget& list = in<QListWidget>(find, "List1");
        // At least two and not exactly two, as this test does not guard against running as root,
        // who can also read the locked folder.
        EXPECT_GE(list.count(), 2);

        EXPECT_TRUE(tabTo(find, list));
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_NE(list.currentItem(), nullptr);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so a null item is checked for again.
        if (list.currentItem())
            chosen = list.currentItem()->text();
        QPushButton& pbc = in<QPushButton>(find, "CPBC");
        EXPECT_TRUE(pbc.isEnabled());
        EXPECT_TRUE(in<QPushButton>(find, "CPBP").isEnabled());
        EXPECT_TRUE(tabTo(find, pbc));
        QTest::keyClick(&pbc, Qt::Key_Space);
        EXPECT_FALSE(find.isVisible());
        return find.result();
    });
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(in<QComboBox>(*options, "Compiler").currentText(), "PicBasic Compiler");
    EXPECT_EQ(in<QLineEdit>(*options, "CompilerPath").text(), chosen);
}

} // namespace
