#include "platform/Process.h"
#include "platform/ProgramOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {
namespace {

class PosixProcess : public StartedProcess {
public:
    // A program that leads a process group of its own is ended with the whole group.
    // The pidfd (close-on-exec by itself) turns readable when the program ends; a system without
    // pidfds (Linux before 5.3) gives none, and the program's end is then found by asking.
    // `outputFd`, when not -1, is the reading end of a watched program's pipe, now this object's.
    // `inputFd`, when not -1, is the writing end of the program's standard input, now this object's.
    PosixProcess(pid_t pid, bool ownGroup, int outputFd = -1, int inputFd = -1)
        : m_pid(pid), m_ownGroup(ownGroup), m_outputFd(outputFd), m_inputFd(inputFd)
    {
#ifdef SYS_pidfd_open
        // Through syscall(): the C library's header of the wrapper is not C++-ready everywhere.
        m_endFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
    }
    ~PosixProcess() override
    {
        if (m_endFd >= 0)
            ::close(m_endFd);
        closeInput();
        stopOutput();
        // A process still running when its handle goes is waited for elsewhere, so that it leaves
        // no zombie behind when it ends.
        if (!hasEnded()) {
            const pid_t pid = m_pid;
            std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
        }
    }
    PosixProcess(const PosixProcess&) = delete;
    PosixProcess& operator=(const PosixProcess&) = delete;
    bool hasEnded() override
    {
        if (m_ended)
            return true;
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        m_ended = r == m_pid || (r < 0 && errno == ECHILD);
        if (r == m_pid)
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_ended;
    }
    std::optional<int> exitStatus() override
    {
        return hasEnded() ? m_status : std::nullopt;
    }
    void end() override
    {
        if (!hasEnded())
            ::kill(m_ownGroup ? -m_pid : m_pid, SIGKILL);
    }
    EndSignal endSignal() override
    {
        return {m_endFd, nullptr};
    }
    Output readOutput(std::size_t limit) override
    {
        Output output;
        output.closed = m_outputFd < 0;
        char buffer[16384];
        while (!output.closed && output.bytes.size() < limit) {
            const std::size_t want = std::min(sizeof buffer, limit - output.bytes.size());
            const ssize_t n = ::read(m_outputFd, buffer, want);
            if (n > 0) {
                output.bytes.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            stopOutput(); // the end of the pipe, or a fault that leaves nothing more to read
            output.closed = true;
        }
        return output;
    }
    int outputDescriptor() override
    {
        return m_outputFd;
    }
    void stopOutput() override
    {
        if (m_outputFd >= 0)
            ::close(m_outputFd);
        m_outputFd = -1;
    }

    std::optional<std::size_t> writeInput(const std::string& bytes) override
    {
        if (m_inputFd < 0)
            return std::nullopt;
        // A program that has closed its input would raise SIGPIPE, which ends the writer: it is held
        // back for this write and taken from the pending ones when the write raised it.
        sigset_t pipeSignal, before;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
        std::size_t written = 0;
        bool broken = false;
        while (written < bytes.size()) {
            const ssize_t n = ::write(m_inputFd, bytes.data() + written, bytes.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            broken = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            break;
        }
        if (broken) {
            const timespec none{0, 0};
            while (::sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (broken) {
            closeInput();
            return written ? std::optional<std::size_t>(written) : std::nullopt;
        }
        return written;
    }
    void closeInput() override
    {
        if (m_inputFd >= 0)
            ::close(m_inputFd);
        m_inputFd = -1;
    }

private:
    pid_t m_pid;
    bool m_ownGroup;
    int m_outputFd = -1;
    int m_inputFd = -1;
    int m_endFd = -1;
    bool m_ended = false;
    std::optional<int> m_status;
};

std::vector<std::string> commandWords(const ProcessRequest& request, StartMode mode)
{
    std::vector<std::string> words;
    if (mode == StartMode::Console)
        words = request.terminal;
    words.push_back(request.program);
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    return words;
}

class PosixLauncher : public ProcessLauncher {
public:
    StartResult start(const ProcessRequest& request, StartMode mode) override
    {
        StartResult result;
        if (mode == StartMode::Console && request.terminal.empty()) {
            result.error = "No terminal program was found";
            return result;
        }
        std::vector<std::string> words = commandWords(request, mode);
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);

        // A watched program writes both its outputs into one pipe, read here without waiting; the
        // ends are close-on-exec, so only the program's own 1 and 2 reach it.
        int pipeEnds[2] = {-1, -1};
        if (mode == StartMode::Watched && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            result.error = std::strerror(errno);
            return result;
        }
        // A watched program that reads its input from the IDE gets a pipe's reading end as it.
        int inputEnds[2] = {-1, -1};
        if (mode == StartMode::Watched && request.inputPipe && ::pipe2(inputEnds, O_CLOEXEC) != 0) {
            result.error = std::strerror(errno);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            return result;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (inputEnds[0] >= 0)
            posix_spawn_file_actions_adddup2(&actions, inputEnds[0], 0);
        else
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (mode == StartMode::Watched) {
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
        }
        if (mode == StartMode::Hidden) {
            if (request.outputPath.empty())
                posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            else
                posix_spawn_file_actions_addopen(&actions, 1, request.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                                 0600);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        if (!request.workingDirectory.empty())
            posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory.c_str());
        // A hidden program (the compile script) and a watched one (the programmer) get a process
        // group of their own, so that ending one ends what it runs as well.
        const bool ownGroup = mode == StartMode::Hidden || mode == StartMode::Watched;
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (ownGroup) {
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&attributes, 0);
        }
        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (pipeEnds[1] >= 0)
            ::close(pipeEnds[1]);
        if (inputEnds[0] >= 0)
            ::close(inputEnds[0]);
        if (rc != 0) {
            if (pipeEnds[0] >= 0)
                ::close(pipeEnds[0]);
            if (inputEnds[1] >= 0)
                ::close(inputEnds[1]);
            result.error = std::strerror(rc);
            return result;
        }
        if (pipeEnds[0] >= 0)
            ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
        if (inputEnds[1] >= 0)
            ::fcntl(inputEnds[1], F_SETFL, ::fcntl(inputEnds[1], F_GETFL) | O_NONBLOCK);
        result.process = std::make_unique<PosixProcess>(pid, ownGroup, pipeEnds[0], inputEnds[1]);
        return result;
    }
};

} // namespace

std::optional<std::string> programOutput(const std::string& program, const std::vector<std::string>& arguments,
                                         int timeoutSeconds)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (rc != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }

    std::string output;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    if (timedOut)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

ProcessLauncher& systemLauncher()
{
    static PosixLauncher launcher;
    return launcher;
}

} // namespace platform
