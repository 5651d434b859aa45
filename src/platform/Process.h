#pragma once
// Starting outside programs (the compile script, the programmer, the system information program):
// hidden with a handle that can be asked or watched, in a console window, or with a normal window. Arguments
// are passed as they are, never through a shell, so no text in them can change what runs.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A started program that can be asked, without waiting, whether it has ended.
class StartedProcess {
public:
    virtual ~StartedProcess() = default;
    virtual bool hasEnded() = 0;
    // Ends a program that still runs, with what it started where the system keeps them together
    // (a hidden program and its children). A started program that cannot be ended from here
    // ignores it.
    virtual void end() {}
    // How the program ended, once hasEnded() has said so; nothing while it runs or when the
    // system does not tell. A program ended by a signal reads as 128 + the signal, as shells say.
    virtual std::optional<int> exitStatus() { return std::nullopt; }
    // What the system raises when the program ends, for an event loop to watch instead of asking
    // over and over: a descriptor that turns readable (POSIX, a pidfd) or a handle that turns
    // signalled (Windows, the process handle). Neither where the system gives none; it stays the
    // program's own and lasts as long as this object.
    struct EndSignal {
        int descriptor = -1;
        void* handle = nullptr;
    };
    virtual EndSignal endSignal() { return {}; }

    // Watched mode: what the program (and whatever it started with the same pipe) has written and
    // nobody has read yet, up to `limit` bytes, without waiting; `closed` once every writer has
    // closed its end or the reading was stopped. Other modes have no pipe: nothing, closed.
    struct Output {
        std::string bytes;
        bool closed = true;
    };
    virtual Output readOutput(std::size_t limit)
    {
        (void)limit;
        return {};
    }
    // Watched mode: a descriptor that turns readable when readOutput() has something or the pipe
    // has closed (POSIX); -1 where the system gives none (Windows: ask readOutput() now and then).
    virtual int outputDescriptor() { return -1; }
    // Reads no more: the pipe's reading end is closed. A child still writing to it gets an error.
    virtual void stopOutput() {}

    // Watched mode with `inputPipe`: writes what the program's standard input can take now, without
    // waiting, and returns how many bytes of `bytes` that was (the rest is for a later call);
    // nothing once the program has closed its end or the input was closed. Other programs: nothing.
    virtual std::optional<std::size_t> writeInput(const std::string& bytes)
    {
        (void)bytes;
        return std::nullopt;
    }
    // Closes the writing end of the program's standard input: it reads the end of its input.
    virtual void closeInput() {}
};

// Hidden: no window, its output goes nowhere, and end() ends what it started too. Console: in a
// shown console window (Windows: opened through the shell with the verb "open"). Normal: the
// program's own window, focused. Watched: no window, standard input from the null device, standard
// output and standard error together into one pipe that readOutput() empties as the program writes,
// and a process group of its own (Windows: a new process group in a job) that end() ends whole.
enum class StartMode { Hidden, Console, Normal, Watched };

struct ProcessRequest {
    std::string program;                // a path, or a name looked up on PATH
    std::vector<std::string> arguments; // without the program itself
    std::string workingDirectory;       // empty: the current one
    // Console mode on POSIX systems, which have no console of their own: the terminal that shows
    // the window and its options before the program it runs ("xterm", "-e"). The started process
    // is the terminal, which lasts as long as the program in it.
    std::vector<std::string> terminal;
    // Windows only: when not empty, the exact command line CreateProcess gets (the program then
    // parses it itself); `program` and `arguments` are its words. Other systems ignore it.
    std::string commandLine;
    // Hidden mode on POSIX systems: the file that the program's standard output is written to,
    // made for this user alone or emptied; empty: nowhere. Windows ignores it, where no helper's
    // output is read.
    std::string outputPath;
    // Watched mode: the program reads its standard input from a pipe that writeInput() fills, in
    // place of the null device. Windows: not supported yet, the start fails saying so.
    bool inputPipe = false;
};

struct StartResult {
    std::unique_ptr<StartedProcess> process; // empty when the start failed
    std::string error;                       // the system's reason when it failed
};

// The seam that the compile run and the programmer launch are handed; tests script their own.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual StartResult start(const ProcessRequest& request, StartMode mode) = 0;
};

// The operating system's launcher.
ProcessLauncher& systemLauncher();

} // namespace platform
