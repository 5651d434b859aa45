#pragma once
// The addresses the Help menu's links hand to the shell.

#include <optional>
#include <string>

namespace app {

// Where the links point; each is a setting of its own.
struct HelpSites {
    std::string makerWebSite;
    std::string supportMail;
    std::string compilerVendorWebSite;
};

// The address for a help command's identifier with the program's version digits, or nothing
// when the identifier is no help link.
std::optional<std::string> helpAddress(const std::string& id, const HelpSites& sites, const std::string& versionDigits);

} // namespace app
