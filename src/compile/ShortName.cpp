/*
 * Turns paths into short names and deletes files for a compile run, reporting failures through the
 * prompter instead of throwing or returning error codes. Under Wine a batch of paths goes through
 * three steps: made into lookup paths, asked of Wine, then compared with the answers. All three
 * lists share one index, so a failed path keeps its place as an empty entry and its message can
 * still name the original path.
 */
#include "compile/ShortName.h"

#include "compile/WineRun.h"
#include "compile/logic/CompileScript.h"
#include "compile/logic/CompileSettings.h"
#include "compile/logic/WineProgram.h"
#include "components/Prompter.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <filesystem>

namespace build {

namespace {

void invalidPath(components::Prompter& prompter, const std::string& path)
{
    prompter.message(QStringLiteral("Error! Invalid Path or File Name: ") + QString::fromStdString(path) +
                         QStringLiteral("\rIf problem persists contact Vennick Systems at ") +
                         QString::fromStdString(settings::supportPhone()),
                     components::AppTitle, components::Buttons::OK, components::Icon::Critical);
}

} // namespace

std::string GetShortName(components::Prompter& prompter, const std::string& path)
{
    if (const auto shortPath = platform::shortPathName(path))
        return StripNull(*shortPath);
    invalidPath(prompter, path);
    return {};
}

std::vector<std::string> wineLookupPaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> absolute;
    // A path with no short form is kept as an empty entry, which the Wine query skips. Dropping it
    // would shift later answers onto the wrong paths.
    for (const std::string& path : paths)
        absolute.push_back(platform::shortPathName(path).value_or(""));
    return absolute;
}

void reportPathsWithoutName(components::Prompter& prompter, const std::vector<std::string>& paths,
                            const std::vector<std::string>& names)
{
    // A names list that is too short counts as missing names: with three paths and one non-empty
    // name, the second and third paths are reported.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (i >= names.size() || names[i].empty())
            invalidPath(prompter, paths[i]);
}

std::vector<std::string> GetWineShortNames(components::Prompter& prompter, const std::string& wine,
                                           const std::vector<std::string>& paths)
{
    // Waits for two winepath runs, so the calling thread is held up meanwhile.
    std::vector<std::string> names = wineShortPaths(wine, wineLookupPaths(paths));
    reportPathsWithoutName(prompter, paths, names);
    return names;
}

std::optional<std::string> WineFor(components::Prompter& prompter, const std::string& program)
{
    if (auto wine = findWine())
        return wine;
    prompter.message(QString::fromStdString(wineMissingMessage(program, settings::wineProgram())), components::AppTitle,
                     components::Buttons::OK, components::Icon::Critical);
    return std::nullopt;
}

void KillFile(components::Prompter& prompter, const std::string& path)
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing past the caller.
    std::filesystem::remove(platform::fileSystemPath(path), ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        prompter.message(QString::fromStdString(ec.message()), components::AppTitle, components::Buttons::OK,
                         components::Icon::None);
}

} // namespace build
