// The compiler search walk over a real folder tree, read with FindFirstFile.
#include "compile/CompilerSearchSource.h"
#include "support/WineFolder.h"

#include <algorithm>

namespace {

using CompilerSearchTest = winetest::WineFolder;

// Steps the walk to its end, gathers each hit and, when asked, each progress line. The cap of
// 10000 steps keeps a walk that never finishes from hanging the run; the ended() check then fails
// instead. The hits are sorted, so a caller must sort its expected list too and no test depends on
// the order the file system lists names in.
std::vector<std::string> walkAll(const std::string& root, std::vector<std::string>* progress = nullptr)
{
    const build::CompilerSearchSource source = build::systemSearchSource();
    build::CompilerWalk walk(root, source.lister, source.style);
    std::vector<std::string> found;
    for (int steps = 0; steps < 10000; ++steps) {
        const auto step = walk.step();
        if (!step)
            break;
        if (step->found)
            found.push_back(*step->found);
        if (step->progress && progress)
            progress->push_back(*step->progress);
    }
    EXPECT_TRUE(walk.ended());
    std::sort(found.begin(), found.end());
    return found;
}

std::string upper(std::string text)
{
    // Only ASCII letters are raised. Bytes from 0x80 up pass unchanged, so the two UTF-8 bytes of
    // "é" stay whole; the cast through unsigned char keeps toupper's argument in its valid range.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    });
    return text;
}

TEST_F(CompilerSearchTest, FindsTheCompilersInCapitalsAndPassesOverBackupsAndEmptyFolders)
{
    writeFile("PBP 2.60\\PBPW.EXE", "");
    writeFile("PBP 2.60\\PBPW.EXE.BAK", "");
    writeFile("PBP 2.60\\pbp.bak", "");
    writeFile("Old\\Deep\\er\\pbc.exe", "");
    writeFile("Old\\PBC.EXE.old", "");
    writeFile("Outils é\\pbp.exe", "");
    makeFolder("Empty Folder");
    makeFolder("Old\\Empty");

    std::vector<std::string> progress;
    const std::vector<std::string> found = walkAll(root(), &progress);
    // Hits come back with the whole path in capitals, folders included, so
    // "Old\\Deep\\er\\pbc.exe" is expected raised although it was written in small letters.
    std::vector<std::string> expected = {upper(path("Old\\Deep\\er\\pbc.exe")), upper(path("Outils é\\pbp.exe")),
                                         upper(path("PBP 2.60\\PBPW.EXE"))};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    // The empty folders were entered like any other.
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Searching: " + root() + "\\Old\\"), progress.end());
}

TEST_F(CompilerSearchTest, AnEmptyFolderEndsTheWalkAtOnce)
{
    const std::string empty = makeFolder("Nothing Here");
    EXPECT_TRUE(walkAll(empty).empty());
    // An empty folder gives a list with nothing in it, which differs from the absent list of a
    // folder that cannot be read.
    const auto entries = build::systemSearchSource().lister(empty + "\\");
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
}

TEST_F(CompilerSearchTest, AFolderThatCannotBeReadGivesNoEntries)
{
    EXPECT_FALSE(build::systemSearchSource().lister(path("Missing Folder") + "\\"));
}

TEST_F(CompilerSearchTest, TheDrivesIncludeTheSystemDrive)
{
    const std::vector<std::string> drives = build::systemSearchSource().drives();
    EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
}

} // namespace
