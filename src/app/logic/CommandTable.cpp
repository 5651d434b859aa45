/*
 * Describes the menus and the toolbar as data: which entries exist, how they are nested and what
 * each one shows. Everything is joined by ID strings: the menu bar names menus, menus and toolbar
 * name entries, and the tools list holds one row for each ID. commandSet() builds the whole
 * description once and hands out the same constant object from then on. No behaviour is attached
 * here; windowCommands() and toolsCommands() use the same IDs to name their actions, so renaming
 * an ID means changing it in both places.
 */
#include "app/logic/CommandTable.h"

namespace app {

namespace {

using components::CommandSet;
using components::ToolKind;

// Short names for the two kinds the rows below use most, to keep the table readable.
constexpr auto Menu = ToolKind::Menu;
constexpr auto Button = ToolKind::Button;

// A new entry needs a row in set.tools and a place in a menu or the toolbar. ID_FindNext shows the
// pattern: it stands in the ID_Edit menu and in the toolbar, and its single row gives both the
// caption "Find &Next", the key F3 and the icon name. A misspelt ID still compiles, since these
// are plain strings.
CommandSet buildCommandSet()
{
    CommandSet set;
    set.menuBarName = "MenuBar";
    // Each ID here is also a key in set.menus and has a row of kind Menu in set.tools; a new
    // top-level menu needs all three. The order is the order in the bar.
    set.menuBar = {"ID_File", "ID_Edit", "ID_CMenu", "ID_Programmer", "ID_Options", "ID_Tools", "ID_Window", "ID_Help"};

    // Maps a menu's ID to its entries from top to bottom. "-" marks a break between groups and has
    // no row in set.tools. An entry that is itself a key here is a submenu: ID_SelectionColor
    // inside ID_Edit and ID_VennickSystemsontheWeb inside ID_Help.
    set.menus = {
        {"ID_File",
         {"ID_New", "ID_Open", "ID_Close", "-", "ID_Save", "ID_SaveAs", "-", "ID_Print", "-", "ID_File1", "ID_File2",
          "ID_File3", "ID_File4", "-", "ID_Exit"}},
        {"ID_Edit",
         {"ID_Undo",
          "ID_Redo",
          "-",
          "ID_Cut",
          "ID_Copy",
          "ID_Paste",
          "-",
          "ID_SelectAll",
          "ID_SelectLine",
          "ID_SelectWord",
          "-",
          "ID_SelectionColor",
          "ID_BackgroundColor",
          "ID_TokenColor",
          "-",
          "ID_Find",
          "ID_FindNext",
          "ID_Replace",
          "ID_FindInFiles",
          "ID_GotoLine",
          "-",
          "ID_GoToDefinition",
          "ID_GoBack",
          "ID_GoForward"}},
        {"ID_SelectionColor", {"ID_SelectionTextForegroundColor", "ID_SelectionTextBackgroundColor"}},
        {"ID_CMenu", {"ID_Compile", "ID_CompileAndProgram", "-", "ID_CompilerOptions"}},
        {"ID_Programmer", {"ID_Epic", "ID_ProgrammerOptions"}},
        {"ID_Options",
         {"ID_NoMargin", "ID_FixedMargin", "ID_ScrollingMargin", "-", "ID_LineNumbers", "-", "ID_Folding", "ID_FoldAll",
          "ID_UnfoldAll"}},
        {"ID_Tools", toolsMenu()},
        {"ID_Window", {"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange", "-", "ID_Outline"}},
        {"ID_Help", {"ID_Update", "ID_VennickSystemsontheWeb", "ID_melabs", "-", "ID_About"}},
        {"ID_VennickSystemsontheWeb",
         {"ID_OrderOnline", "ID_ProductUpdates", "ID_BugReport", "ID_TallowbyHomePage", "ID_VennickSystemsHomePage"}},
    };

    set.toolbarName = "Standard";
    // Uses the same IDs and the same "-" as the menus. ID_Indent, ID_Outdent, ID_Device and
    // ID_OpenDocs appear only here and in no menu. The buttons named here carry an icon name in
    // their rows, while the combo and the label have none.
    set.toolbar = {"ID_New",     "ID_Open",    "ID_Save", "ID_Print",  "-",           "ID_Cut",
                   "ID_Copy",    "ID_Paste",   "-",       "ID_Find",   "ID_FindNext", "-",
                   "ID_Indent",  "ID_Outdent", "-",       "ID_Undo",   "ID_Redo",     "-",
                   "ID_Compile", "ID_Epic",    "-",       "ID_Device", "-",           "ID_OpenDocs"};

    // The fields are positional: ID, caption, shortcut, descriptive text, kind, visibility and
    // icon name. Rows that stop after the fourth leave the rest at their defaults; a row with an
    // icon must spell out the kind and the visibility before it. "&" marks the mnemonic letter,
    // and the eight top-level captions use different ones. No shortcut occurs twice, which should
    // stay so, as Qt treats a key shared by two active actions as ambiguous.
    set.tools = {
        {"ID_File", "&File", "", "", Menu},
        {"ID_Edit", "&Edit", "", "", Menu},
        {"ID_CMenu", "&Compile", "", "", Menu},
        {"ID_Programmer", "&Programmer", "", "", Menu},
        {"ID_Options", "&Options", "", "", Menu},
        {"ID_Tools", "&Tools", "", "", Menu},
        {"ID_Window", "&Window", "", "", Menu},
        {"ID_Help", "&Help", "", "", Menu},

        {"ID_New", "&New", "Ctrl+N", "New Project", Button, true, "document-new"},
        {"ID_Open", "&Open", "Ctrl+O", "Open Project", Button, true, "document-open"},
        {"ID_Close", "&Close", "", ""},
        {"ID_Save", "&Save", "Ctrl+S", "Save Project", Button, true, "document-save"},
        {"ID_SaveAs", "Save &As", "", ""},
        {"ID_Print", "&Print", "Ctrl+P", "Print ", Button, true, "document-print"},
        // The recent-file entries show only once they hold a file.
        {"ID_File1", "&1", "", "", Button, false},
        {"ID_File2", "&2", "", "", Button, false},
        {"ID_File3", "&3", "", "", Button, false},
        {"ID_File4", "&4", "", "", Button, false},
        {"ID_Exit", "E&xit", "", ""},

        {"ID_Undo", "&Undo", "Ctrl+Z", "Undo", Button, true, "edit-undo"},
        {"ID_Redo", "&Redo", "", "Redo", Button, true, "edit-redo"},
        {"ID_Cut", "Cu&t", "Ctrl+X", "Cut", Button, true, "edit-cut"},
        {"ID_Copy", "&Copy", "Ctrl+C", "Copy", Button, true, "edit-copy"},
        {"ID_Paste", "&Paste", "Ctrl+V", "Paste", Button, true, "edit-paste"},
        {"ID_SelectAll", "Select &All", "Ctrl+A", ""},
        {"ID_SelectLine", "Select &Line", "Ctrl+L", ""},
        {"ID_SelectWord", "Select &Word", "Ctrl+J", ""},
        {"ID_SelectionColor", "&Selection Color", "", "", Menu},
        {"ID_SelectionTextForegroundColor", "Selection Text Foreground Color", "", ""},
        {"ID_SelectionTextBackgroundColor", "Selection Text Background Color", "", ""},
        {"ID_BackgroundColor", "&Background Color", "", ""},
        {"ID_TokenColor", "&Token Color", "", ""},
        {"ID_Find", "&Find", "Ctrl+F", "Find Text", Button, true, "edit-find"},
        {"ID_FindNext", "Find &Next", "F3", "Find Next", Button, true, "edit-find-next"},
        {"ID_Replace", "R&eplace", "Ctrl+H", "Replace Text"},
        {"ID_FindInFiles", "Find in F&iles", "Ctrl+Shift+F", "Find in Files"},
        {"ID_GotoLine", "&Goto Line", "Ctrl+G", ""},
        {"ID_GoToDefinition", "Go to &Definition", "F12", ""},
        {"ID_GoBack", "Navigate Bac&k", "Alt+Left", ""},
        {"ID_GoForward", "Navigate F&orward", "Alt+Right", ""},
        {"ID_Indent", "Indent", "", "Indent", Button, true, "format-indent-more"},
        {"ID_Outdent", "Outdent", "", "Outdent", Button, true, "format-indent-less"},

        {"ID_Compile", "&Compile", "F5", "Compile PicBasic Source Code", Button, true, "system-run"},
        {"ID_CompileAndProgram", "Compile and &Program", "F7", ""},
        {"ID_CompilerOptions", "Compiler &Options", "", ""},
        {"ID_Epic", "&Launch Programmer", "F6", "Launch Programmer", Button, true, "media-flash"},
        {"ID_ProgrammerOptions", "&Programmer Options", "", ""},

        {"ID_NoMargin", "&No Margin", "", ""},
        {"ID_FixedMargin", "&Fixed Margin", "", ""},
        {"ID_ScrollingMargin", "&Scrolling Margin", "", ""},
        {"ID_Folding", "F&olding", "", ""},
        {"ID_FoldAll", "Fold &All", "", ""},
        {"ID_UnfoldAll", "Unfold A&ll", "", ""},
        {"ID_LineNumbers", "Line N&umbers", "", ""},
        {"ID_SerialMonitor", "Serial &Monitor", "F8", "Serial Monitor"},
        {"ID_SerialPlotter", "Serial &Plotter", "Ctrl+Shift+L", "Serial Plotter"},
        {"ID_ConfigBits", "&Configuration Bits", "", ""},
        {"ID_Simulate", "&Simulate", "F9", "Simulate"},

        {"ID_TileH", "Tile &Horizontally", "", ""},
        {"ID_TileV", "Tile &Vertically", "", ""},
        {"ID_Cascade", "&Cascade", "", ""},
        {"ID_Arrange", "&Arrange Icons", "", ""},
        {"ID_Outline", "&Outline", "Ctrl+Shift+O", ""},

        {"ID_Update", "Check for &Update", "", ""},
        {"ID_VennickSystemsontheWeb", "Vennick Systems on the &Web", "", "", Menu},
        {"ID_OrderOnline", "&Order Online", "", ""},
        {"ID_ProductUpdates", "Product &Updates", "", ""},
        {"ID_BugReport", "E-Mail &Bug Report", "", ""},
        {"ID_TallowbyHomePage", "&Tallowby Home Page", "", ""},
        {"ID_VennickSystemsHomePage", "Vennick Systems &Home Page", "", ""},
        {"ID_melabs", "&microEngineering Labs, Inc.", "", ""},
        {"ID_About", "&About Tallowby Lite", "", ""},

        {"ID_Device", "Micro", "", "Device", ToolKind::Combo},
        {"ID_OpenDocs", "Files: 0", "", "", ToolKind::Label},
    };
    return set;
}

} // namespace

// Kept apart from buildCommandSet(), which takes the ID_Tools entries from here, so the menu's
// content has one source. Each call returns a new vector, and changing it does not affect the set
// already built.
std::vector<std::string> toolsMenu()
{
    return {"ID_SerialMonitor", "ID_SerialPlotter", "ID_ConfigBits", "ID_Simulate"};
}

const CommandSet& commandSet()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // C++ guarantees that this initialisation runs once even if several threads arrive together,
    // and it does not depend on the order in which globals of other source files are set up.
    static const CommandSet set = buildCommandSet();
    return set;
}

} // namespace app
