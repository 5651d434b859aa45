// The presets of the programmers Linux PIC users run: the command line each gives for a device and
// a document in a folder with a blank, where each starts, and what their exit statuses mean.
#include "compile/logic/ProgrammerPresets.h"
#include "compile/logic/ProgrammerTemplate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using build::StartFolder;

namespace {

TEST(ProgrammerPresets, EachExpandsToItsCommandLine)
{
    // The device list's PIC16F628A, whose device name is the entry from its fourth character on.
    const std::string doc = "/home/me/my work/blink.pbp";
    // Gives /home/me/my work/blink.hex; the blank in the folder is what makes the quoting in the
    // templates matter.
    const std::string hex = build::hexFilePath(doc, "/");
    build::ProgrammerPlaceholders values;
    values.fileNameWinPath = doc;
    values.hexFileWinPath = hex;
    // Leaves 16F628A, so a program that wants the PIC prefix, such as pk2cmd with -PPIC16F628A,
    // must get it from its template. No serial port is set here, yet pp3 expects /dev/ttyACM0 and
    // picpro /dev/ttyUSB0.
    values.deviceName = std::string("PIC16F628A").substr(3);

    struct Case {
        std::string listText;
        std::string program;
        // The command as text, with the program's name in front and the quotes still in place.
        std::string commandLine;
        // The arguments alone, without the program's name and with the quotes taken off:
        // -F"/home/me/my work/blink.hex" in the text is the one word -F/home/me/my work/blink.hex
        // here.
        std::vector<std::string> words;
        StartFolder start;
        bool showOutput;
    };
    // Rows are matched with the presets by position, so a preset that is added or moved needs its
    // row at the same place. Only the simulator, which has a window of its own, expects showOutput
    // to be false.
    const Case cases[] = {
        {"PICkit 2/3 (pk2cmd)", "pk2cmd", "pk2cmd -PPIC16F628A -F\"/home/me/my work/blink.hex\" -M -R -T",
         {"-PPIC16F628A", "-F/home/me/my work/blink.hex", "-M", "-R", "-T"}, StartFolder::OwnFolder, true},
        {"PICkit 2/3, target powered (pk2cmd -W)", "pk2cmd",
         "pk2cmd -PPIC16F628A -F\"/home/me/my work/blink.hex\" -M -R -W",
         {"-PPIC16F628A", "-F/home/me/my work/blink.hex", "-M", "-R", "-W"}, StartFolder::OwnFolder, true},
        {"MPLAB IPE: PICkit 3/4/5, Snap, ICD (ipecmd)", "ipecmd",
         "ipecmd -TPPK4 -P16F628A -F\"/home/me/my work/blink.hex\" -M -Y -OL",
         {"-TPPK4", "-P16F628A", "-F/home/me/my work/blink.hex", "-M", "-Y", "-OL"}, StartFolder::PathFolder, true},
        {"Arduino as programmer (pp3)", "pp3", "pp3 -c /dev/ttyACM0 -s 1700 -t 16f628a \"/home/me/my work/blink.hex\"",
         {"-c", "/dev/ttyACM0", "-s", "1700", "-t", "16f628a", "/home/me/my work/blink.hex"}, StartFolder::OwnFolder,
         true},
        {"K150 serial programmer (picpro)", "picpro",
         "picpro program -p /dev/ttyUSB0 -i \"/home/me/my work/blink.hex\" -t 16f628a",
         {"program", "-p", "/dev/ttyUSB0", "-i", "/home/me/my work/blink.hex", "-t", "16f628a"},
         StartFolder::PathFolder, true},
        {"Raspberry Pi GPIO (picberry)", "picberry",
         "picberry -f pic18fj -w \"/home/me/my work/blink.hex\" -l /dev/stdout",
         {"-f", "pic18fj", "-w", "/home/me/my work/blink.hex", "-l", "/dev/stdout"}, StartFolder::PathFolder, true},
        {"Raspberry Pi GPIO, mid-range parts (p14)", "p14", "p14 program \"/home/me/my work/blink.hex\"",
         {"program", "/home/me/my work/blink.hex"}, StartFolder::PathFolder, true},
        {"gpsim simulator (own window)", "gpsim", "gpsim -p p16f628a \"/home/me/my work/blink.hex\"",
         {"-p", "p16f628a", "/home/me/my work/blink.hex"}, StartFolder::PathFolder, false},
    };
    const auto presets = build::programmerPresets();
    // Has to stop the test on a mismatch, since the loop uses the same index for both lists and
    // would read past the end of cases.
    ASSERT_EQ(presets.size(), std::size(cases));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const build::ProgrammerPreset& preset = presets[i];
        const Case& c = cases[i];
        EXPECT_EQ(preset.listText, c.listText);
        EXPECT_EQ(preset.program, c.program) << c.listText;
        const build::ExpandedOptions expanded = build::expandOptions(preset.options, values);
        // The joining blank would be left at the end if the options expanded to nothing, hence the
        // trim.
        EXPECT_EQ(build::trimBlanks(std::string(preset.program) + " " + expanded.text), c.commandLine) << c.listText;
        EXPECT_EQ(expanded.words, c.words) << c.listText;
        EXPECT_EQ(preset.start, c.start) << c.listText;
        EXPECT_EQ(preset.showOutput, c.showOutput) << c.listText;
    }
}

TEST(ProgrammerPresets, AProgramIsKnownByItsFileNameHoweverItIsWritten)
{
    // Only the part after the last slash or backslash counts, in any letter case and with .exe or
    // .sh ignored. The whole name must match: pk2 and pk2cmd.old find nothing, and a path that
    // ends in a slash has no file name left even though its folder is pk2cmd.
    const struct {
        const char* path;
        const char* program; // nullptr: no preset's
    } cases[] = {
        {"pk2cmd", "pk2cmd"},
        {"/usr/local/bin/pk2cmd", "pk2cmd"},
        {"C:\\PICkit 2\\PK2CMD.EXE", "pk2cmd"},
        {"/opt/microchip/mplabx/v6.20/mplab_platform/mplab_ipe/ipecmd.sh", "ipecmd"},
        {"/home/me/a-p-prog/sw/pp3", "pp3"},
        {"/usr/bin/gpsim", "gpsim"},
        {"/usr/bin/pk2cmd.old", nullptr},
        {"/usr/bin/pk2", nullptr},
        {"/opt/pk2cmd/", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const build::ProgrammerPreset* preset = build::presetForProgram(c.path);
        // EXPECT_STREQ takes two null pointers as equal and a null and a text as different, so the
        // nullptr rows pass only when no preset is found.
        EXPECT_STREQ(preset ? preset->program : nullptr, c.program) << c.path;
    }
}

TEST(ProgrammerPresets, ExitStatusesMeanWhatTheProgramSaysTheyMean)
{
    // A status has a meaning only together with its program: 5 is a voltage error from pk2cmd but
    // nothing from picpro. Success and numbers without a known meaning, such as 0 and 6, give
    // nullopt. The program is found from the path, so folders, letter case and .exe make no
    // difference here either.
    const struct {
        const char* path;
        int status;
        std::optional<std::string> meaning;
    } cases[] = {
        {"/usr/bin/pk2cmd", 5, "voltage error"},
        {"pk2cmd", 7, "operation failed"},
        {"C:\\PK2\\pk2cmd.exe", 10, "no programmer found"},
        {"/opt/pk2/pk2cmd", 24, "device file not found or not loaded"},
        {"/opt/pk2/pk2cmd", 34, "program or verify failed"},
        {"/opt/pk2/pk2cmd", 36, "invalid command-line argument"},
        {"/opt/pk2/pk2cmd", 37, "error reading the hex file"},
        {"/opt/pk2/pk2cmd", 39, "no part found"},
        {"/opt/pk2/pk2cmd", 0, std::nullopt},
        {"/opt/pk2/pk2cmd", 6, std::nullopt},
        {"/usr/bin/picpro", 5, std::nullopt},
        {"/usr/bin/EPICWIN.EXE", 5, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build::programmerExitMeaning(c.path, c.status), c.meaning) << c.path << " " << c.status;
}

} // namespace
