#pragma once
// The program's version, as the build gives it (major, minor, revision).

#include <string>

namespace components {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

ProgramVersion programVersion();

// The three numbers as decimal integers one after another: 1.7.1 gives "171".
std::string versionDigits(const ProgramVersion& version);

} // namespace components
