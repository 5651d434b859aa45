/*
 * Gives each test a folder of its own and the helpers that fill it, start programs and look at
 * what they left. SetUp fixes the root path that the member helpers join their relative names to,
 * so they work only after it has run, and TearDown deletes the whole tree. Texts stay UTF-8
 * throughout and become wide only at the file system or Win32 call, through
 * platform::fileSystemPath. The free functions take full paths and do not depend on the fixture.
 */
#include "support/WineFolder.h"

#include "platform/Files.h"
#include "platform/Platform.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace winetest {
namespace {

// u8string yields char8_t, which std::string does not accept, so the bytes are copied one at a
// time.
std::string utf8(const std::wstring& wide)
{
    std::string text;
    for (const char8_t c : std::filesystem::path(wide).u8string())
        text += static_cast<char>(c);
    return text;
}

} // namespace

void WineFolder::SetUp()
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // GetTempPathW ends its path with a backslash, so the name follows directly. Suite, test and
    // process id together keep test binaries running at the same time out of each other's folders.
    m_root = utf8(temp) + "ravelin-" + info->test_suite_name() + "-" + info->name() + "-" +
             std::to_string(GetCurrentProcessId());
    // Process ids are reused, so a folder left by an earlier run may bear this very name; it is
    // emptied first.
    std::filesystem::remove_all(platform::fileSystemPath(m_root));
    std::filesystem::create_directories(platform::fileSystemPath(m_root));
}

void WineFolder::TearDown()
{
    std::error_code ec;
    // The error_code form does not throw when a file is still held open, for instance by a program
    // that has not ended.
    std::filesystem::remove_all(platform::fileSystemPath(m_root), ec);
}

std::string WineFolder::makeFolder(const std::string& relative) const
{
    std::filesystem::create_directories(platform::fileSystemPath(path(relative)));
    return path(relative);
}

std::string WineFolder::writeFile(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path file = platform::fileSystemPath(path(relative));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return path(relative);
}

std::string WineFolder::copyStandin(const std::string& relative) const
{
    const std::filesystem::path target = platform::fileSystemPath(path(relative));
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(platform::fileSystemPath(standinProgram()), target,
                               std::filesystem::copy_options::overwrite_existing);
    return path(relative);
}

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(platform::fileSystemPath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string standinProgram()
{
    return platform::programDirectory() + "\\" + RAVELIN_STANDIN;
}

bool waitForEnd(platform::StartedProcess& process, int milliseconds)
{
    // The time is counted in sleeps of 10 ms, not read from a clock, so the real wait can be
    // somewhat longer. The check after the loop catches an end during the last sleep, and is the
    // only check when milliseconds is 0.
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (process.hasEnded())
            return true;
        Sleep(10);
    }
    return process.hasEnded();
}

void setEnvironment(const std::string& name, const std::optional<std::string>& value)
{
    // fileSystemPath serves here purely as the UTF-8 to wide conversion; neither the name nor the
    // value has to be a path.
    const std::wstring wideName = platform::fileSystemPath(name).wstring();
    if (value)
        SetEnvironmentVariableW(wideName.c_str(), platform::fileSystemPath(*value).wstring().c_str());
    else
        SetEnvironmentVariableW(wideName.c_str(), nullptr);
}

bool runAndWait(const std::string& program, const std::vector<std::string>& arguments)
{
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    const platform::StartResult started = platform::systemLauncher().start(request, platform::StartMode::Hidden);
    // The process is tested first, so a failed start returns false without dereferencing it. The
    // exit code plays no part in the result.
    return started.process && waitForEnd(*started.process);
}

LineEnds countLineEnds(const std::string& bytes)
{
    LineEnds ends;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        // "a\r\nb\n" counts as one crlf and one bareLf. The i > 0 test covers a line feed as the
        // very first byte, and a carriage return with no line feed after it is not counted.
        if (i > 0 && bytes[i - 1] == '\r')
            ++ends.crlf;
        else
            ++ends.bareLf;
    }
    return ends;
}

} // namespace winetest
