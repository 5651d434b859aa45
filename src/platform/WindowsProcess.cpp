#include "platform/Process.h"

#include "platform/WindowsText.h"

#include <shellapi.h>
#include <windows.h>

namespace platform {
namespace {

class WindowsProcess : public StartedProcess {
public:
    // `job`, when there is one, holds the program and everything it starts.
    WindowsProcess(HANDLE process, HANDLE job = nullptr) : m_process(process), m_job(job) {}
    ~WindowsProcess() override
    {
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

private:
    HANDLE m_process;
    HANDLE m_job;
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

// `inJob`: the program and whatever it starts go into one job object, so that end() reaches them
// all; the program is held until it is in the job, before it can start anything.
StartResult created(const ProcessRequest& request, DWORD flags, WORD show, bool inJob = false)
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
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION info = {};
    HANDLE job = inJob ? CreateJobObjectW(nullptr, nullptr) : nullptr;
    if (job)
        flags |= CREATE_SUSPENDED;
    if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), commandLine.data(), nullptr, nullptr,
                        FALSE, flags | CREATE_UNICODE_ENVIRONMENT, nullptr, folder.empty() ? nullptr : folder.c_str(),
                        &startup, &info)) {
        const DWORD error = GetLastError();
        if (job)
            CloseHandle(job);
        return failed(error);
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
    result.process = std::make_unique<WindowsProcess>(info.hProcess, job);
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
