#include "app/SettingsBatch.h"

#include "platform/Platform.h"

#include <algorithm>

namespace app {

void SettingsBatch::add(std::vector<settings::Write> writes)
{
    if (!m_writes)
        return;
    for (settings::Write& w : writes) {
        auto same = std::find_if(m_writes->begin(), m_writes->end(),
                                 [&w](const settings::Write& o) { return o.section == w.section && o.key == w.key; });
        if (same != m_writes->end())
            same->value = std::move(w.value);
        else
            m_writes->push_back(std::move(w));
    }
}

std::vector<settings::Write> SettingsBatch::take()
{
    std::vector<settings::Write> writes = m_writes ? std::move(*m_writes) : std::vector<settings::Write>();
    m_writes.reset();
    return writes;
}

std::optional<QString> storeTogether(const std::vector<settings::Write>& writes)
{
    const auto reason = settings::writeAll(writes);
    if (!reason)
        return std::nullopt;
    return QStringLiteral("The settings could not be written to ") +
           QString::fromStdString(platform::settingsLocation(platform::applicationName())) + QStringLiteral(": ") +
           QString::fromStdString(*reason);
}

} // namespace app
