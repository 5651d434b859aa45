// The Serial Plotter window fed a known series as the port delivers it, in chunks cut anywhere:
// what it parsed and holds, when it redraws (by the redraw timer's ticks), Pause, the number of
// points shown typed into its spin box, and the CSV file written through the scripted save dialog.
#include "support/ScriptedPrompter.h"

#include "serial/PlotWidget.h"
#include "serial/frmPlotter.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace components;
using serial::PlotData;
using serial::PlotPoint;
using serial::PlotWidget;

namespace {

// Holds one plotter window whose redraw timer is switched off, so a frame is asked for only when a
// test calls Redraw_Timer itself. Tests that need a clean window per case, or a running timer,
// build their own frmPlotter on the same prompter.
class PlotterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The test ticks the redraw timer itself.
        window.Plot().setTimerDriven(false);
        // Mouse and key events are sent to the controls later, so the window has to be on the
        // screen first. A failed assertion here keeps the test body from running.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Throws for a missing name or a wrong type, which the test framework reports as a failure,
    // instead of handing out a null pointer that would crash at the first use.
    template <class T> T& control(const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    void click(const char* button) { QTest::mouseClick(&control<QPushButton>(button), Qt::LeftButton); }
    // Sends the bytes as a port would: cut into pieces of `chunk` bytes.
    void feedInChunks(const QByteArray& bytes, int chunk)
    {
        // The last piece may be shorter: 10 bytes with a chunk of 3 go out as 3, 3, 3 and 1.
        for (int at = 0; at < bytes.size(); at += chunk)
            window.feed(bytes.mid(at, chunk));
    }
    // Ctrl+A selects the old number so that the digits replace it; without it they would be added
    // to the text already there. Return ends the entry, as a user would.
    void typePoints(const QString& points)
    {
        QSpinBox& spin = control<QSpinBox>("spnPoints");
        spin.setFocus();
        QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&spin, points);
        QTest::keyClick(&spin, Qt::Key_Return);
    }
    // A series that does not exist gives an empty list, so a comparison fails with a readable
    // message and no null is followed.
    static std::vector<PlotPoint> points(const PlotData& data, const std::string& name)
    {
        const serial::PlotSeries* series = data.find(name);
        return series ? series->points() : std::vector<PlotPoint>{};
    }
    // Keeps the order in which the data holds the series, so a comparison checks the order as well
    // as the names.
    static std::vector<std::string> names(const PlotData& data)
    {
        std::vector<std::string> out;
        for (const auto& series : data.series())
            out.push_back(series.name());
        return out;
    }
    // The marker for a file that cannot be opened keeps it apart from one that exists but is
    // empty.
    QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // Declared after the prompter because it is built on it: members are destroyed in reverse
    // order, so the window goes first.
    serial::frmPlotter window{prompter};
};

// Lines 1 to 12: temp rises by a half, hum falls by one, with noise and a blank line among them.
QByteArray knownSeries()
{
    QByteArray bytes = "Booting...\r\n";
    for (int line = 1; line <= 12; ++line) {
        bytes += "temp:" + QByteArray::number(20 + line * 0.5) + ",hum:" + QByteArray::number(60 - line) + "\r\n";
        if (line == 6)
            bytes += "\r\n";
    }
    return bytes;
}

// Both ends are included: expectedTemp(1, 7) ends with the point {7, 23.5}. Steps of a half are
// exact in binary, so the points can be compared for equality.
std::vector<PlotPoint> expectedTemp(int from, int to)
{
    std::vector<PlotPoint> out;
    for (int line = from; line <= to; ++line)
        out.push_back({line, 20 + line * 0.5});
    return out;
}

std::vector<PlotPoint> expectedHum(int from, int to)
{
    std::vector<PlotPoint> out;
    // The cast is needed because braces do not accept narrowing an int variable to a double.
    for (int line = from; line <= to; ++line)
        out.push_back({line, double(60 - line)});
    return out;
}

TEST_F(PlotterTest, ShowsItsControls)
{
    EXPECT_EQ(window.windowTitle(), "Serial Plotter");
    EXPECT_EQ(control<QLabel>("lbPoints").text(), "Points:");
    EXPECT_EQ(control<QPushButton>("cmdPause").text(), "Pause");
    EXPECT_EQ(control<QPushButton>("cmdExport").text(), "Export CSV");
    EXPECT_EQ(control<QSpinBox>("spnPoints").value(), 1000);
    EXPECT_TRUE(window.data().series().empty());
}

// The outcome must not depend on where the bytes are cut. A chunk of 1 splits every number and
// separates CR from LF, while 1000 is longer than the whole text and delivers it at once.
TEST_F(PlotterTest, AKnownSeriesFedInChunksIsHeldAsSent)
{
    for (const int chunk : {1, 3, 7, 1000}) {
        serial::frmPlotter fresh(prompter);
        fresh.Plot().setTimerDriven(false);
        const QByteArray bytes = knownSeries();
        for (int at = 0; at < bytes.size(); at += chunk)
            fresh.feed(bytes.mid(at, chunk));
        EXPECT_EQ(names(fresh.data()), (std::vector<std::string>{"temp", "hum"})) << chunk;
        EXPECT_EQ(points(fresh.data(), "temp"), expectedTemp(1, 12)) << chunk;
        EXPECT_EQ(points(fresh.data(), "hum"), expectedHum(1, 12)) << chunk;
        EXPECT_EQ(fresh.data().lineCount(), 12) << chunk;
        // The shown data is already up to date although no tick has come; the tick only asks for
        // the drawing.
        EXPECT_EQ(points(fresh.Plot().shownData(), "temp"), expectedTemp(1, 12)) << chunk;
        const serial::PlotSeries& hum = *fresh.data().find("hum");
        // The last line gives 60 - 12 = 48 and the first 60 - 1 = 59.
        EXPECT_EQ(hum.minimum(), 48) << chunk;
        EXPECT_EQ(hum.maximum(), 59) << chunk;
    }
}

TEST_F(PlotterTest, ATickRedrawsOnlyWhenThereIsNewData)
{
    PlotWidget& plot = window.Plot();
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 0) << "nothing came yet";
    window.feed("1 2");
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 0) << "an unfinished line adds nothing";
    // The leading line end completes the "1 2" sent before, so this feed yields two lines and the
    // next one a third.
    window.feed("\r\n3 4\r\n");
    window.feed("5 6\r\n");
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 1) << "two feeds, one frame";
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 1);
    window.feed("junk\r\n\r\n");
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 1) << "lines without numbers change nothing";
    // Values without a name are named by their position, so series "2" holds the second number of
    // each line: 2, 4, 6.
    EXPECT_EQ(points(window.data(), "2"), (std::vector<PlotPoint>{{1, 2}, {2, 4}, {3, 6}}));
}

// Left to its own timer, the plotter's timer runs only while there is something to draw.
TEST_F(PlotterTest, TheRedrawTimerRunsOnlyWhileThereIsSomethingToDraw)
{
    // Here setTimerDriven is left alone, so feeding and pausing start and stop the timer; the
    // ticks are still called by hand, so nothing depends on timing.
    serial::frmPlotter own(prompter);
    PlotWidget& plot = own.Plot();
    EXPECT_FALSE(plot.timerRunning()) << "idle from the start";
    own.feed("1 2");
    EXPECT_FALSE(plot.timerRunning()) << "an unfinished line is nothing to draw";
    own.feed("\n");
    EXPECT_TRUE(plot.timerRunning());
    QTest::mouseClick(own.findChild<QPushButton*>("cmdPause"), Qt::LeftButton);
    EXPECT_FALSE(plot.timerRunning()) << "paused";
    own.feed("3 4\n");
    EXPECT_FALSE(plot.timerRunning()) << "paused, still parsing";
    // The first line was never drawn and the second came during the pause, so resuming has to
    // start the timer itself: no further feed may come to do it.
    QTest::mouseClick(own.findChild<QPushButton*>("cmdPause"), Qt::LeftButton);
    EXPECT_TRUE(plot.timerRunning()) << "resumed with lines to draw";
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 1);
    EXPECT_TRUE(plot.timerRunning()) << "the tick after a frame may bring more";
    plot.Redraw_Timer();
    EXPECT_FALSE(plot.timerRunning()) << "a tick with nothing new stops it";
    EXPECT_EQ(plot.redrawsAsked(), 1);
}

TEST_F(PlotterTest, PauseKeepsParsingAndHoldsThePicture)
{
    PlotWidget& plot = window.Plot();
    const QByteArray bytes = knownSeries();
    const int half = bytes.indexOf("temp:24,"); // line 8 begins here
    feedInChunks(bytes.left(half), 5);
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 1);

    click("cmdPause");
    EXPECT_TRUE(control<QPushButton>("cmdPause").isChecked());
    feedInChunks(bytes.mid(half), 5);
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 1) << "paused: no redraw";
    EXPECT_EQ(points(window.data(), "temp"), expectedTemp(1, 12)) << "paused: still parsing";
    EXPECT_EQ(points(plot.shownData(), "temp"), expectedTemp(1, 7)) << "paused: the picture of line 7";
    EXPECT_EQ(points(plot.shownData(), "hum"), expectedHum(1, 7));

    click("cmdPause");
    EXPECT_FALSE(control<QPushButton>("cmdPause").isChecked());
    // Resuming brings the shown data up to date at once, before any tick; the redraw itself waits
    // for the next one.
    EXPECT_EQ(points(plot.shownData(), "temp"), expectedTemp(1, 12));
    plot.Redraw_Timer();
    EXPECT_EQ(plot.redrawsAsked(), 2) << "resumed: what came meanwhile is drawn";
}

TEST_F(PlotterTest, TheSpinBoxSetsThePointsShown)
{
    QByteArray bytes;
    for (int line = 1; line <= 30; ++line)
        bytes += QByteArray::number(line) + "\t" + QByteArray::number(-line) + "\n";
    window.feed(bytes);
    ASSERT_EQ(window.data().find("1")->size(), 30u);

    // Lowering the number drops the oldest points for good: of 30 lines, 21 to 30 stay. The
    // minimum and maximum follow the points that are left, hence -30 and -21.
    typePoints("10");
    EXPECT_EQ(control<QSpinBox>("spnPoints").value(), 10);
    std::vector<PlotPoint> last10;
    for (int line = 21; line <= 30; ++line)
        last10.push_back({line, double(line)});
    EXPECT_EQ(points(window.data(), "1"), last10);
    EXPECT_EQ(window.data().find("2")->minimum(), -30);
    EXPECT_EQ(window.data().find("2")->maximum(), -21);

    // Below the least the box takes, it keeps its least; more points fill up as lines come.
    typePoints("5");
    EXPECT_EQ(control<QSpinBox>("spnPoints").value(), 10);
    typePoints("12");
    window.feed("31 -31\n32 -32\n33 -33\n");
    EXPECT_EQ(window.data().find("1")->size(), 12u);
    EXPECT_EQ(window.data().find("1")->at(0), (PlotPoint{22, 22}));

    // While paused the picture follows the box too.
    click("cmdPause");
    typePoints("10");
    EXPECT_EQ(window.Plot().shownData().find("1")->size(), 10u);
    EXPECT_EQ(window.Plot().shownData().find("1")->at(0), (PlotPoint{24, 24}));
}

// Each case runs in a fresh window with the same input and differs in the pause and in the answer
// to the save dialog. A paused window exports its frozen picture, not what was parsed since.
TEST_F(PlotterTest, ExportWritesTheShownDataAsCsv)
{
    const QByteArray all = "line,temp,hum\r\n"
                           "1,20.5,59\r\n2,21,58\r\n3,21.5,57\r\n4,22,56\r\n5,22.5,55\r\n6,23,54\r\n"
                           "7,23.5,53\r\n8,24,52\r\n9,24.5,51\r\n10,25,50\r\n11,25.5,49\r\n12,26,48\r\n";
    const QByteArray firstSeven = all.left(all.indexOf("8,24"));
    struct Case {
        const char* name;
        bool pauseAfterSeven;
        // Three kinds of answer: no value cancels the dialog, an empty string accepts it without a
        // name, and other text is a file name.
        std::optional<QString> answer; // the save dialog's answer, in the test's folder; none: Cancel
        QByteArray written;            // the file afterwards
        std::vector<QString> messages; // what is said after the dialog
    };
    const Case cases[] = {
        {"live", false, QStringLiteral("live.csv"), all, {}},
        {"paused", true, QStringLiteral("paused.csv"), firstSeven, {}},
        {"suffix", false, QStringLiteral("plain"), all, {}}, // written as plain.csv
        {"cancel", false, std::nullopt, "<absent>", {}},
        {"no name", false, QString(), "<absent>", {"No file name entered."}},
        {"no folder",
         false,
         QStringLiteral("missing/x.csv"),
         "<absent>",
         {"Error( 75): Path/File access error: cannot write %1: No such file or directory"}},
    };
    for (const Case& c : cases) {
        serial::frmPlotter fresh(prompter);
        fresh.Plot().setTimerDriven(false);
        fresh.show();
        const QByteArray bytes = knownSeries();
        const int line8 = bytes.indexOf("temp:24,");
        fresh.feed(bytes.left(line8));
        if (c.pauseAfterSeven)
            QTest::mouseClick(fresh.findChild<QPushButton*>("cmdPause"), Qt::LeftButton);
        fresh.feed(bytes.mid(line8));

        // The prompter is shared by the cases, so records of the last one must go before this
        // one's are counted.
        prompter.clear();
        const QString path = c.answer && !c.answer->isEmpty() ? dir.filePath(*c.answer) : QString();
        prompter.answerFile(c.answer ? std::optional<QString>(path) : std::nullopt);
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            prompter.answerMessage(Answer::OK);
        QTest::mouseClick(fresh.findChild<QPushButton*>("cmdExport"), Qt::LeftButton);

        const auto& records = prompter.records();
        // Ends the test when the count is wrong, since the records are indexed below.
        ASSERT_EQ(records.size(), 1 + c.messages.size()) << c.name;
        EXPECT_EQ(records[0].kind, PromptRecord::SaveFile) << c.name;
        EXPECT_EQ(records[0].title, "Export CSV") << c.name;
        EXPECT_EQ(records[0].text, "plot.csv") << c.name;
        EXPECT_EQ(records[0].filter, "CSV Files (*.csv);;All Files (*)") << c.name;
        EXPECT_EQ(records[0].defaultSuffix, "csv") << c.name;
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            const PromptRecord& said = records[1 + i];
            EXPECT_EQ(said.kind, PromptRecord::Message) << c.name;
            // Only the message with a place marker gets the path; calling arg on a text without
            // one would make Qt print a warning.
            EXPECT_EQ(said.text, c.messages[i].contains("%1") ? c.messages[i].arg(path) : c.messages[i]) << c.name;
            EXPECT_EQ(said.title, "File Error") << c.name;
            EXPECT_EQ(said.buttons, Buttons::OK) << c.name;
            EXPECT_EQ(said.icon, Icon::None) << c.name;
        }
        const QString written = QString(c.name) == "suffix" ? dir.filePath("plain.csv") : path;
        // With no path, after a cancel or an empty name, it looks for the name the dialog
        // proposed, to show that the export did not fall back on it.
        EXPECT_EQ(readFile(written.isEmpty() ? dir.filePath("plot.csv") : written), c.written) << c.name;
        EXPECT_TRUE(prompter.allAnswered()) << c.name;
    }
}

TEST_F(PlotterTest, SeriesColoursAreDistinct)
{
    std::set<QRgb> seen;
    // A set drops duplicates, so two equal colours would leave it smaller than MaxSeries.
    for (std::size_t i = 0; i < PlotData::MaxSeries; ++i)
        seen.insert(PlotWidget::seriesColor(i).rgb());
    EXPECT_EQ(seen.size(), PlotData::MaxSeries);
}

} // namespace
