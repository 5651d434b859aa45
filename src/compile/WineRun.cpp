#include "compile/WineRun.h"

#include "compile/logic/WineProgram.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/ProgramOutput.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace build {
namespace {

// winepath in one Wine start for all the paths, waited for; a path it cannot read (a line end in it)
// gets none.
std::vector<std::string> winePath(const std::string& wine, const char* form, const std::vector<std::string>& paths)
{
    const WinePathQuery query = winePathQuery(form, paths);
    if (query.asked.empty())
        return std::vector<std::string>(paths.size());
    return winePathForms(query, paths.size(), platform::programOutput(wine, query.arguments, WinePathSeconds));
}

// Linux runs a file by its content, not its name: an ELF program or a "#!" script named PBPW.EXE
// is one of its own.
bool isNativeProgram(std::string_view start)
{
    return start.starts_with("#!") || start.starts_with("\x7f"
                                                        "ELF");
}

} // namespace

bool runsThroughWine(const std::string& path)
{
    // Windows runs its own programs.
    if (platform::isWindows || !isWindowsProgram(path))
        return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(platform::fileSystemPath(path), ec))
        return false;
    std::string start(4, '\0');
    std::ifstream file(platform::fileSystemPath(path), std::ios::binary);
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    return !isNativeProgram(start);
}

std::optional<std::string> findWine()
{
    return platform::findProgram(settings::wineProgram());
}

WinePathQuery winePathQuery(const char* form, const std::vector<std::string>& paths)
{
    WinePathQuery query{{"winepath", form}, {}};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty() || paths[i].find_first_of("\r\n") != std::string::npos)
            continue;
        query.arguments.push_back(paths[i]);
        query.asked.push_back(i);
    }
    return query;
}

std::vector<std::string> winePathForms(const WinePathQuery& query, std::size_t pathCount,
                                       const std::optional<std::string>& output)
{
    std::vector<std::string> forms(pathCount);
    if (!output || query.asked.empty())
        return forms;
    const std::vector<std::string> lines = outputLines(*output, query.asked.size());
    for (std::size_t k = 0; k < query.asked.size(); ++k)
        forms[query.asked[k]] = lines[k];
    return forms;
}

std::vector<std::string> wineWindowsPaths(const std::string& wine, const std::vector<std::string>& paths)
{
    return winePath(wine, "-w", paths);
}

std::vector<std::string> wineShortPaths(const std::string& wine, const std::vector<std::string>& paths)
{
    return winePath(wine, "-s", wineWindowsPaths(wine, paths));
}

} // namespace build
