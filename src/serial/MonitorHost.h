#pragma once
// What the serial monitor needs of the main window. The main window implements it; tests hand in
// a small fake.

#include <optional>
#include <string>

namespace components {
class Prompter;
} // namespace components

namespace serial {

struct ActiveSource {
    std::string name; // the document's file name, for the status line
    std::string text; // its text as UTF-8
};

class MonitorHost {
public:
    virtual ~MonitorHost() = default;
    virtual components::Prompter& prompter() = 0;
    // The active document, if there is one.
    virtual std::optional<ActiveSource> activeSource() const = 0;
};

} // namespace serial
