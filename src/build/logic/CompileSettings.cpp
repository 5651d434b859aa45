/*
 * Finds the command that opens a terminal window, and reads the support number from the store.
 * Words stored by the user win; without them the known terminals are tried in order against the
 * folders on PATH.
 */
#include "build/logic/CompileSettings.h"

#include "build/logic/CompileScript.h"
#include "settings/Store.h"

#include <cstdlib>
#include <filesystem>

namespace settings {
namespace {

bool onPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string rest = path;
    for (;;) {
        const auto colon = rest.find(':');
        // At the last folder colon is npos, and substr then takes all that is left. An empty
        // entry, as between the colons of "/usr/bin::/bin", means the current folder.
        const std::string folder = rest.substr(0, colon);
        std::error_code ec;
        const auto candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        // The error code makes a folder that cannot be read count as a miss instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec))
            return true;
        if (colon == std::string::npos)
            break;
        rest = rest.substr(colon + 1);
    }
    return false;
}

} // namespace

std::string supportPhone() { return read(Startup, SupportPhone, DefaultSupportPhone); }

const std::vector<std::vector<std::string>>& knownTerminals()
{
    // The order is the order of preference. The first word of a row is the program looked for; the
    // others are the options that go ahead of the command to run.
    static const std::vector<std::vector<std::string>> terminals{
        {"x-terminal-emulator", "-e"}, {"xterm", "-e"},           {"konsole", "-e"},
        {"xfce4-terminal", "-x"},      {"gnome-terminal", "--wait", "--"},
    };
    return terminals;
}

std::vector<std::string> firstTerminal(const std::function<bool(const std::string&)>& found)
{
    for (const auto& terminal : knownTerminals())
        if (found(terminal.front()))
            return terminal;
    return {};
}

std::vector<std::string> terminalCommand()
{
    // A setting of blanks alone splits into no words and so counts as not set.
    const std::vector<std::string> words = build::optionWords(read(Startup, TerminalCommand, ""));
    return words.empty() ? firstTerminal(onPath) : words;
}

} // namespace settings
