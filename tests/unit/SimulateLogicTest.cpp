// The simulator's logic: the device to gpsim model table, the settings and defines a run reads,
// the commands written to gpsim and the reading of its answers (text as gpsim 0.31 writes it).
#include "simulate/logic/Answers.h"
#include "simulate/logic/CommandStream.h"
#include "simulate/logic/ProcessorMap.h"
#include "simulate/logic/SimulatorSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace simulate;

namespace {

// A row of the table below; nullopt as the model means that the device has none in gpsim's table
// and must not be given a similar one.
struct ModelCase {
    const char* device;
    std::optional<std::string> model;
};

class ProcessorMapTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ProcessorMapTest, DeviceRunsAsItsModel)
{
    EXPECT_EQ(gpsimProcessor(GetParam().device), GetParam().model) << GetParam().device;
}

// Letter case and a missing PIC prefix make no difference. The model is not just the name in lower
// case: PIC16F84A runs as p16f84 and PIC18LF2550 loses its L, yet PIC16LF1823 keeps it.
INSTANTIATE_TEST_SUITE_P(Table, ProcessorMapTest,
                         ::testing::Values(ModelCase{"PIC16F628A", "p16f628a"}, ModelCase{"16F628A", "p16f628a"},
                                           ModelCase{"pic16f877a", "p16f877a"}, ModelCase{"PIC16F84A", "p16f84"},
                                           ModelCase{"PIC16LF84A", "p16f84"}, ModelCase{"PIC16F84", "p16f84"},
                                           ModelCase{"PIC12F675", "p12f675"}, ModelCase{"PIC18F4550", "p18f4550"},
                                           ModelCase{"PIC16LF1823", "p16lf1823"}, ModelCase{"PIC10F200", "p10f200"},
                                           ModelCase{"PIC18LF2550", "p18f2550"}, ModelCase{"PIC16F1827", std::nullopt},
                                           ModelCase{"PIC12F1572", std::nullopt}, ModelCase{"", std::nullopt}));

TEST(ProcessorMap, DeviceLabelIsTheListName)
{
    EXPECT_EQ(deviceLabel("16f1827"), "PIC16F1827");
    EXPECT_EQ(deviceLabel("PIC16F628A"), "PIC16F628A");
}

// OSC must come out as 20, since an apostrophe comments out the line with 8; a semicolon hides a
// line too. Keyword and name match in any letter case. A value that is not a number, as for FOO,
// counts as no value.
TEST(SimulatorDefines, DefineNumbersAreReadOutsideComments)
{
    const std::string source = "' DEFINE OSC 8\nDEFINE OSC 20\ndefine hser_baud 19200 ; fast\nDEFINE FOO x\n";
    EXPECT_EQ(defineNumber(source, "OSC"), 20.0);
    EXPECT_EQ(defineNumber(source, "HSER_BAUD"), 19200.0);
    EXPECT_EQ(defineNumber(source, "FOO"), std::nullopt);
    EXPECT_EQ(defineNumber("; DEFINE OSC 4\n", "OSC"), std::nullopt);
    EXPECT_EQ(defineNumber("DEFINE OSC 3.6864\n", "OSC"), 3.6864);
}

// The order matters: U1 has to be loaded and the nodes made before attach can name them. The wires
// cross, so the chip's transmit pin portb2 feeds the module's RXPIN and portb1 takes its TXPIN.
// Quotes keep the blank in the path inside one word, and the clock is written out as 4000000, not
// with an exponent.
TEST(CommandStream, SetUpLoadsTheProgramAndPutsTheUartOnTheUsartPins)
{
    RunSetup setup{"p16f628a", "/tmp/a b/hi.hex", 4e6, 9600, uartPins("p16f628a")};
    EXPECT_EQ(setupCommands(setup), "processor p16f628a\n"
                                    "load \"/tmp/a b/hi.hex\"\n"
                                    "frequency 4000000\n"
                                    "module library libgpsim_modules\n"
                                    "module load usart U1\n"
                                    "node ravelin_tx\nnode ravelin_rx\n"
                                    "attach ravelin_tx portb2 U1.RXPIN\n"
                                    "attach ravelin_rx portb1 U1.TXPIN\n"
                                    "U1.rxbaud = 9600\nU1.txbaud = 9600\n"
                                    "U1.crlf = false\nU1.hex = true\nU1.console = true\n");
    setup.processor = "p16f84";
    // The p16f84 yields no UART pins, so the set-up stops after the frequency line, without
    // module, nodes or baud rates.
    setup.uart = uartPins("p16f84");
    EXPECT_EQ(setupCommands(setup), "processor p16f84\nload \"/tmp/a b/hi.hex\"\nfrequency 4000000\n");
    ASSERT_TRUE(uartPins("p16f877a"));
    EXPECT_EQ(uartPins("p16f877a")->transmit, "portc6");
    EXPECT_EQ(uartPins("p16f877a")->receive, "portc7");
}

// The path goes between double quotes on a command line. A quote inside it would end the word
// early, and a line break would end the command and leave the rest to be read as another. Blanks,
// apostrophes, backslashes and UTF-8 bytes are accepted; tabs and an empty path are not.
TEST(CommandStream, OnlyAPathThatStaysOneQuotedWordIsLoaded)
{
    struct Case {
        std::string path;
        bool loadable;
    };
    const Case cases[] = {
        {"/home/me/my work/blink.hex", true},
        {"/home/me/caf\xc3\xa9 & co/it's (2).hex", true},
        {"C:\\PBP\\blink.hex", true},
        {"/home/me/say \"hi\".hex", false},
        {"/home/me/a\n! rm -rf ~\n.hex", false},
        {"/home/me/a\rb.hex", false},
        {"/home/me/tab\there.hex", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadablePath(c.path), c.loadable) << c.path;
}

// Typed bytes go ahead of run, one command per byte with its decimal code: a is 97, the newline
// 10. Registers are read after the run, so they show the state at the break. The echo is last, so
// its answer tells that the commands before it are done. With the flag false the typed a is not
// sent.
TEST(CommandStream, AChunkHandsOnTypedBytesRunsReadsAndMarksItsEnd)
{
    EXPECT_EQ(chunkCommands(5000, {portRegisters("PORTB"), portRegisters("GPIO")}, "a\n", true, 3),
              "U1.tx = 97\nU1.tx = 10\nbreak c 5000\nrun\nportb\ntrisb\ngpio\ntrisio\ncycles\necho ravelin-chunk 3\n");
    EXPECT_EQ(chunkCommands(10, {}, "a", false, 1), "break c 10\nrun\ncycles\necho ravelin-chunk 1\n");
    EXPECT_EQ(quitCommand(), "quit\n");
}

// A PIC instruction cycle takes four clock periods: 10 s at 4 MHz is 10 * 4000000 / 4 = 10000000
// cycles, and 20001 cycles last 20001 * 4 / 4000000 = 0.020001 s.
TEST(CommandStream, CyclesAndTimeAtTheClock)
{
    EXPECT_EQ(cyclesOf(10, 4e6), 10'000'000u);
    EXPECT_EQ(cyclesOf(0.001, 20e6), 5000u);
    EXPECT_DOUBLE_EQ(secondsOf(20001, 4e6), 0.020001);
    // The size at most doubles or halves in these steps: 5 against 40 turns 10000 into 20000, 200
    // against 40 turns it into 5000. A chunk of 1000 stays at 1000 even for 500 against 40, where
    // halving would give 500.
    EXPECT_EQ(nextChunkCycles(10000, 5, 40), 20000u);
    EXPECT_EQ(nextChunkCycles(10000, 200, 40), 5000u);
    EXPECT_EQ(nextChunkCycles(10000, 40, 40), 10000u);
    EXPECT_EQ(nextChunkCycles(1000, 500, 40), 1000u);
}

// A chunk's answer as gpsim 0.31 wrote it for the 16F628A program that sends HI.
const std::string HiChunk = "**gpsim> break c 5000\n"
                            "**gpsim> run\n"
                            "running...\n"
                            "<48><49>cycle break: 0x1388 = 5000\n"
                            "0x0000000000001387 p16f628a 0x0011 0x2811 goto\t0x0011\n"
                            "**gpsim> run**gpsim> portb\n"
                            "portb = 0x5e\n"
                            "**gpsim> trisb\n"
                            "trisb = 0x2\n"
                            "**gpsim> cycles\n"
                            "5001 = 0x00001389\n"
                            "**gpsim> echo ravelin-chunk 1\n"
                            "ravelin-chunk 1\n"
                            "**gpsim> ";

// UART bytes stand as hex in angle brackets, with other text following on the same line: <48><49>
// is HI. The cycle count is the 5001 that answers cycles, not the 5000 of the break message. The
// mark occurs twice, in the echoed command and in its answer, but counts once.
TEST(AnswerReader, ReadsUartBytesRegistersCyclesAndTheChunkEnd)
{
    AnswerReader reader;
    const Answers answers = reader.feed(HiChunk);
    EXPECT_EQ(answers.uartBytes, "HI");
    EXPECT_EQ(answers.registers.at("portb"), 0x5eu);
    EXPECT_EQ(answers.registers.at("trisb"), 0x2u);
    EXPECT_EQ(answers.cycles, 5001u);
    EXPECT_EQ(answers.chunksEnded, std::vector<int>{1});
    EXPECT_TRUE(answers.faults.empty());
}

// A read may end at any byte, even inside <48> or the mark, so the reader has to keep an
// unfinished piece until the rest arrives. What the two feeds report together must equal the
// result of a single feed.
TEST(AnswerReader, ChunksCutAnywhereReadTheSame)
{
    for (std::size_t cut = 1; cut < HiChunk.size(); ++cut) {
        AnswerReader reader;
        Answers first = reader.feed(HiChunk.substr(0, cut));
        const Answers second = reader.feed(HiChunk.substr(cut));
        EXPECT_EQ(first.uartBytes + second.uartBytes, "HI") << cut;
        std::vector<int> ended = first.chunksEnded;
        ended.insert(ended.end(), second.chunksEnded.begin(), second.chunksEnded.end());
        EXPECT_EQ(ended, std::vector<int>{1}) << cut;
        const auto cycles = second.cycles ? second.cycles : first.cycles;
        EXPECT_EQ(cycles, 5001u) << cut;
    }
}

TEST(AnswerReader, FaultLinesAreTold)
{
    AnswerReader reader;
    const Answers answers = reader.feed("**gpsim> processor p16f99\nUnable to find processor p16f99\n"
                                        "**gpsim> foo bar\n***ERROR: syntax error, unexpected LITERAL_STRING_T, "
                                        "expecting MACRO while parsing:\n\t'foo bar'\n"
                                        "**gpsim> load \"x.hex\"\nx.hex: No such file or directory\n");
    // One fault for each of the three commands: neither the echoed command lines nor the 'foo bar'
    // quoted below the syntax error may add another.
    ASSERT_EQ(answers.faults.size(), 3u);
    EXPECT_EQ(answers.faults[0], "Unable to find processor p16f99");
    EXPECT_EQ(answers.faults[2], "x.hex: No such file or directory");
    EXPECT_FALSE(faultLine("Leaving pic_processor::LoadProgramFile"));
    EXPECT_TRUE(faultLine("Need a colon as first character in each line"));
}

} // namespace
