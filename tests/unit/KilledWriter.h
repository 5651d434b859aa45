#pragma once
// A child process that writes a file over and over until it is killed, for tests that a writer
// killed at any moment leaves the file whole.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Forks a child that calls write(0), write(1), ... for ever; returns its id once write(readyAfter)
// is done, so that the child is writing by then, or -1 when no child could be started.
inline pid_t startWriter(const std::function<void(int)>& write, int readyAfter)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        for (int i = 0;; ++i) {
            write(i);
            if (i == readyAfter)
                (void)!::write(ready[1], "x", 1);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return started ? child : -1;
}

// Kills the writer where it is and waits until it is gone.
inline void killWriter(pid_t child)
{
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}
