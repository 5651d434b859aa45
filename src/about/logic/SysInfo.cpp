/*
 * Picks the system information program from registry values or from a list of names; the caller
 * passes in the look-ups, so just the order of preference is decided here.
 */
#include "about/logic/SysInfo.h"

#include "settings/Store.h"

#include <sstream>

namespace about {

std::string sysInfoPrograms()
{
    return settings::read(settings::Startup, SysInfoPrograms, SysInfoProgramsDefault);
}

std::vector<std::string> programWords(const std::string& list)
{
    std::istringstream in(list);
    std::vector<std::string> words;
    // Any run of white space separates words, so extra blanks give no empty entries and a path
    // containing a blank is split.
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::optional<std::string> registeredSysInfo(const RegistryLookup& lookup, const FileExists& exists)
{
    // A PATH value wins at once, without the existence check that the folder's program gets.
    if (auto path = lookup("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"))
        return path;
    if (auto folder = lookup("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO")) {
        const std::string program = *folder + "\\MSINFO32.EXE";
        if (exists(program))
            return program;
    }
    return std::nullopt;
}

std::optional<std::string> firstInstalled(const std::vector<std::string>& programs, const ProgramFinder& find)
{
    for (const std::string& name : programs)
        if (auto path = find(name))
            return path;
    return std::nullopt;
}

} // namespace about
