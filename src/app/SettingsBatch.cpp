/*
 * Collects settings writes between begin() and take(), then stores a list of them in one go. The
 * optional m_writes doubles as the state: it is empty outside a collection, and an engaged but
 * empty list means that collecting has begun.
 */
#include "app/SettingsBatch.h"

#include "platform/Platform.h"

#include <QStringList>

#include <algorithm>

namespace app {

void SettingsBatch::add(std::vector<settings::Write> writes)
{
    // Outside a collection the writes are dropped, so check collecting() first.
    if (!m_writes)
        return;
    for (settings::Write& w : writes) {
        auto same = std::find_if(m_writes->begin(), m_writes->end(),
                                 [&w](const settings::Write& o) { return o.section == w.section && o.key == w.key; });
        // A repeated key keeps its first position and takes the newest value: x=1, y=5, x=2 ends
        // as x=2, y=5.
        if (same != m_writes->end())
            same->value = std::move(w.value);
        else
            m_writes->push_back(std::move(w));
    }
}

std::vector<settings::Write> SettingsBatch::take()
{
    std::vector<settings::Write> writes = m_writes ? std::move(*m_writes) : std::vector<settings::Write>();
    // Moving the list out leaves the optional engaged, so without the reset collecting() would
    // stay true.
    m_writes.reset();
    return writes;
}

std::optional<QString> storeTogether(const std::vector<settings::Write>& writes)
{
    // One value the store cannot hold (a path with a line break) must not cost the others.
    std::vector<settings::Write> kept;
    QStringList leftOut;
    for (const settings::Write& w : writes) {
        if (settings::storable(w))
            kept.push_back(w);
        else
            leftOut.append(
                QStringLiteral("[%1] %2").arg(QString::fromStdString(w.section), QString::fromStdString(w.key)));
    }
    const QString location = QString::fromStdString(platform::settingsLocation(platform::applicationName()));
    // With nothing to keep, the store is not touched. A failed write returns at once, and its
    // message does not mention the keys left out.
    if (const auto reason = kept.empty() ? std::nullopt : settings::writeAll(kept))
        return QStringLiteral("The settings could not be written to ") + location + QStringLiteral(": ") +
               QString::fromStdString(*reason);
    if (leftOut.isEmpty())
        return std::nullopt;
    return QStringLiteral("Left out of the settings in ") + location +
           QStringLiteral(", which cannot hold their values as they are (a line break): ") +
           leftOut.join(QStringLiteral(", ")) + QStringLiteral(". The other settings were written.");
}

} // namespace app
