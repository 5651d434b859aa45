// The compiler options, the terminal setting and the programmer's template become a program's
// words by the same rules, so a quoted folder with a blank in it is one word in each.
#include "SettingsFixture.h"

#include "compile/logic/CompileScript.h"
#include "compile/logic/CompileSettings.h"
#include "compile/logic/ProgrammerTemplate.h"

#include <string>
#include <vector>

namespace {

class OptionWordsTest : public SettingsFixture {};

TEST_F(OptionWordsTest, CompilerOptionsTerminalAndProgrammerTemplateSplitAlike)
{
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"-I \"/home/me/my includes\"", {"-I", "/home/me/my includes"}},
        {"-I\"/home/me/my includes\" -w 1", {"-I/home/me/my includes", "-w", "1"}},
        {"  -ampasm\t -oq ", {"-ampasm", "-oq"}},
        {"\"/opt/my term/term\" --hold -e", {"/opt/my term/term", "--hold", "-e"}},
        {"-D \"say \"\"hi\"\"\"", {"-D", "say \"hi\""}},
        {"-D a\\\"b C:\\dir\\", {"-D", "a\"b", "C:\\dir\\"}},
        {"'single quotes' stay", {"'single", "quotes'", "stay"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(build::optionWords(c.text), c.words) << "compiler options: " << c.text;
        writeText(file(), "[Startup]\nTerminalCommand=" + c.text + "\n");
        EXPECT_EQ(settings::terminalCommand(), c.words) << "terminal: " << c.text;
        EXPECT_EQ(build::expandOptions(c.text, {}).words, c.words) << "programmer template: " << c.text;
    }
}

} // namespace
