#pragma once
// The compiler version line that the compile monitor hands to the About box. The About box shows
// it while it is loaded and drops it when it closes, as its label goes back to its design text.

#include <optional>
#include <string>

namespace about {

// Set by the compile monitor from the compiler's output; empty until then.
extern std::optional<std::string> PBPVersion;

} // namespace about
