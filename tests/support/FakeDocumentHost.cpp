/*
 * Searches the recorded stores from oldest to newest without stopping at a match, so a later write
 * of the same section and key replaces an earlier one.
 */
#include "support/FakeDocumentHost.h"

std::string FakeDocumentHost::stored(const std::string& section, const std::string& key) const
{
    std::string value = "<absent>";
    for (const auto& store : stores)
        for (const settings::Write& w : store)
            if (w.section == section && w.key == key)
                value = w.value;
    return value;
}
