// The serial monitor receiving over a socat pty pair: the bytes per second it takes in and shows,
// the CPU it spends on them, and how long a key posted to an editor beside it waits to be handled,
// at 115200 baud (11,520 bytes a second, paced) and at the pty's full speed.
//
//   bench_serial [seconds]     (offscreen platform unless QT_QPA_PLATFORM says otherwise; needs socat)

#include "bench/support/Measure.h"
#include "components/Prompter.h"
#include "serial/MonitorHost.h"
#include "serial/SerialMonitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs socat to join two ptys, gives one end to the monitor through its settings file and writes
// into the other from a second thread. The GUI thread meanwhile turns the event loop by hand,
// posting keys to a plain editor and noting when each one changes its text. The same monitor and
// editor serve all three rates, one after another, so the shown lines and the peak memory carry
// over from row to row.
extern char** environ;

namespace {

class Host : public serial::MonitorHost {
public:
    components::Prompter& prompter() override { return m_prompter; }
    std::optional<serial::ActiveSource> activeSource() const override { return std::nullopt; }

private:
    components::QtPrompter m_prompter;
};

// The CPU the GUI thread spends: the monitor's reading, formatting and showing, not the writer's.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long peakKilobytes()
{
    // On Linux ru_maxrss is in kilobytes and is the high-water mark of the whole process, so a
    // later row can never show less than an earlier one.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Result {
    double bytesPerSecond;
    double cpuPercent;
    double keyMedianMs;
    double keyWorstMs;
    // Text blocks in the receive box at the end of the run, not the lines received during it.
    int blocks;
};

// Writes for `seconds` at `rate` bytes a second (0: as fast as the pty takes them) while keys are
// posted to `editor` every 100 ms.
Result run(serial::SerialMonitor& monitor, QPlainTextEdit& editor, const QString& peer, double seconds, long rate)
{
    // O_NONBLOCK makes a write to a full pty fail instead of blocking, so the writer keeps coming
    // back to check `stop` and can be joined. O_NOCTTY keeps the pty from becoming the controlling
    // terminal.
    const int fd = ::open(peer.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    std::atomic<bool> stop{false};
    std::atomic<long long> written{0};
    std::thread writer([&] {
        std::string line = "T=21.5 H=40 P=1013 0123456789abcdefghijklmnopqrstuvwxyz\r\n";
        // Whole 57-byte lines until 4096 is reached: 72 of them, 4104 bytes.
        std::string block;
        while (block.size() < 4096)
            block += line;
        const auto begin = std::chrono::steady_clock::now();
        while (!stop) {
            if (rate > 0) {
                // Pacing compares the total written with what is due since the start, so a late
                // wake-up is made up for: after 0.5 s at 11,520 bytes a second, 5,760 are due.
                const double due =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() * rate;
                if (written >= due) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    continue;
                }
            }
            // Small pieces keep the slow rate smooth: 64 bytes are about 5.6 ms of 115200 baud,
            // where a full block would be a burst of some 356 ms.
            const std::size_t chunk = rate > 0 && rate < 100000 ? 64 : block.size();
            const ssize_t n = ::write(fd, block.data(), chunk);
            // The pty may take only part of the chunk, so what it took is what counts. A refused
            // write waits briefly and tries again.
            if (n > 0)
                written += n;
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    long long received = 0;
    // The lambda refers to the local counter, so it must be disconnected before this function
    // returns.
    auto connection = QObject::connect(&monitor.link(), &serial::SerialLink::received,
                                       [&](const QByteArray& bytes) { received += bytes.size(); });
    std::vector<double> waits;
    // Wakes the loop below at least every 10 ms, to post the next key on time.
    QTimer wake;
    wake.start(10);
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = threadCpuMilliseconds();
    qint64 nextKey = 100;
    // The time in nanoseconds when the outstanding key was posted, or -1 when there is none. One
    // key at a time is in flight, so a change in the text belongs to that key.
    qint64 posted = -1;
    int typed = editor.document()->characterCount();
    while (clock.elapsed() < seconds * 1000) {
        if (posted < 0 && clock.elapsed() >= nextKey) {
            posted = clock.nsecsElapsed();
            QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
            QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
            // Counted on from the schedule, not from now, so a slow key does not shift the later
            // ones.
            nextKey += 100;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The key counts as handled once the editor's text has changed length. One still waiting
        // when the time runs out is not recorded.
        if (posted >= 0 && editor.document()->characterCount() != typed) {
            typed = editor.document()->characterCount();
            waits.push_back(double(clock.nsecsElapsed() - posted) / 1e6);
            posted = -1;
        }
    }
    // Both figures are taken before the writer is joined and the rest drained, which would
    // otherwise count towards the run.
    const double cpu = threadCpuMilliseconds() - cpuStart;
    const double elapsed = double(clock.elapsed());
    // The writer uses `fd` and this function's locals, so it has to be finished before the
    // descriptor is closed.
    stop = true;
    writer.join();
    QObject::disconnect(connection);
    ::close(fd);
    // What is still on its way is drained before the next run.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    monitor.FlushTimer_Timer();
    std::sort(waits.begin(), waits.end());
    // Elapsed time is in milliseconds: 115,200 bytes in 10,000 ms are 11,520 a second, and 300 ms
    // of CPU in that time are 3 %.
    return {double(received) * 1000.0 / elapsed, cpu * 100.0 / elapsed, waits.empty() ? 0 : bench::median(waits),
            waits.empty() ? 0 : waits.back(), monitor.txtReceive->document()->blockCount()};
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    // Line buffering shows each row as its run ends, even when the output goes to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    QTemporaryDir dir;
    setenv("RAVELIN_SETTINGS", qPrintable(dir.filePath("ravelin.ini")), 1);
    const QByteArray a = dir.filePath("a").toLocal8Bit(), b = dir.filePath("b").toLocal8Bit();
    QFile ini(dir.filePath("ravelin.ini"));
    ini.open(QIODevice::WriteOnly);
    // The monitor opens link "a"; run() writes into link "b".
    ini.write("[Serial]\nPort=" + a + "\nBaud=115200\nScrollback=10000\n");
    ini.close();
    const QByteArray left = "pty,raw,echo=0,link=" + a, right = "pty,raw,echo=0,link=" + b;
    const char* args[] = {"socat", left.constData(), right.constData(), nullptr};
    pid_t socat = -1;
    if (posix_spawnp(&socat, "socat", nullptr, nullptr, const_cast<char**>(args), environ) != 0) {
        std::fprintf(stderr, "socat did not start\n");
        return 1;
    }
    // socat makes the links some time after it starts; this waits up to about five seconds for
    // both.
    for (int i = 0; i < 1000 && !(QFile::exists(dir.filePath("a")) && QFile::exists(dir.filePath("b"))); ++i)
        QThread::msleep(5);

    Host host;
    serial::SerialMonitor monitor(host);
    monitor.showMonitor();
    QPlainTextEdit editor;
    editor.show();
    editor.activateWindow();
    editor.setFocus();
    if (!monitor.link().isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(monitor.statusText()));
        kill(socat, SIGKILL);
        return 1;
    }
    std::printf("platform %s, %.0f s each, scroll-back %d lines\n", qPrintable(QApplication::platformName()), seconds,
                monitor.scrollback());
    std::printf("%-16s %14s %10s %14s %14s %10s %12s\n", "rate", "received B/s", "GUI CPU %", "key median ms",
                "key worst ms", "lines", "peak RSS MiB");
    const std::pair<const char*, long> rates[] = {{"115200 baud", 11520}, {"1 MB/s", 1000000}, {"pty full speed", 0}};
    for (const auto& [name, rate] : rates) {
        const Result r = run(monitor, editor, dir.filePath("b"), seconds, rate);
        std::printf("%-16s %14.0f %10.1f %14.2f %14.2f %10d %12.1f\n", name, r.bytesPerSecond, r.cpuPercent,
                    r.keyMedianMs, r.keyWorstMs, r.blocks, double(peakKilobytes()) / 1024.0);
    }
    monitor.link().close();
    // socat would run on by itself, so it is killed, then reaped.
    kill(socat, SIGKILL);
    waitpid(socat, nullptr, 0);
    return 0;
}
