// F6 with the programmer's output shown: the time from the programmer's end to its exit-status line
// in the output window, beside a bare wait for the same program's end on its pidfd; median of
// repeated runs. The programmer is a two-line script that writes the clock's time as its last act.
//
//   bench_programmer [runs]     (offscreen)

#include "app/MDIMain.h"
#include "compile/CompilerScreen.h"
#include "compile/ProgrammerRun.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

// Times the same script twice over: first spawned directly and heard on a pidfd, then started by
// F6 in the real main window. Both loops subtract the time the script wrote into the stamp file
// from the time its end was noticed, so they share that file and the wall clock. The script,
// settings and device files are written before either loop starts, and each F6 round first drops
// the previous round's output window.
extern char** environ;

namespace {

// The wall clock in nanoseconds, as `date +%s%N` writes it.
long long now()
{
    timespec t{};
    // The other end of each measured span comes from `date` in another process, so this has to be
    // the same wall clock; a steady clock could not be subtracted from it.
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

long long endStamp(const std::string& file)
{
    std::ifstream in(file);
    // Stays 0 when the file cannot be opened.
    long long stamp = 0;
    in >> stamp;
    return stamp;
}

// Sorts its own copy and needs at least one value; an even count gives the upper of the two middle
// ones, index 2 of 4.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, which is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string programmer = folder + "/programmer";
    const std::string stamp = folder + "/ended";
    // The temporary stream closes at the end of the statement, so the script is whole on disk
    // before it is run. Its first argument is the stamp file, which each run overwrites.
    std::ofstream(programmer) << "#!/bin/sh\necho programming\ndate +%s%N >\"$1\"\n";
    QFile::setPermissions(QString::fromStdString(programmer), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::ofstream(folder + "/blink.pbp") << "HIGH 0\n";
    std::ofstream(folder + "/device.ide") << "PIC16F84: PBC PORTA=5 PORTB=8\n";
    std::ofstream(folder + "/settings.ini")
        << "[Startup]\nProgrammerType=3\nProgrammerPathNameOther=" << programmer
        << "\nProgrammerCommandLineOptionsOther=" << stamp << "\nProgrammerShowOutputOther=1\nAutoCloseCW=0\n";
    setenv("RAVELIN_SETTINGS", (folder + "/settings.ini").c_str(), 1);
    platform::setProgramDirectoryForTesting(folder);

    // The floor: the same program started and its end heard on a pidfd, nothing else.
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> words{programmer, stamp};
        char* args[] = {words[0].data(), words[1].data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, args[0], nullptr, nullptr, args, environ) != 0)
            return 1;
        // A pidfd turns readable when its process ends. The child is not reaped until after the
        // wait, so its pid stays valid here even if it has already exited.
        const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        pollfd ended{fd, POLLIN, 0};
        ::poll(&ended, 1, 10000);
        // Read before the close and the reaping, to keep their cost out of the figure.
        const long long heard = now();
        ::close(fd);
        ::waitpid(pid, nullptr, 0);
        bare.push_back(static_cast<double>(heard - endStamp(stamp)) / 1e6);
    }

    app::MDIMain main(QStringList{QString::fromStdString(folder + "/blink.pbp")});
    main.show();
    QApplication::setActiveWindow(&main);
    if (!QTest::qWaitForWindowActive(&main))
        return 1;
    QsciScintilla* editor = main.activeDocument()->View().editor();
    std::vector<double> shown;
    for (int i = 0; i < runs; ++i) {
        // There is no window in the first round, and deleting a null pointer does nothing.
        delete main.compileSession().screen.data();
        QApplication::setActiveWindow(&main);
        if (!QTest::qWaitForWindowActive(&main))
            return 1;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F6);
        auto* run = qobject_cast<build::ProgrammerRun*>(main.compileSession().programmer.data());
        if (!run) {
            std::fprintf(stderr, "the programmer did not start\n");
            return 1;
        }
        QEventLoop loop;
        // Zero also means "not heard": it is still 0 if the ten-second timer ends the loop first.
        long long lineShown = 0;
        // Emitted right after the exit-status line went into the window.
        QObject::connect(run, &build::ProgrammerRun::ended, &loop, [&] {
            lineShown = now();
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        auto* screen = main.compileSession().screen.data();
        if (!lineShown || !screen || !screen->CompilerOutput().text().endsWith("exit status 0")) {
            std::fprintf(stderr, "the exit-status line did not show\n");
            return 1;
        }
        shown.push_back(static_cast<double>(lineShown - endStamp(stamp)) / 1e6);
    }
    const double b = median(bare);
    const double s = median(shown);
    std::printf("end heard on a pidfd (bare):        %8.3f ms (median of %d)\n", b, runs);
    std::printf("end to the exit-status line shown:  %8.3f ms (median of %d)\n", s, runs);
    // The difference of the two medians, not a median of paired differences.
    std::printf("ours (difference):                  %8.3f ms\n", s - b);
    platform::setProgramDirectoryForTesting("");
    return 0;
}
