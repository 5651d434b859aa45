#pragma once
// The compiler search's walk of one drive, depth-first, one folder entry per step so that a timer
// can run it a little at a time and the window stays responsive between steps. The folders come
// from an injected lister; nothing here touches the file system itself.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace build {

struct WalkEntry {
    std::string name;
    bool isFolder = false;
    bool isLink = false;      // never followed
    bool otherVolume = false; // another file system is mounted here: not this drive's
};

// The entries of a folder, without "." and ".."; nothing when it cannot be read.
using FolderLister = std::function<std::optional<std::vector<WalkEntry>>(const std::string& folder)>;

// How paths are written: the separator, and whether a find is written in capitals. Windows names
// its finds in capitals as the file system ignores case; on a case-sensitive file system the
// capitalised path would name a file that does not exist, so the real case is kept there.
struct WalkStyle {
    char separator = '/';
    bool upperCaseFinds = false;
};

// True for "PBC.EXE", "PBP.EXE" and "PBPW.EXE" in any letter case.
bool isCompilerName(const std::string& name);

class CompilerWalk {
public:
    CompilerWalk(const std::string& root, FolderLister lister, WalkStyle style);

    struct Step {
        std::optional<std::string> found;    // a compiler's full path
        std::optional<std::string> progress; // "Searching: " and the folder being read
    };
    // Visits the next entry; nothing once the walk has ended.
    std::optional<Step> step();
    bool ended() const { return m_folders.empty(); }

private:
    struct Folder {
        std::string path; // ends with the separator
        std::vector<WalkEntry> entries;
        std::size_t next = 0;
    };
    void enter(const std::string& path);

    FolderLister m_lister;
    WalkStyle m_style;
    std::vector<Folder> m_folders;
};

} // namespace build
