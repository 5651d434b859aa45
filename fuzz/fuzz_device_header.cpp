// gputils' device header reader over any text: what it reads is consistent (bits at positions 0 to
// 7 under a named register, each register once, defaults within their options), every register and
// bit it read has help, and a configuration block can always be written, whatever is chosen.

#include "Check.h"
#include "components/logic/DeviceHeader.h"
#include "platform/Platform.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The reader looks for header folders through the platform; the text alone is under test here.
namespace platform {
std::optional<std::string> environmentValue(const std::string&)
{
    return std::nullopt;
}
std::optional<std::string> findProgram(const std::string&)
{
    return std::nullopt;
}
} // namespace platform

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int pick = input.ConsumeIntegralInRange<int>(-2, 40);
    const std::string text = input.ConsumeRemainingBytesAsString();
    const components::DeviceHeader header = components::parseDeviceHeader(text);

    std::set<std::string> registers;
    for (const auto& reg : header.registers) {
        FUZZ_CHECK(!reg.name.empty());
        FUZZ_CHECK(registers.insert(reg.name).second);
        FUZZ_CHECK(header.findRegister(reg.name) != nullptr);
        FUZZ_CHECK(components::registerHelp(header, reg.name).has_value());
    }
    for (const auto& bit : header.bits) {
        FUZZ_CHECK(!bit.name.empty() && !bit.registerName.empty());
        FUZZ_CHECK(bit.position >= 0 && bit.position <= 7);
        FUZZ_CHECK(components::registerHelp(header, bit.name).has_value());
    }
    std::vector<std::vector<int>> chosen;
    for (const auto& word : header.configWords) {
        chosen.emplace_back();
        for (const auto& setting : word.settings) {
            FUZZ_CHECK(setting.options.empty() ||
                       (setting.defaultOption >= 0 && setting.defaultOption < int(setting.options.size())));
            chosen.back().push_back(pick);
        }
    }
    const std::string block = components::configBlock(header, chosen, "\n");
    FUZZ_CHECK(block.rfind("#CONFIG\n", 0) == 0);
    FUZZ_CHECK(block.size() >= 19 && block.compare(block.size() - 11, 11, "#ENDCONFIG\n") == 0);
    return 0;
}
