// The short form GetShortName asks the system for. Wine makes its short names its own way, not in
// Windows' "PROGRA~1" form, so the tests assert what GoCompile needs of one: no blank, and it opens.
#include "compile/logic/CompileScript.h"
#include "platform/Paths.h"
#include "support/WineFolder.h"

namespace {

using ShortNameTest = winetest::WineFolder;

TEST_F(ShortNameTest, ALongPathWithBlanksHasAShortFormThatOpensAndHasNoBlank)
{
    for (const std::string relative : {"Program Files\\PicBasic Pro Compiler\\my first program.pbp",
                                       "Documents é\\projets été\\clignote led.pbp", "項目 フォルダ\\点滅 する.pbp"}) {
        const std::string bytes = "LOOP: GOTO LOOP\r\n" + relative;
        const std::string full = writeFile(relative, bytes);
        const auto shortPath = platform::shortPathName(full);
        ASSERT_TRUE(shortPath) << full;
        const std::string stripped = build::StripNull(*shortPath);
        EXPECT_EQ(stripped.find(' '), std::string::npos) << stripped;
        EXPECT_EQ(winetest::readFile(stripped), bytes) << stripped;
    }
}

TEST_F(ShortNameTest, AFolderWithBlanksHasAShortFormTooForTheScriptsFolder)
{
    const std::string folder = makeFolder("Ravelin Program Folder");
    writeFile("Ravelin Program Folder\\device.ide", "16F84A");
    const auto shortPath = platform::shortPathName(folder);
    ASSERT_TRUE(shortPath);
    EXPECT_EQ(shortPath->find(' '), std::string::npos) << *shortPath;
    EXPECT_EQ(winetest::readFile(*shortPath + "\\device.ide"), "16F84A");
}

TEST_F(ShortNameTest, AMissingPathGivesNoShortForm)
{
    EXPECT_FALSE(platform::shortPathName(path("No Such Folder\\missing file.pbp")));
    EXPECT_FALSE(platform::shortPathName(path("missing é.pbp")));
}

} // namespace
