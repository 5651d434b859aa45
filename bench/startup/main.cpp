// Start-up time: from just before the process is started to the main window shown with its
// document, median of repeated runs, beside a bare Qt window started the same way.
//
//   bench_startup [runs] [file]     (QT_QPA_PLATFORM picks the platform; offscreen when unset)

#include "app/MDIMain.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The monotonic clock is common to all processes of the machine, so a child can subtract a reading
// its parent took.
long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Reports the time once the window is exposed and its first events are handled, then ends at once.
int child(int argc, char** argv, const std::string& kind, long long startNs, const QString& file)
{
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    if (kind == "bare")
        window = std::make_unique<QWidget>();
    else
        window = std::make_unique<app::MDIMain>(QStringList{file});
    window->resize(600, 400);
    window->show();
    auto* poll = new QTimer(&application);
    QObject::connect(poll, &QTimer::timeout, [&] {
        // The native window handle is null until the platform window exists, so it is tested
        // first.
        if (!window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        // Lets the events that came with the exposure, such as the first paint, finish before the
        // clock is read.
        QApplication::processEvents();
        std::printf("%lld\n", nowNs() - startNs);
        // Output to a pipe is buffered and _Exit does not flush it, so without this the parent
        // would read nothing.
        std::fflush(stdout);
        std::_Exit(0);
    });
    // A zero interval fires on each pass of the event loop, so the exposure is noticed with little
    // delay.
    poll->start(0);
    return application.exec();
}

// Starts this same executable again as a child and reads the nanoseconds it prints: 123456789
// becomes 123.456789 ms. The result is -1 when the pipe fails or nothing is read.
double runOnce(const char* self, const std::string& kind, const std::string& file)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // Read before the fork, so process creation and program loading are part of the time.
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        const std::string startText = std::to_string(start);
        // The order must match what main takes from argv[1] to argv[4].
        execl(self, self, "--child", kind.c_str(), startText.c_str(), file.c_str(), nullptr);
        // Reached only when execl fails; _exit leaves the stdio buffers copied from the parent
        // unflushed.
        _exit(127);
    }
    // With its own write end open, the parent would never see end of file from a child that dies
    // silently.
    close(fds[1]);
    char buf[64] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return n > 0 ? std::atoll(buf) / 1e6 : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc >= 5 && std::string(argv[1]) == "--child")
        return child(1, argv, argv[2], std::atoll(argv[3]), QString::fromLocal8Bit(argv[4]));

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const auto tmp = std::filesystem::temp_directory_path() / ("ravelin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(tmp);
    // Children inherit the environment through fork and execl, so this must precede the first run.
    setenv("RAVELIN_SETTINGS", (tmp / "settings.ini").c_str(), 1);
    const std::string file = argc > 2 ? argv[2] : (tmp / "Untitled.pbp").string();

    std::vector<double> bare, ide;
    runOnce(argv[0], "bare", file); // warm the page cache
    runOnce(argv[0], "app", file);
    // Alternating the two kinds spreads a change in machine load over both series.
    for (int i = 0; i < runs; ++i) {
        bare.push_back(runOnce(argv[0], "bare", file));
        ide.push_back(runOnce(argv[0], "app", file));
    }
    std::filesystem::remove_all(tmp);
    const double b = median(bare), a = median(ide);
    std::printf("platform %s, %d runs each, median ms to the window shown\n", std::getenv("QT_QPA_PLATFORM"), runs);
    std::printf("bare Qt window: %.1f ms\n", b);
    std::printf("ravelin:        %.1f ms\n", a);
    std::printf("ratio:          %.2f\n", b > 0 ? a / b : 0.0);
    return 0;
}
