/*
 * Chooses the terminal that shows a compile's console: the words of the user's setting win, and
 * when there are none the known terminals are tried in order on PATH. The message for a failed
 * search is built from the same list, so it names exactly what was tried.
 */
#include "compile/logic/CompileSettings.h"

#include "compile/logic/CompileScript.h"
#include "platform/Platform.h"
#include "settings/Store.h"

namespace settings {
namespace {

bool onPath(const std::string& name)
{
    return platform::findProgram(name).has_value();
}

} // namespace

std::string supportPhone()
{
    return read(Startup, SupportPhone, DefaultSupportPhone);
}

const std::vector<std::vector<std::string>>& knownTerminals()
{
    // The first word of each entry is the program looked up, so an entry must never be empty.
    static const std::vector<std::vector<std::string>> terminals{
        {"x-terminal-emulator", "-e"},      {"xterm", "-e"}, {"konsole", "-e"}, {"xfce4-terminal", "-x"},
        {"gnome-terminal", "--wait", "--"},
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

std::string noTerminalText()
{
    std::string tried;
    for (const auto& terminal : knownTerminals())
        tried += (tried.empty() ? "" : ", ") + terminal.front();
    return "Unable to launch application.\rNo terminal program was found on PATH (tried " + tried +
           "). Name the terminal and the options that come before the program it runs in the " +
           std::string(TerminalCommand) + " setting of section " + Startup + ", such as: xterm -e";
}

std::vector<std::string> terminalCommand()
{
    const std::vector<std::string> words = build::optionWords(read(Startup, TerminalCommand, ""));
    // Words from the setting are returned without a look-up on PATH.
    return words.empty() ? firstTerminal(onPath) : words;
}

} // namespace settings
