/*
 * Wraps two file system calls so that their failures reach the user as message boxes instead of
 * exceptions. Neither function stops its caller: GetShortName signals failure by empty text, and
 * KillFile returns nothing at all.
 */
#include "build/ShortName.h"

#include "build/logic/CompileScript.h"
#include "build/logic/CompileSettings.h"
#include "components/Prompter.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <filesystem>

namespace build {

std::string GetShortName(components::Prompter& prompter, const std::string& path)
{
    // StripNull cuts the text at its first null character, so no padding behind the name gets into
    // a script line.
    if (const auto shortPath = platform::shortPathName(path))
        return StripNull(*shortPath);
    prompter.message(QStringLiteral("Error! Invalid Path or File Name: ") + QString::fromStdString(path) +
                         QStringLiteral("\rIf problem persists contact Vennick Systems at ") +
                         QString::fromStdString(settings::supportPhone()),
                     components::AppTitle, components::Buttons::OK, components::Icon::Critical);
    return {};
}

void KillFile(components::Prompter& prompter, const std::string& path)
{
    // With an error code, remove reports a failure here instead of throwing.
    std::error_code ec;
    std::filesystem::remove(platform::fileSystemPath(path), ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        prompter.message(QString::fromStdString(ec.message()), components::AppTitle, components::Buttons::OK,
                         components::Icon::None);
}

} // namespace build
