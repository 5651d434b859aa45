/*
 * Runs CompilerWalk over made-up drives and checks which compiler programs it finds, which folders
 * it lists and what progress it reports. A test fills a FakeDrive, hands its lister to the walk
 * and drains the walk through walkAll, which gathers finds and progress lines in order. Because
 * the drive records its listings, a test can also prove that a folder was never read.
 */
#include "compile/logic/CompilerWalk.h"

#include <gtest/gtest.h>

#include <map>

using build::CompilerWalk;
using build::WalkStyle;
using FolderEntry = build::WalkEntry;

namespace {

// A drive held in a map from folder path to its entries; a folder missing from the map cannot be
// read. Every listing is recorded.
struct FakeDrive {
    std::map<std::string, std::vector<FolderEntry>> folders;
    std::vector<std::string> listed;

    build::FolderLister lister()
    {
        // The lister holds a pointer to this drive, so the drive must outlive the walk and must
        // not be moved; the tests therefore declare it before the walk.
        return [this](const std::string& folder) -> std::optional<std::vector<FolderEntry>> {
            listed.push_back(folder);
            auto it = folders.find(folder);
            if (it == folders.end())
                return std::nullopt;
            return it->second;
        };
    }
};

FolderEntry file(std::string name)
{
    // The three flags mark, in order, a folder, a link and the mount of another drive.
    return {std::move(name), false, false, false};
}
FolderEntry folder(std::string name)
{
    return {std::move(name), true, false, false};
}

struct Walked {
    std::vector<std::string> found;
    std::vector<std::string> progress;
};

Walked walkAll(CompilerWalk& walk)
{
    Walked w;
    // A step may carry a find, a progress line, both or neither, so only an empty result ends the
    // loop.
    while (auto step = walk.step()) {
        if (step->found)
            w.found.push_back(*step->found);
        if (step->progress)
            w.progress.push_back(*step->progress);
    }
    EXPECT_TRUE(walk.ended());
    EXPECT_FALSE(walk.step());
    return w;
}

TEST(CompilerWalkTest, CompilerNamesMatchInAnyCaseAndNothingElse)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"PBC.EXE", true},   {"pbp.exe", true}, {"PbPw.ExE", true}, {"PBPW.EXE.BAK", false}, {"PBPW.EX", false},
        {"XPBC.EXE", false}, {"PBPW", false},   {"", false},        {" PBC.EXE", false},     {"PBPX.EXE", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(build::isCompilerName(name), expected) << name;
}

TEST(CompilerWalkTest, WindowsDriveIsWalkedDepthFirstAndFindsAreWrittenInCapitals)
{
    FakeDrive drive;
    drive.folders["C:\\"] = {folder("PBP"), folder("OLD"), file("pbpw.exe.bak")};
    drive.folders["C:\\PBP\\"] = {file("PBPW.EXE"), folder("INC")};
    drive.folders["C:\\PBP\\INC\\"] = {file("readme.txt")};
    drive.folders["C:\\OLD\\"] = {file("pbc.exe")};
    CompilerWalk walk("C:\\", drive.lister(), WalkStyle{'\\', true});
    const Walked w = walkAll(walk);
    EXPECT_EQ(w.found, (std::vector<std::string>{"C:\\PBP\\PBPW.EXE", "C:\\OLD\\PBC.EXE"}));
    EXPECT_EQ(drive.listed, (std::vector<std::string>{"C:\\", "C:\\PBP\\", "C:\\PBP\\INC\\", "C:\\OLD\\"}));
    EXPECT_EQ(w.progress, (std::vector<std::string>{"Searching: C:\\", "Searching: C:\\PBP\\", "Searching: C:\\"}));
}

TEST(CompilerWalkTest, CaseSensitiveDriveKeepsTheRealCaseAndFollowsNoLinksNorOtherMounts)
{
    FakeDrive drive;
    FolderEntry loop{"loop", true, true, false};
    FolderEntry mounted{"media", true, false, true};
    FolderEntry linkedFile{"PBP.exe", false, true, false};
    drive.folders["/mnt/"] = {folder("Tools"), loop, mounted, linkedFile, folder("locked")};
    drive.folders["/mnt/Tools/"] = {file("Pbpw.Exe")};
    // The root is given without its closing separator, yet it is listed as /mnt/.
    CompilerWalk walk("/mnt", drive.lister(), WalkStyle{'/', false});
    const Walked w = walkAll(walk);
    // A link to a file is a name in this folder; it is listed, not followed anywhere.
    EXPECT_EQ(w.found, (std::vector<std::string>{"/mnt/Tools/Pbpw.Exe", "/mnt/PBP.exe"}));
    // The unreadable folder is asked for once and skipped; the link and the mount are never read.
    EXPECT_EQ(drive.listed, (std::vector<std::string>{"/mnt/", "/mnt/Tools/", "/mnt/locked/"}));
}

TEST(CompilerWalkTest, UnreadableRootEndsAtOnce)
{
    FakeDrive drive;
    CompilerWalk walk("/", drive.lister(), WalkStyle{});
    // The walk has ended before any step is taken, so the root is read while the walk is being
    // built.
    EXPECT_TRUE(walk.ended());
    const Walked w = walkAll(walk);
    EXPECT_TRUE(w.found.empty());
    EXPECT_EQ(drive.listed, (std::vector<std::string>{"/"}));
}

} // namespace
