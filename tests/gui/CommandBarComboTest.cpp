/*
 * Checks which signals the command bar raises for the device list when it is opened, stepped
 * through by keys or wheel, or set from code. The fixture builds a bar with three devices and
 * turns each signal into a line of text holding the row current at that moment. A table of
 * gestures then drives the combo box, and one parameterised test compares the collected lines with
 * those expected. A choice in the open list ends in one close-up, while steps on the closed box
 * report a change for each new row.
 */
#include "app/logic/CommandTable.h"
#include "components/CommandBar.h"
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using components::CommandBar;

namespace {

// What the device tool reports, each report with the row shown when it came.
class CommandBarComboTest : public ::testing::Test {
public:
    // The list is filled and row 0 selected before the signals are connected, so the reports begin
    // with the gesture.
    CommandBarComboTest() : bar(std::make_unique<CommandBar>(window, app::commandSet()))
    {
        for (const char* name : {"PIC12F675", "PIC16F84", "PIC18F452"})
            bar->comboAddItem("ID_Device", name);
        bar->setComboIndex("ID_Device", 0);
        // The row is read when the signal arrives, not at the end. "close-up ID_Device at 2" thus
        // proves that the choice was applied before the report went out.
        QObject::connect(bar.get(), &CommandBar::comboCloseUp, [this](const QString& id) {
            reports.append(QStringLiteral("close-up %1 at %2").arg(id).arg(combo().currentIndex()));
        });
        QObject::connect(bar.get(), &CommandBar::comboChange, [this](const QString& id) {
            reports.append(QStringLiteral("change %1 at %2").arg(id).arg(combo().currentIndex()));
        });
        QObject::connect(bar.get(), &CommandBar::comboEnter, [this](const QString& id) {
            reports.append(QStringLiteral("enter %1 at %2").arg(id).arg(combo().currentIndex()));
        });
        window.resize(1000, 300); // room for the whole toolbar, the device list included
        window.show();
        QApplication::setActiveWindow(&window);
        // A fatal ASSERT cannot be used in a constructor, so this is an EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The keys and the wheel case start with the focus on the box. The case without the focus
        // takes it away again itself.
        combo().setFocus();
    }

    QComboBox& combo() { return *bar->comboBox("ID_Device"); }
    QAbstractItemView& list() { return *combo().view(); }
    // F4 opens the list of a QComboBox. A failed ASSERT here leaves just this helper, and the
    // gesture goes on.
    void openList()
    {
        QTest::keyClick(&combo(), Qt::Key_F4);
        ASSERT_TRUE(list().isVisible());
    }

    // The window must be declared before the bar: members are destroyed in reverse order, so the
    // bar goes while its window still exists. The other way round the window would delete the bar
    // first, and the pointer would delete it again.
    QMainWindow window;
    std::unique_ptr<CommandBar> bar;
    QStringList reports;
};

// The function gets the running fixture and works through its public members, which is why those
// are not protected.
struct Gesture {
    const char* name;
    std::function<void(CommandBarComboTest&)> act;
    QStringList reports;
};

// GoogleTest finds this by its argument type and prints the name in messages, instead of the raw
// bytes of the struct.
void PrintTo(const Gesture& gesture, std::ostream* out)
{
    *out << gesture.name;
}

class CommandBarGestureTest : public CommandBarComboTest, public ::testing::WithParamInterface<Gesture> {};

// The whole list is compared, so a doubled, extra or misordered report fails as surely as a
// missing one.
TEST_P(CommandBarGestureTest, ReportsOnceWithTheChoiceApplied)
{
    GetParam().act(*this);
    QApplication::processEvents(); // nothing more may come later
    EXPECT_FALSE(list().isVisible());
    EXPECT_EQ(reports, GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, CommandBarGestureTest,
    ::testing::Values(
        Gesture{"ClickOnARow",
                [](CommandBarComboTest& t) {
                    t.openList();
                    clickListRow(t.list(), 2);
                },
                {"close-up ID_Device at 2"}},
        Gesture{"ClickOnTheShownRow",
                [](CommandBarComboTest& t) {
                    // Row 0 is already current, so nothing changes, yet closing the list is still
                    // reported.
                    t.openList();
                    clickListRow(t.list(), 0);
                },
                {"close-up ID_Device at 0"}},
        Gesture{"DownThenEnterInTheList",
                [](CommandBarComboTest& t) {
                    t.openList();
                    QTest::keyClick(&t.list(), Qt::Key_Down);
                    QTest::keyClick(&t.list(), Qt::Key_Return);
                },
                {"close-up ID_Device at 1"}},
        Gesture{"DownThenEscapeInTheList",
                [](CommandBarComboTest& t) {
                    t.openList();
                    // Down moves the highlight to row 1, but Escape drops it and the report still
                    // says row 0.
                    QTest::keyClick(&t.list(), Qt::Key_Down);
                    QTest::keyClick(&t.list(), Qt::Key_Escape);
                },
                {"close-up ID_Device at 0"}},
        Gesture{"F4AgainInTheList",
                [](CommandBarComboTest& t) {
                    t.openList();
                    QTest::keyClick(&t.list(), Qt::Key_F4);
                },
                {"close-up ID_Device at 0"}},
        Gesture{"DownAndDownOnTheClosedBox",
                [](CommandBarComboTest& t) {
                    // From row 0 the first two keys reach rows 1 and 2. The third has nowhere to
                    // go and must not report.
                    QTest::keyClick(&t.combo(), Qt::Key_Down);
                    QTest::keyClick(&t.combo(), Qt::Key_Down);
                    QTest::keyClick(&t.combo(), Qt::Key_Down); // already the last row
                },
                {"change ID_Device at 1", "change ID_Device at 2"}},
        Gesture{"DownThenEnterOnTheClosedBox",
                [](CommandBarComboTest& t) {
                    QTest::keyClick(&t.combo(), Qt::Key_Down);
                    QTest::keyClick(&t.combo(), Qt::Key_Return);
                },
                {"change ID_Device at 1", "enter ID_Device at 1"}},
        Gesture{"WheelOverTheBox", [](CommandBarComboTest& t) { turnWheel(t.combo(), 1); }, {"change ID_Device at 1"}},
        Gesture{"WheelOverTheBoxWithoutTheFocus",
                [](CommandBarComboTest& t) {
                    // Without the focus the wheel must leave the row alone, so that scrolling past
                    // the box cannot change the device.
                    t.combo().clearFocus();
                    turnWheel(t.combo(), 1);
                    turnWheel(t.combo(), -1);
                },
                {}},
        Gesture{"SelectingInCode", [](CommandBarComboTest& t) { t.bar->setComboIndex("ID_Device", 2); }, {}}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

} // namespace
