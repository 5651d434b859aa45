#pragma once
// The shut-down stores its keys and those of the closing documents in one store. Meanwhile they
// collect here; a later write of a key replaces the earlier one, so each key is stored once.

#include "compile/logic/Settings.h"

#include <QString>

#include <optional>
#include <vector>

namespace app {

class SettingsBatch {
public:
    void begin() { m_writes.emplace(); }
    bool collecting() const { return m_writes.has_value(); }
    void add(std::vector<settings::Write> writes);
    // Ends the collection and hands over what it holds.
    std::vector<settings::Write> take();

private:
    std::optional<std::vector<settings::Write>> m_writes;
};

// Writes the keys in one store. When that fails, returns the message for the user, naming the
// settings file and the reason. A key whose value the store cannot hold is left out and the others
// are written; the message then names the keys left out.
std::optional<QString> storeTogether(const std::vector<settings::Write>& writes);

} // namespace app
