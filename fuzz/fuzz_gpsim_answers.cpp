// The reading of gpsim's answers over any bytes cut into any chunks: the UART bytes, the chunk
// marks, the faults and the last cycle count are those of the bytes read whole, and a register
// read is a name as gpsim writes one.

#include "Check.h"
#include "simulate/logic/Answers.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void add(simulate::Answers& all, const simulate::Answers& more)
{
    all.uartBytes += more.uartBytes;
    for (const auto& [name, value] : more.registers)
        all.registers[name] = value;
    if (more.cycles)
        all.cycles = more.cycles;
    all.chunksEnded.insert(all.chunksEnded.end(), more.chunksEnded.begin(), more.chunksEnded.end());
    all.faults.insert(all.faults.end(), more.faults.begin(), more.faults.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::vector<std::string> chunks;
    std::string whole;
    while (input.remaining_bytes() > 0) {
        chunks.push_back(input.ConsumeRandomLengthString(64));
        whole += chunks.back();
    }
    simulate::AnswerReader cut;
    simulate::Answers fromChunks;
    for (const std::string& chunk : chunks)
        add(fromChunks, cut.feed(chunk));
    add(fromChunks, cut.finish());

    simulate::AnswerReader once;
    simulate::Answers fromWhole = once.feed(whole);
    add(fromWhole, once.finish());

    FUZZ_CHECK(fromChunks.uartBytes == fromWhole.uartBytes);
    FUZZ_CHECK(fromChunks.chunksEnded == fromWhole.chunksEnded);
    FUZZ_CHECK(fromChunks.faults == fromWhole.faults);
    FUZZ_CHECK(fromChunks.cycles == fromWhole.cycles);
    FUZZ_CHECK(fromChunks.registers == fromWhole.registers);
    // A register read is a name as gpsim writes one. (Bytes the program sent may stand inside the
    // line that names it, so the name need not stand in the bytes as one piece.)
    for (const auto& [name, value] : fromWhole.registers) {
        FUZZ_CHECK(!name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'));
        for (const char c : name)
            FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.');
    }
    return 0;
}
