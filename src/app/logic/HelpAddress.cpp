/*
 * Compares the identifier with fixed strings, exactly and case-sensitively, and builds the address
 * by plain joining of the configured site or mail address with a fixed path, query or subject.
 * Version digits 3000 give a mail subject ending in "Version: 3000".
 */
#include "app/logic/HelpAddress.h"

namespace app {

std::optional<std::string> helpAddress(const std::string& id, const HelpSites& sites, const std::string& versionDigits)
{
    const std::string& site = sites.makerWebSite;
    if (id == "ID_Update")
        return site + "/check4update.aspx?app=Ravelin&ver=" + versionDigits;
    if (id == "ID_OrderOnline" || id == "ID_TallowbyHomePage")
        return site + "/Category.aspx?CategoryID=2";
    if (id == "ID_ProductUpdates")
        return site + "/ViewPage.aspx?ContentCode=RAVELINVersionInfo";
    if (id == "ID_BugReport")
        return "mailto:" + sites.supportMail + "?subject=[Ravelin] Version: " + versionDigits;
    if (id == "ID_VennickSystemsHomePage")
        return site;
    if (id == "ID_melabs")
        return sites.compilerVendorWebSite;
    return std::nullopt;
}

} // namespace app
