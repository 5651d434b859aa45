#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

class PosixProcess : public StartedProcess {
public:
    explicit PosixProcess(pid_t pid) : m_pid(pid) {}
    ~PosixProcess() override
    {
        if (!m_ended)
            ::waitpid(m_pid, nullptr, WNOHANG);
    }
    bool hasEnded() override
    {
        if (m_ended)
            return true;
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        m_ended = r == m_pid || (r < 0 && errno == ECHILD);
        return m_ended;
    }

private:
    pid_t m_pid;
    bool m_ended = false;
};

class PosixLauncher : public ProcessLauncher {
public:
    StartResult start(const ProcessRequest& request, StartMode) override
    {
        std::vector<std::string> words{request.program};
        words.insert(words.end(), request.arguments.begin(), request.arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (!request.workingDirectory.empty())
            posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory.c_str());
        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        StartResult result;
        if (rc != 0)
            result.error = std::strerror(rc);
        else
            result.process = std::make_unique<PosixProcess>(pid);
        return result;
    }
};

} // namespace

ProcessLauncher& systemLauncher()
{
    static PosixLauncher launcher;
    return launcher;
}

} // namespace platform
