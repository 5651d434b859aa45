#pragma once
// What the simulator needs of the main window. The main window implements it.

namespace components {
class Prompter;
} // namespace components

namespace simulate {

class SimulateHost {
public:
    virtual ~SimulateHost() = default;
    virtual components::Prompter& prompter() = 0;
};

} // namespace simulate
