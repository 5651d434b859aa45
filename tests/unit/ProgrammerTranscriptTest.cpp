// The programmer's output as the output window shows it: cut UTF-8 sequences held until whole,
// failure lines found across reads, and the line that says how it ended.
#include "compile/logic/ProgrammerTranscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using build::ProgrammerTranscript;

TEST(ProgrammerTranscript, ACutUtf8SequenceIsHeldUntilItsEndComes)
{
    ProgrammerTranscript transcript;
    // C3 opens a two-byte character, so it is kept back and comes out in front of A9 with the next
    // read. Byte 96 can't open one and is converted at once to an en dash.
    EXPECT_EQ(transcript.add("caf\xC3"), "caf");
    EXPECT_EQ(transcript.add("\xA9 ok\n"), "\xC3\xA9 ok\n");
    EXPECT_EQ(transcript.add("\x96 dash\n"), "\xE2\x80\x93 dash\n")
        << "a byte that is no UTF-8 is read as Windows-1252";
    EXPECT_EQ(transcript.finish("Programmer ended with exit status 0"), "Programmer ended with exit status 0");
    EXPECT_FALSE(transcript.reportsFailure());
}

struct FailureCase {
    std::vector<std::string> reads;
    bool failure;
};

TEST(ProgrammerTranscript, AFailureLineIsFoundInAnyCaseAcrossReads)
{
    // The word may be cut between reads, even after 10000 other characters on its line, but a line
    // end between ERR and OR parts them. A last line without a line end, as in "eRRoR 3", counts
    // too.
    for (const FailureCase& c :
         {FailureCase{{"Verify fa", "iled\n"}, true}, FailureCase{{"eRRoR 3"}, true},
          FailureCase{{"all ", "good\n", "done"}, false}, FailureCase{{std::string(10000, 'x') + "FAI", "LED"}, true},
          FailureCase{{"ERR\n", "OR\n"}, false}}) {
        ProgrammerTranscript transcript;
        for (const std::string& read : c.reads)
            transcript.add(read);
        transcript.finish("end");
        EXPECT_EQ(transcript.reportsFailure(), c.failure) << c.reads.front().substr(0, 20);
    }
}

TEST(ProgrammerTranscript, TheEndAndEscLinesStandOnLinesOfTheirOwn)
{
    // A line end is put in front only when the output stopped in mid-line. The note ends its own
    // line, so "last" follows without one, and then the end line needs one again.
    ProgrammerTranscript transcript;
    EXPECT_EQ(transcript.add("no line end"), "no line end");
    EXPECT_EQ(transcript.note(build::ProgrammerEndedByUserLine), "\nEsc: ending the programmer and what it started\n");
    EXPECT_EQ(transcript.add("last"), "last");
    EXPECT_EQ(transcript.finish("Programmer ended with exit status 137"), "\nProgrammer ended with exit status 137");
}

TEST(ProgrammerTranscript, TheEndLineNamesTheStatusAndItsMeaning)
{
    EXPECT_EQ(build::programmerEndLine(5, std::string("voltage error")),
              "Programmer ended with exit status 5: voltage error");
    EXPECT_EQ(build::programmerEndLine(0, std::nullopt), "Programmer ended with exit status 0");
    // With no status to name, the line says only that the programmer ended.
    EXPECT_EQ(build::programmerEndLine(std::nullopt, std::nullopt), "Programmer ended");
}

} // namespace
