#include "platform/Process.h"

#include "platform/WindowsText.h"

#include <shellapi.h>
#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

class WindowsProcess : public StartedProcess {
public:
    // `job`, when there is one, holds the program and everything it starts; `output`, when there is
    // one, is the reading end of a watched program's pipe.
    WindowsProcess(HANDLE process, HANDLE job = nullptr, HANDLE output = nullptr)
        : m_process(process), m_job(job), m_output(output)
    {
    }
    ~WindowsProcess() override
    {
        stopOutput();
        CloseHandle(m_process);
        if (m_job)
            CloseHandle(m_job);
    }
    WindowsProcess(const WindowsProcess&) = delete;
    WindowsProcess& operator=(const WindowsProcess&) = delete;
    bool hasEnded() override { return WaitForSingleObject(m_process, 0) != WAIT_TIMEOUT; }
    std::optional<int> exitStatus() override
    {
        DWORD code = 0;
        if (!hasEnded() || !GetExitCodeProcess(m_process, &code))
            return std::nullopt;
        return static_cast<int>(code);
    }
    EndSignal endSignal() override { return {-1, m_process}; }
    // A hidden batch's compiler is a child of the command interpreter: ending the job ends both.
    void end() override
    {
        if (m_job)
            TerminateJobObject(m_job, 1);
        else if (!hasEnded())
            TerminateProcess(m_process, 1);
    }

    // An anonymous pipe has no readiness to wait on with the others: it is asked how much is there
    // and that much is read, so nothing waits.
    Output readOutput(std::size_t limit) override
    {
        Output output;
        output.closed = !m_output;
        while (m_output && output.bytes.size() < limit) {
            DWORD available = 0;
            if (!PeekNamedPipe(m_output, nullptr, 0, nullptr, &available, nullptr)) {
                stopOutput(); // ERROR_BROKEN_PIPE: every writer has gone
                output.closed = true;
                break;
            }
            if (available == 0)
                break;
            char buffer[16384];
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(
                {sizeof buffer, static_cast<std::size_t>(available), limit - output.bytes.size()}));
            DWORD read = 0;
            if (!ReadFile(m_output, buffer, want, &read, nullptr) || read == 0) {
                stopOutput();
                output.closed = true;
                break;
            }
            output.bytes.append(buffer, read);
        }
        return output;
    }
    void stopOutput() override
    {
        if (m_output)
            CloseHandle(m_output);
        m_output = nullptr;
    }

private:
    HANDLE m_process;
    HANDLE m_job;
    HANDLE m_output;
};

// One argument as the C runtime's command-line parser reads it back.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

bool isBatch(const std::wstring& program)
{
    if (program.size() < 4)
        return false;
    std::wstring end = program.substr(program.size() - 4);
    CharLowerBuffW(end.data(), static_cast<DWORD>(end.size()));
    return end == L".bat" || end == L".cmd";
}

std::wstring parameters(const ProcessRequest& request)
{
    std::wstring text;
    for (const std::string& argument : request.arguments)
        text += (text.empty() ? L"" : L" ") + quoted(toWide(argument));
    return text;
}

StartResult failed(DWORD error)
{
    StartResult result;
    result.error = systemErrorText(error);
    return result;
}

// The handles a watched program gets as its standard ones: the null device to read, and the writing
// end of a pipe for both outputs, whose reading end stays here.
struct WatchedHandles {
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    HANDLE reading = nullptr;
    ~WatchedHandles()
    {
        closeChildEnds();
        if (reading)
            CloseHandle(reading);
    }
    void closeChildEnds()
    {
        if (input)
            CloseHandle(input);
        if (output)
            CloseHandle(output);
        input = output = nullptr;
    }
    bool make()
    {
        SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (!CreatePipe(&reading, &output, &inherit, 0))
            return false;
        SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
        input =
            CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        if (input == INVALID_HANDLE_VALUE) {
            input = nullptr;
            return false;
        }
        return true;
    }
};

// `inJob`: the program and whatever it starts go into one job object, so that end() reaches them
// all; the program is held until it is in the job, before it can start anything. `watched`: the
// program gets those standard handles and inherits those two alone.
StartResult created(const ProcessRequest& request, DWORD flags, WORD show, bool inJob = false,
                    WatchedHandles* watched = nullptr)
{
    std::wstring program = toWide(request.program);
    std::wstring commandLine = quoted(program);
    std::wstring application;
    if (isBatch(program)) {
        // A batch file runs in the command interpreter; /s keeps the outer quotes as they are.
        wchar_t system[MAX_PATH + 1] = {};
        GetSystemDirectoryW(system, MAX_PATH + 1);
        application = std::wstring(system) + L"\\cmd.exe";
        commandLine = L"cmd.exe /d /s /c \"" + quoted(program) + L"\"";
    }
    const std::wstring args = parameters(request);
    if (!request.commandLine.empty() && application.empty())
        commandLine = toWide(request.commandLine); // the exact line a programmer's template gives
    else if (!args.empty())
        commandLine += L" " + args;
    const std::wstring folder = toWide(request.workingDirectory);
    STARTUPINFOEXW startup = {};
    startup.StartupInfo.cb = sizeof(STARTUPINFOW);
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = show;
    std::vector<char> attributeSpace;
    HANDLE inherited[2] = {};
    if (watched) {
        startup.StartupInfo.cb = sizeof(startup);
        startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = watched->input;
        startup.StartupInfo.hStdOutput = watched->output;
        startup.StartupInfo.hStdError = watched->output;
        inherited[0] = watched->input;
        inherited[1] = watched->output;
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributeSpace.resize(size);
        startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeSpace.data());
        if (!InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size) ||
            !UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                       sizeof inherited, nullptr, nullptr))
            return failed(GetLastError());
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
    PROCESS_INFORMATION info = {};
    HANDLE job = inJob ? CreateJobObjectW(nullptr, nullptr) : nullptr;
    if (job)
        flags |= CREATE_SUSPENDED;
    const BOOL made = CreateProcessW(application.empty() ? nullptr : application.c_str(), commandLine.data(), nullptr,
                                     nullptr, watched ? TRUE : FALSE, flags | CREATE_UNICODE_ENVIRONMENT, nullptr,
                                     folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &info);
    const DWORD createError = made ? 0 : GetLastError();
    if (watched) {
        DeleteProcThreadAttributeList(startup.lpAttributeList);
        watched->closeChildEnds(); // the program holds its own now; the pipe ends when it and its children close theirs
    }
    if (!made) {
        if (job)
            CloseHandle(job);
        return failed(createError);
    }
    if (job && !AssignProcessToJobObject(job, info.hProcess)) {
        // Where the system refuses a job (a program already in one that allows no other), the
        // program runs without: end() then reaches only the program itself.
        CloseHandle(job);
        job = nullptr;
    }
    if (flags & CREATE_SUSPENDED)
        ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    StartResult result;
    HANDLE reading = nullptr;
    if (watched)
        std::swap(reading, watched->reading);
    result.process = std::make_unique<WindowsProcess>(info.hProcess, job, reading);
    return result;
}

StartResult opened(const ProcessRequest& request)
{
    const std::wstring program = toWide(request.program);
    const std::wstring args = parameters(request);
    const std::wstring folder = toWide(request.workingDirectory);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    info.lpParameters = args.empty() ? nullptr : args.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info) || reinterpret_cast<INT_PTR>(info.hInstApp) <= 32)
        return failed(GetLastError());
    StartResult result;
    if (info.hProcess)
        result.process = std::make_unique<WindowsProcess>(info.hProcess);
    else
        result.error = "The shell gave no handle on the started program";
    return result;
}

class WindowsLauncher : public ProcessLauncher {
public:
    StartResult start(const ProcessRequest& request, StartMode mode) override
    {
        switch (mode) {
        case StartMode::Hidden:
            return created(request, CREATE_NO_WINDOW, SW_HIDE, true);
        case StartMode::Console:
            return opened(request);
        case StartMode::Watched: {
            if (request.inputPipe) {
                StartResult refused;
                refused.error = "A program fed through its standard input is not supported on Windows yet";
                return refused;
            }
            WatchedHandles handles;
            if (!handles.make())
                return failed(GetLastError());
            return created(request, CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, SW_HIDE, true, &handles);
        }
        case StartMode::Normal:
            break;
        }
        return created(request, 0, SW_SHOWNORMAL);
    }
};

} // namespace

ProcessLauncher& systemLauncher()
{
    static WindowsLauncher launcher;
    return launcher;
}

} // namespace platform
