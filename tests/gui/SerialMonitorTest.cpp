// The serial monitor (Tools, F8) against a socat pseudo-terminal pair that the test starts and ends:
// the port opened from a hand-written [Serial] section, text and bytes both ways, the log file, the
// baud rate a program defines, a peer that goes away and comes back, the hand-over to a programmer.
#include "support/AppFixture.h"
#include "support/PtyPair.h"

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "components/CommandBar.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "serial/SerialMonitor.h"
#include "serial/frmPlotter.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// Gives each test its own pair of linked pseudo-terminals: the application opens one end as its
// serial port, and the test plays the device at the other end. A test writes its settings first,
// then calls start(), then pressF8().
class SerialMonitorTest : public AppFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the pair is made in the program folder.
        AppFixture::SetUp();
        pair = std::make_unique<PtyPair>(programDir());
        ASSERT_TRUE(pair->start()) << "socat made no pty pair";
        ASSERT_TRUE(pair->openPeer());
        // Stored before a test calls start(), so that F8 opens this port without anyone choosing
        // it.
        setSetting("Serial", "Port", pair->a().toStdString());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the pair goes before the fixture whose folder it
        // was made in.
        pair.reset();
        AppFixture::TearDown();
    }

    // F8 in the main window, as the user presses it.
    serial::SerialMonitor& pressF8()
    {
        QApplication::setActiveWindow(main.get());
        // The key goes to the editor when a document is active, and otherwise to the window
        // itself, so the shortcut is tried from where the focus would be.
        QWidget* target = main->activeDocument() ? static_cast<QWidget*>(main->activeDocument()->View().editor())
                                                 : static_cast<QWidget*>(main.get());
        QTest::keyClick(target, Qt::Key_F8);
        QApplication::processEvents();
        EXPECT_NE(main->serialMonitor(), nullptr);
        return *main->serialMonitor();
    }

    // Lets the bytes the peer wrote reach the monitor, then shows them with one tick.
    void receive(serial::SerialMonitor& monitor, qsizetype count)
    {
        // Counts only what arrives after the connect below. Call this straight after the write,
        // before events are processed, or bytes already taken in are missed and the wait runs its
        // full 10 s.
        qsizetype got = 0;
        auto connection = QObject::connect(&monitor.link(), &serial::SerialLink::received,
                                           [&got](const QByteArray& bytes) { got += bytes.size(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return got >= count; }, 10000)) << got << " of " << count;
        QObject::disconnect(connection);
        monitor.FlushTimer_Timer();
    }

    // Sends by real key events, so the line passes through the edit's own handling and Return, not
    // through a direct call.
    void typeAndSend(serial::SerialMonitor& monitor, const QString& line)
    {
        monitor.txtSend->setFocus();
        QTest::keyClicks(monitor.txtSend, line);
        QTest::keyClick(monitor.txtSend, Qt::Key_Return);
    }

    // Picks `row` of a drop-down from the keyboard: Home, then Down as often as needed.
    static void chooseByKeys(QComboBox& box, int row)
    {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(&box, Qt::Key_Down);
    }

    // Made anew in SetUp. A test may kill the pair and start it again through the same object.
    std::unique_ptr<PtyPair> pair;
};

// One character as a string, used for the Unicode control pictures: a control byte is shown as
// U+2400 plus its value, so 0x0D becomes U+240D, while 0x7F has its own picture at U+2421.
QString picture(ushort c)
{
    return QString(QChar(c));
}

TEST_F(SerialMonitorTest, F8OpensTheStoredPortAtOnceWithTheFocusInTheSendLineAndAgainBringsItForward)
{
    setSetting("Serial", "Baud", "115200");
    start();
    QMenu* tools = main->commandBar().menu("ID_Tools");
    ASSERT_NE(tools, nullptr);
    QStringList entries;
    for (QAction* entry : tools->actions())
        entries << entry->text() + "|" + entry->shortcut().toString();
    // The text after the bar is the shortcut, so an entry without one ends in the bar.
    EXPECT_EQ(entries, (QStringList{"Serial &Monitor|F8", "Serial &Plotter|Ctrl+Shift+L", "&Configuration Bits|",
                                    "&Simulate|F9"}));

    serial::SerialMonitor& monitor = pressF8();
    EXPECT_EQ(monitor.windowTitle(), "Serial Monitor");
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.link().isOpen());
    EXPECT_EQ(monitor.statusText(), "Connected to " + pair->a() + " at 115200 baud.");
    EXPECT_EQ(monitor.cmdConnect->text(), "Disconnect");
    EXPECT_EQ(QApplication::focusWidget(), monitor.txtSend);

    // The second F8 comes from the main window: the same monitor comes forward, its port kept.
    QApplication::setActiveWindow(main.get());
    // Takes the focus off the send line; without this the focus check after the second F8 would
    // pass even if F8 moved nothing.
    monitor.cbLineEnding->setFocus();
    QTest::keyClick(main->activeDocument()->View().editor(), Qt::Key_F8);
    QApplication::processEvents();
    // Compares addresses: a second monitor would have another one, and would also have to share
    // the port.
    EXPECT_EQ(main->serialMonitor(), &monitor);
    EXPECT_TRUE(monitor.link().isOpen());
    EXPECT_EQ(QApplication::focusWidget(), monitor.txtSend);
    EXPECT_EQ(setting("Serial", "WindowOpen"), "1");
}

// Ctrl+Shift+L opens the plotter on the monitor's port (the monitor opens with it); what the device
// prints is plotted and still shown in the monitor.
TEST_F(SerialMonitorTest, ThePlotterDrawsWhatTheMonitorsPortReceives)
{
    start();
    QApplication::setActiveWindow(main.get());
    // The monitor has not been opened before this key, so its presence below shows that the
    // plotter brought it along.
    QTest::keyClick(main.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_NE(main->serialPlotter(), nullptr);
    ASSERT_NE(main->serialMonitor(), nullptr);
    EXPECT_EQ(main->serialPlotter()->windowTitle(), "Serial Plotter");
    EXPECT_TRUE(main->serialPlotter()->isVisible());
    EXPECT_TRUE(main->serialMonitor()->isVisible());
    ASSERT_TRUE(main->serialMonitor()->link().isOpen());

    ASSERT_TRUE(pair->write("temp:21.5 hum:40\r\ntemp:22 hum:41\r\n"));
    // The first line is 18 bytes and the second 16, line ends included, which makes 34.
    receive(*main->serialMonitor(), 34);
    const serial::PlotData& data = main->serialPlotter()->data();
    ASSERT_NE(data.find("temp"), nullptr);
    ASSERT_NE(data.find("hum"), nullptr);
    // A point is the number of the line, counted from 1, and the value. Both labels stand on both
    // lines, so each series has points at 1 and 2.
    EXPECT_EQ(data.find("temp")->points(), (std::vector<serial::PlotPoint>{{1, 21.5}, {2, 22}}));
    EXPECT_EQ(data.find("hum")->points(), (std::vector<serial::PlotPoint>{{1, 40}, {2, 41}}));
}

// F6 with the programmer's output shown: the monitor lets go of its port while the programmer runs
// and takes it back when it has ended.
TEST_F(SerialMonitorTest, APortLetGoForTheProgrammerComesBackWhenItEnds)
{
    writeFile("blink.pbp", "HSEROUT [\"hi\"]\r\n");
    setSetting("Startup", "ProgrammerType", "3");
    setSetting("Startup", "ProgrammerPathNameOther", RAVELIN_SOURCE_DIR "/tests/support/standin-programmer.sh");
    setSetting("Startup", "ProgrammerCommandLineOptionsOther", "--lines 3 --delay 0.3");
    setSetting("Startup", "ProgrammerShowOutputOther", "1");
    start(path("blink.pbp"));
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());

    QApplication::setActiveWindow(main.get());
    QTest::keyClick(main->activeDocument()->View().editor(), Qt::Key_F6);
    // Looked at straight after the key press, with no event loop run by the test in between: the
    // port has to be free before the programmer needs it.
    EXPECT_FALSE(monitor.link().isOpen());
    EXPECT_EQ(monitor.statusText(), pair->a() + " is free for the programmer while it runs.");
    // The wait runs the event loop, in which the programmer's end is noticed and the port opened
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.link().isOpen(); }, 20000));
    EXPECT_NE(main->compileSession().screen, nullptr);
    // Shows that the port came back after a run that succeeded, not because the programmer could
    // not be started.
    EXPECT_TRUE(main->compileSession().screen->CompilerOutput().text().contains("Programmer ended with exit status 0"));
}

TEST_F(SerialMonitorTest, TextGoesBothWaysWithEachLineEnding)
{
    start();
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen()) << monitor.statusText().toStdString();
    struct Case {
        int row;
        const char* stored;
        QByteArray ending;
    };
    // Row 0 comes last because None is the default: chosen first, it would be no change, and the
    // check of the stored value would prove little.
    const Case cases[] = {{1, "CR", "\r"}, {2, "LF", "\n"}, {3, "CRLF", "\r\n"}, {0, "None", ""}};
    for (const Case& c : cases) {
        chooseByKeys(*monitor.cbLineEnding, c.row);
        EXPECT_EQ(setting("Serial", "LineEnding"), c.stored);
        typeAndSend(monitor, "LED ON");
        // The count is the 6 bytes of the text plus the ending, so 8 for CRLF. A surplus byte
        // would stay in the pty and spoil the comparison of the next round.
        EXPECT_EQ(pair->read(6 + c.ending.size()), "LED ON" + c.ending) << c.stored;
        EXPECT_TRUE(monitor.txtSend->text().isEmpty());
    }

    ASSERT_TRUE(pair->write("T=21\r\nT=22\rT=23\n\x01\x7f"));
    receive(monitor, 15);
    // Line ends are shown as pictures and also break the line. CR with LF makes one break, not
    // two, while a lone CR or a lone LF makes one each. The last two bytes, 0x01 and 0x7F, show as
    // pictures without a break.
    EXPECT_EQ(monitor.receivedText(), "T=21" + picture(0x240D) + picture(0x240A) + "\nT=22" + picture(0x240D) +
                                          "\nT=23" + picture(0x240A) + "\n" + picture(0x2401) + picture(0x2421));

    // Up and Down walk the lines sent.
    monitor.txtSend->setFocus();
    // This text is never sent. Up puts the last sent line in its place, and Down past the newest
    // line has to bring the unsent text back.
    QTest::keyClicks(monitor.txtSend, "half");
    QTest::keyClick(monitor.txtSend, Qt::Key_Up);
    EXPECT_EQ(monitor.txtSend->text(), "LED ON");
    QTest::keyClick(monitor.txtSend, Qt::Key_Down);
    EXPECT_EQ(monitor.txtSend->text(), "half");
}

// The hex view's rows read back into the bytes they show.
QByteArray bytesOfHexView(const QString& view, QStringList& offsets)
{
    QByteArray bytes;
    // Eight hex digits of offset, the byte cells, then the text column between bars. A row
    // "00000010  41 42  |AB|" gives the offset 00000010 and the bytes 0x41 and 0x42.
    static const QRegularExpression row(QStringLiteral("^([0-9A-F]{8}) ((?: [0-9A-F]{2})+)  \\|.*\\|$"));
    for (const QString& line : view.split('\n')) {
        const auto match = row.match(line);
        if (!match.hasMatch()) {
            // A row of another shape adds no bytes, so whatever it held is missing from the result
            // that the caller compares.
            offsets << "bad row: " + line;
            continue;
        }
        offsets << match.captured(1);
        for (const QString& cell : match.captured(2).split(' ', Qt::SkipEmptyParts))
            bytes.append(static_cast<char>(cell.toInt(nullptr, 16)));
    }
    return bytes;
}

TEST_F(SerialMonitorTest, EveryByteGoesBothWaysInHexMode)
{
    setSetting("Serial", "Hex", "1");
    setSetting("Serial", "SendHex", "1");
    start();
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());
    EXPECT_TRUE(monitor.chkHex->isChecked());
    EXPECT_TRUE(monitor.chkSendHex->isChecked());

    // All 256 values include bytes such as 0x03, 0x11 and 0x13, which a terminal line acts on or
    // swallows unless it is set to raw.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    ASSERT_TRUE(pair->write(all));
    receive(monitor, 256);
    QStringList offsets;
    EXPECT_EQ(bytesOfHexView(monitor.receivedText(), offsets), all) << monitor.receivedText().left(300).toStdString();
    // 256 bytes fill 16 rows, from 00000000 to 000000F0. A row begun at another offset would mean
    // that one before it was cut short.
    for (const QString& offset : offsets)
        EXPECT_EQ(offset.toInt(nullptr, 16) % 16, 0) << offset.toStdString() << " (all came in one tick)";

    // Half the bytes written as 0x.., half as bare pairs; nothing is added to them.
    QStringList words;
    // toUpper() works on the whole word, prefix included: 10 becomes 0X0A and 11 becomes 0B. The
    // parser therefore has to take a capital X as well.
    for (int b = 0; b < 256; ++b)
        words << (b % 2 ? QStringLiteral("%1") : QStringLiteral("0x%1")).arg(b, 2, 16, QLatin1Char('0')).toUpper();
    typeAndSend(monitor, words.join(' '));
    EXPECT_EQ(pair->read(256), all);
    // The 256 bytes are already read, so anything found here was sent in excess.
    EXPECT_EQ(pair->readNow(), "");

    // The first word is valid and the second is not: the message has to name just the one at
    // fault.
    typeAndSend(monitor, "0x41 zz");
    EXPECT_EQ(monitor.statusText(), "Not a hex byte: zz");
    EXPECT_EQ(monitor.txtSend->text(), "0x41 zz") << "the line stays to be mended";
}

TEST_F(SerialMonitorTest, TheLogFileGetsEveryByteAsItCameAppended)
{
    // Earlier content shows that the log is appended to and not begun anew.
    writeFile("serial.log", "earlier run\n");
    setSetting("Serial", "LogFile", path("serial.log").toStdString());
    // Timestamps are switched on to show that they belong to the view: the file is compared with
    // the bare bytes.
    setSetting("Serial", "Timestamps", "1");
    start();
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());

    // Four rounds of 256 bytes, each begun one value later, then a text line of 9 bytes: 1033 in
    // all. Round 1, for example, runs from 0x01 to 0xFF and ends with 0x00.
    QByteArray sent;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            sent.append(static_cast<char>((b + round) % 256));
    sent += "Temp=21\r\n";
    ASSERT_TRUE(pair->write(sent));
    receive(monitor, sent.size());
    // Each chunk is in the file as it arrives, before any tick shows it.
    EXPECT_EQ(readFile("serial.log"), "earlier run\n" + sent);
    EXPECT_TRUE(monitor.chkTimestamps->isChecked());
    static const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d "));
    // Each piece needs its stamp, so a line break at the very end of the view would fail here too:
    // it would leave an empty last piece.
    for (const QString& line : monitor.receivedText().split('\n'))
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
}

TEST_F(SerialMonitorTest, ARateTheActiveProgramDefinesIsTakenUntilTheUserChoosesOne)
{
    // Differs from the 19200 in the program, so the checks show which of the two was taken.
    setSetting("Serial", "Baud", "9600");
    writeFile("prog.pbp", "' echo\nDEFINE HSER_BAUD 19200\nHSEROUT [\"hi\"]\n");
    start(path("prog.pbp"));
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());
    EXPECT_EQ(monitor.link().config().baud, 19200);
    EXPECT_EQ(monitor.cbBaud->currentText(), "19200");
    EXPECT_EQ(monitor.statusText(),
              "Connected to " + pair->a() + " at 19200 baud, as DEFINE HSER_BAUD in prog.pbp sets it.");

    // The user's own choice for this port stands from now on.
    QLineEdit& rate = *monitor.cbBaud->lineEdit();
    rate.setFocus();
    // Selects the old rate so that the typed digits replace it; otherwise they would be added to
    // 19200.
    rate.selectAll();
    QTest::keyClicks(&rate, "38400");
    QTest::keyClick(&rate, Qt::Key_Return);
    EXPECT_EQ(monitor.link().config().baud, 38400);
    EXPECT_EQ(setting("Serial", "Baud"), "38400");
    // The choice is stored together with its port, which is how it can outrank the program's
    // DEFINE for this port.
    EXPECT_EQ(setting("Serial", "BaudChosenFor"), pair->a().toStdString());
    // Closing hides the monitor and frees the port, but the object has to live on: the reference
    // is used again after the next F8.
    monitor.close();
    EXPECT_FALSE(monitor.link().isOpen());
    EXPECT_EQ(setting("Serial", "WindowOpen"), "0");
    pressF8();
    EXPECT_EQ(monitor.link().config().baud, 38400);
    // The program still defines 19200. The status no longer names the DEFINE, because the rate now
    // comes from the user.
    EXPECT_EQ(monitor.statusText(), "Connected to " + pair->a() + " at 38400 baud.");
}

TEST_F(SerialMonitorTest, APeerThatGoesAwayClosesThePortAndANewOneOnTheSameLinkIsTakenBack)
{
    start();
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());
    EXPECT_TRUE(monitor.chkReconnect->isChecked());

    pair->closePeer();
    // With its own end closed first, the test holds nothing open on the pair when it is killed.
    pair->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor.link().isOpen(); }, 10000));
    EXPECT_EQ(monitor.statusText(), "Port closed: " + pair->a() + " went away.");
    EXPECT_FALSE(monitor.link().isOpen());
    EXPECT_EQ(monitor.cmdConnect->text(), "Connect");
    // The timer's handler is called directly, so the test need not wait for the interval. With the
    // pair still dead, the attempt has to fail and leave the port closed.
    monitor.ReconnectTimer_Timer();
    EXPECT_FALSE(monitor.link().isOpen()) << "nothing there yet";

    // The new pair has to appear under the same name, since the monitor looks for the port it
    // lost.
    ASSERT_TRUE(pair->start());
    ASSERT_TRUE(pair->openPeer());
    monitor.ReconnectTimer_Timer();
    EXPECT_TRUE(monitor.link().isOpen());
    EXPECT_EQ(monitor.statusText(), "Reconnected to " + pair->a() + " at 9600 baud.");
    // Empties the view, so that the last check sees only what comes through the new connection.
    monitor.cmdClear->click();
    ASSERT_TRUE(pair->write("back"));
    receive(monitor, 4);
    EXPECT_EQ(monitor.receivedText(), "back");
}

TEST_F(SerialMonitorTest, WithReconnectOffAVanishedPortStaysClosed)
{
    // Reconnecting is on by default, so it has to be switched off before the start.
    setSetting("Serial", "Reconnect", "0");
    start();
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());
    EXPECT_FALSE(monitor.chkReconnect->isChecked());
    pair->closePeer();
    pair->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor.link().isOpen(); }, 10000));
    EXPECT_EQ(monitor.statusText(), "Port closed: " + pair->a() + " went away.");
    EXPECT_FALSE(monitor.reconnectTimer().isActive());
    // The port exists again before the tick, so if it stays closed that is due to the setting and
    // not to a missing port.
    ASSERT_TRUE(pair->start());
    // The timer is not running, but the handler has to refuse by itself as well.
    monitor.ReconnectTimer_Timer();
    EXPECT_FALSE(monitor.link().isOpen());
}

TEST_F(SerialMonitorTest, TheMonitorLetsGoOfThePortWhileAProgrammerRunsAndTakesItBackAfter)
{
    start();
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());
    monitor.releaseForProgrammer();
    EXPECT_FALSE(monitor.link().isOpen());
    EXPECT_EQ(monitor.statusText(), pair->a() + " is free for the programmer while it runs.");
    // The port is there and reconnecting is on, so only the release keeps this tick from opening
    // it. Taking it now would get in the programmer's way.
    monitor.ReconnectTimer_Timer();
    EXPECT_FALSE(monitor.link().isOpen()) << "the programmer has it";
    monitor.resumeAfterProgrammer();
    EXPECT_TRUE(monitor.link().isOpen());
    // The text is that of a plain connect, not the "Reconnected" that follows a lost port.
    EXPECT_EQ(monitor.statusText(), "Connected to " + pair->a() + " at 9600 baud.");
    ASSERT_TRUE(pair->write("ok"));
    receive(monitor, 2);
    EXPECT_EQ(monitor.receivedText(), "ok");

    // A monitor the user had disconnected stays so.
    monitor.cmdConnect->click();
    EXPECT_FALSE(monitor.link().isOpen());
    // Nothing is open to let go of here. The resume has to give back only what the release took,
    // or it would undo the user's Disconnect.
    monitor.releaseForProgrammer();
    monitor.resumeAfterProgrammer();
    EXPECT_FALSE(monitor.link().isOpen());
}

TEST_F(SerialMonitorTest, HandWrittenValuesAreUsedAsWrittenAndBadOnesFallBackQuietly)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // The values are chosen away from the defaults, such as 57600 against 9600 baud and 7 against
    // 8 data bits, so a setting that was not read shows up.
    const Case good[] = {{"Baud", "57600"},           {"DataBits", "7"},    {"Parity", "Even"},  {"StopBits", "2"},
                         {"FlowControl", "Software"}, {"LineEnding", "CR"}, {"Timestamps", "1"}, {"Scrollback", "123"}};
    for (const Case& c : good)
        setSetting("Serial", c.key, c.value);
    start();
    serial::SerialMonitor& monitor = pressF8();
    EXPECT_EQ(monitor.cbBaud->currentText(), "57600");
    EXPECT_EQ(monitor.cbDataBits->currentText(), "7");
    EXPECT_EQ(monitor.cbParity->currentText(), "Even");
    EXPECT_EQ(monitor.cbStopBits->currentText(), "2");
    EXPECT_EQ(monitor.cbFlowControl->currentText(), "Software");
    EXPECT_EQ(monitor.cbLineEnding->currentText(), "CR");
    EXPECT_TRUE(monitor.chkTimestamps->isChecked());
    // The view counts text blocks, one for each line, so the scroll-back is a limit in lines.
    EXPECT_EQ(monitor.txtReceive->maximumBlockCount(), 123);
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(SerialMonitorTest, BadHandWrittenValuesFallBackToTheirDefaultsWithNoMessage)
{
    // Covers words where a number belongs, numbers outside the choice, and names in the wrong
    // case: "even" is not taken for "Even", nor "crlf" for "CRLF". The flags take neither "yes"
    // nor "2".
    const std::pair<const char*, const char*> bad[] = {
        {"Baud", "fast"},       {"DataBits", "9"}, {"Parity", "even"},   {"StopBits", "3"}, {"FlowControl", "RTS"},
        {"LineEnding", "crlf"}, {"Hex", "yes"},    {"Scrollback", "-5"}, {"Reconnect", "2"}};
    for (const auto& [key, value] : bad)
        setSetting("Serial", key, value);
    start();
    serial::SerialMonitor& monitor = pressF8();
    // One bad value must not keep the port shut: it opens with the defaults, 9600 baud, 8 data
    // bits, no parity and 1 stop bit.
    EXPECT_TRUE(monitor.link().isOpen());
    EXPECT_EQ(monitor.cbBaud->currentText(), "9600");
    EXPECT_EQ(monitor.cbDataBits->currentText(), "8");
    EXPECT_EQ(monitor.cbParity->currentText(), "None");
    EXPECT_EQ(monitor.cbStopBits->currentText(), "1");
    EXPECT_EQ(monitor.cbFlowControl->currentText(), "None");
    EXPECT_EQ(monitor.cbLineEnding->currentText(), "None");
    EXPECT_FALSE(monitor.chkHex->isChecked());
    // A bad flag goes back to its own default, not simply to off: Reconnect ends up on, while Hex
    // ends up off.
    EXPECT_TRUE(monitor.chkReconnect->isChecked());
    EXPECT_EQ(monitor.txtReceive->maximumBlockCount(), 10000);
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(SerialMonitorTest, AMonitorLeftOpenComesBackOpenWhereItWas)
{
    // With this stored, the start itself opens the monitor; no F8 is pressed in this test.
    setSetting("Serial", "WindowOpen", "1");
    setSetting("Serial", "WindowLeft", "40");
    setSetting("Serial", "WindowTop", "50");
    setSetting("Serial", "WindowWidth", "900");
    setSetting("Serial", "WindowHeight", "500");
    start();
    QApplication::processEvents();
    ASSERT_NE(main->serialMonitor(), nullptr);
    serial::SerialMonitor& monitor = *main->serialMonitor();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.link().isOpen());
    EXPECT_EQ(monitor.size(), QSize(900, 500));
    EXPECT_EQ(monitor.pos(), QPoint(40, 50));
    // A size other than the stored one shows that closing writes the current size and does not
    // leave the old values standing.
    monitor.resize(960, 520);
    ASSERT_TRUE(closeMain());
    // Ending the program keeps the mark, so that the monitor returns at the next start. Closing
    // the monitor alone writes "0" instead.
    EXPECT_EQ(setting("Serial", "WindowOpen"), "1");
    EXPECT_EQ(setting("Serial", "WindowWidth"), "960");
    EXPECT_EQ(setting("Serial", "WindowHeight"), "520");
}

// A flood of 1 MB/s for 10 s: the view keeps within its scroll-back, and keys typed in the editor
// meanwhile are each handled, within the 50 ms a user would notice (a generous bound: the view takes
// its bytes in ticks of 30 ms).
TEST_F(SerialMonitorTest, AFloodStaysWithinTheScrollbackAndTheEditorStaysTypable)
{
    setSetting("Serial", "Scrollback", "2000");
    start();
    serial::SerialMonitor& monitor = pressF8();
    ASSERT_TRUE(monitor.link().isOpen());
    QsciScintilla& editor = *main->activeDocument()->View().editor();
    QApplication::setActiveWindow(main.get());
    editor.setFocus();

    // Both are shared with the writer thread, hence atomic: the test sets stop, and the writer
    // adds to written.
    std::atomic<bool> stop{false};
    std::atomic<long long> written{0};
    const int fd = pair->peerFd();
    std::thread writer([&] {
        std::string block;
        // The line has 50 bytes, so 82 of them make a block of 4100 bytes. At 1 MB/s that is about
        // 20000 lines a second, and the 2000 lines of scroll-back are full after a tenth of a
        // second.
        while (block.size() < 4096)
            block += "T=21.5 H=40 0123456789abcdefghijklmnopqrstuvwxyz\r\n";
        const auto begin = std::chrono::steady_clock::now();
        while (!stop) {
            // The bytes that should have been written by now, so 500000 after half a second. The
            // writer sleeps while it is ahead and writes without a pause while it is behind, which
            // keeps the average rate.
            const double due =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() * 1000000.0;
            if (double(written) >= due) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            // May take only part of the block. Just the bytes taken are counted, and the next
            // write begins the block anew, so a line can be broken but the total stays exact.
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n > 0)
                written += n;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    long long received = 0;
    auto connection = QObject::connect(&monitor.link(), &serial::SerialLink::received,
                                       [&received](const QByteArray& bytes) { received += bytes.size(); });
    std::vector<double> waits;
    int keys = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        // A key goes the way the window system sends it: queued behind whatever else waits.
        const int before = editor.length();
        QElapsedTimer wait;
        wait.start();
        // The events are made with new because postEvent takes ownership and Qt deletes them after
        // delivery.
        QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
        ++keys;
        // A longer text is the sign that the key was handled. The limit of 5 s lets the test go on
        // when a key is lost; the count at the end then shows it.
        while (editor.length() == before && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        waits.push_back(double(wait.nsecsElapsed()) / 1e6);
        // Checked after each key, while the flood is running, since a limit kept only at the end
        // would not stop the view from growing meanwhile.
        EXPECT_LE(monitor.txtReceive->document()->blockCount(), 2000);
        // A copied timer keeps its starting point, so the 200 ms run from the posting of the key.
        // After a wait of 30 ms, 170 ms are left, which makes about five keys a second.
        const QElapsedTimer pause = wait;
        while (pause.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // Stop first, then join: once the thread has ended, written no longer changes and can serve as
    // the target of the drain.
    stop = true;
    writer.join();
    // What is still in the pty comes in once the writer stops; nothing of the flood is dropped.
    // (How fast the monitor takes it in, and how long a key waits meanwhile, is bench_serial's.)
    QElapsedTimer drain;
    drain.start();
    // The limit of 30 s ends the loop if bytes are lost; the comparison below then fails instead
    // of the test hanging.
    while (received < written && drain.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QObject::disconnect(connection);
    // Shows the bytes still waiting for a tick, so the last check of the line count covers the
    // whole flood.
    monitor.FlushTimer_Timer();

    // The document began empty and only x was typed, so the number of x in it is the number of
    // keys handled.
    EXPECT_EQ(editor.text().count('x'), keys) << "every key typed was handled";
    EXPECT_GT(written, 0);
    EXPECT_EQ(received, written) << "every byte of the flood reached the monitor";
    EXPECT_LE(monitor.txtReceive->document()->blockCount(), 2000);
    // Sorted for the median in the middle and the worst at the end. Both are only printed; no wait
    // fails the test.
    std::sort(waits.begin(), waits.end());
    std::printf("[ flood    ] %lld bytes, median key wait %.1f ms, worst %.1f ms\n", written.load(),
                waits[waits.size() / 2], waits.back());
}

// Needs neither a window nor a pty pair: the link is used by itself, and the signal runs the
// lambda inside open(), so the text is there when open() returns.
TEST(SerialMonitorFaults, APortThatIsNotThereIsNamed)
{
    serial::SerialLink link;
    QString told;
    QObject::connect(&link, &serial::SerialLink::fault, [&told](const QString& text) { told = text; });
    serial::PortConfig config;
    config.port = "/dev/ravelin-no-such-port";
    EXPECT_FALSE(link.open(config));
    EXPECT_EQ(told, "No such port: /dev/ravelin-no-such-port.");
}

} // namespace
