/*
 * Runs socat as a child process that joins two pseudo-terminals, and plays the device on one of
 * them through a non-blocking descriptor. start() has to succeed before openPeer(), and openPeer()
 * before any transfer. write() and read() poll and process Qt events while they wait, so a reader
 * or writer on the same thread can do its part. The destructor closes the descriptor first, then
 * ends socat.
 */
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace {

// How long a pty link or a byte may take to come: generous, as the machine may be busy.
constexpr int WaitMilliseconds = 10000;

} // namespace

PtyPair::PtyPair(const QString& folder) : m_folder(folder) {}

PtyPair::~PtyPair()
{
    closePeer();
    kill();
}

bool PtyPair::start()
{
    const QByteArray left = "pty,raw,echo=0,link=" + a().toLocal8Bit();
    const QByteArray right = "pty,raw,echo=0,link=" + b().toLocal8Bit();
    const char* argv[] = {"socat", left.constData(), right.constData(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // socat's own messages are of no use to the test.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp looks for socat in PATH and returns the error number itself. On failure m_pid
    // goes back to -1, so kill() has nothing to signal.
    const int rc = posix_spawnp(&m_pid, "socat", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_pid = -1;
        return false;
    }
    // The links appear some time after the spawn, so they are polled every 5 ms. After a timeout
    // m_pid is still set, and kill() ends the socat that was started.
    const QDeadlineTimer deadline(WaitMilliseconds);
    while (!deadline.hasExpired()) {
        if (QFile::exists(a()) && QFile::exists(b()))
            return true;
        QThread::msleep(5);
    }
    return false;
}

void PtyPair::kill()
{
    // ::kill with 0 or a negative id would signal a process group or, for -1, every process it may
    // reach.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Waiting reaps the child, so no zombie stays behind, and makes sure it has ended before its
    // links are removed.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    // A killed socat leaves its links behind; a new pair makes them again.
    QFile::remove(a());
    QFile::remove(b());
}

bool PtyPair::openPeer()
{
    closePeer();
    // O_NOCTTY keeps the pty from becoming the controlling terminal; O_NONBLOCK lets readNow()
    // return when nothing has come.
    m_fd = ::open(b().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        return false;
    termios t{};
    if (tcgetattr(m_fd, &t) == 0) {
        // Raw mode passes bytes as they are, without echo, line buffering or newline translation.
        cfmakeraw(&t);
        tcsetattr(m_fd, TCSANOW, &t);
    }
    return true;
}

void PtyPair::closePeer()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool PtyPair::write(const QByteArray& bytes)
{
    qsizetype done = 0;
    const QDeadlineTimer deadline(WaitMilliseconds);
    while (done < bytes.size() && !deadline.hasExpired()) {
        // A write may take only part: if 6 of 10 bytes go, the next call starts at offset 6 with 4
        // left. A full buffer (EAGAIN) or an interruption (EINTR) leads to another try until the
        // deadline; another error gives up at once.
        const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
    return done == bytes.size();
}

QByteArray PtyPair::readNow()
{
    QByteArray out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        // Nothing to read, a closed end and an error all stop the loop alike, and what was
        // gathered so far is returned.
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    return out;
}

QByteArray PtyPair::read(qsizetype count)
{
    QByteArray out;
    const QDeadlineTimer deadline(WaitMilliseconds);
    // The result can be longer than `count`, since readNow() takes everything there is, or shorter
    // once the deadline has passed, so the caller has to check it.
    while (out.size() < count && !deadline.hasExpired()) {
        out += readNow();
        if (out.size() < count) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
    return out;
}
