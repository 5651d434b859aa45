/*
 * Checks the command table as data, with no window open. Tools, menus and bars refer to one
 * another only by identifier text, so the first tests prove that these references resolve and that
 * identifiers and shortcuts do not clash. The later ones pin captions, order and visibility, so a
 * change to the table has to be made here as well.
 */
#include "app/logic/CommandTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using components::MenuDef;
using components::ToolDef;
using components::ToolKind;

namespace {

// Shares its name with std::set, which is why the container is written with its namespace in this
// file.
const components::CommandSet& set()
{
    return app::commandSet();
}

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char can hold.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Compares with exact case and gives the first match, or null for an unknown identifier. The
// result points into the table itself, not to a copy.
const ToolDef* findTool(const std::string& id)
{
    for (const ToolDef& tool : set().tools)
        if (tool.id == id)
            return &tool;
    return nullptr;
}

// A menu shares its identifier with the tool that carries its caption, so the same text can be
// looked up here and in findTool.
const MenuDef* findMenu(const std::string& id)
{
    for (const MenuDef& menu : set().menus)
        if (menu.id == id)
            return &menu;
    return nullptr;
}

// The shortcut grammar the table uses: modifiers joined by "+", then a letter, a digit or F1..F12,
// or Alt with an arrow key.
bool isWellFormedShortcut(const std::string& text)
{
    // The modifiers are taken off in one fixed order, so "Ctrl+Shift+A" leaves "A", while
    // "Shift+Ctrl+A" leaves "Ctrl+A" and fails below.
    std::string rest = text;
    for (const std::string modifier : {"Ctrl+", "Shift+", "Alt+"}) {
        // rfind with position 0 looks only at the start of the text, so a modifier further on is
        // left in place.
        if (rest.rfind(modifier, 0) == 0)
            rest.erase(0, modifier.size());
    }
    // The arrow keys, which the jump history takes with Alt.
    if (rest == "Left" || rest == "Right")
        return text.rfind("Alt+", 0) == 0;
    // Letters must be upper case: "Ctrl+N" passes, "Ctrl+n" does not.
    if (rest.size() == 1)
        return std::isupper(static_cast<unsigned char>(rest[0])) || std::isdigit(static_cast<unsigned char>(rest[0]));
    // The digit check comes first because stoi throws on text without a number and would read
    // "F1x" as 1. "F12" gives 12 and passes, "F13" does not. A modifier with no key after it
    // leaves an empty rest and ends in the final false.
    if (rest.size() >= 2 && rest[0] == 'F' && rest.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::stoi(rest.substr(1));
        return n >= 1 && n <= 12;
    }
    return false;
}

} // namespace

// Upper-casing makes "ID_Cut" and "ID_CUT" the same entry, and insert() reports false in second
// for the repeat.
TEST(CommandTableTest, IdentifiersAreUniqueEvenIgnoringCase)
{
    std::set<std::string> seen;
    for (const ToolDef& tool : set().tools) {
        EXPECT_FALSE(tool.id.empty());
        EXPECT_TRUE(seen.insert(upper(tool.id)).second) << tool.id;
    }
}

// Follows the references from the menu bar, from the menus and from the toolbar. A mistyped
// identifier fails here by name.
TEST(CommandTableTest, EveryMenuAndToolbarEntryIsADefinedTool)
{
    for (const std::string& id : set().menuBar) {
        const ToolDef* tool = findTool(id);
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_EQ(tool->kind, ToolKind::Menu) << id;
        // A title on the bar needs two records: a tool for its caption and a menu for its entries.
        EXPECT_NE(findMenu(id), nullptr) << id;
    }
    // This walks the menus that are not on the bar as well, so submenus are checked with the rest.
    for (const MenuDef& menu : set().menus) {
        const ToolDef* owner = findTool(menu.id);
        ASSERT_NE(owner, nullptr) << menu.id;
        EXPECT_EQ(owner->kind, ToolKind::Menu) << menu.id;
        for (const std::string& entry : menu.entries) {
            // "-" is a separator and has no tool behind it.
            if (entry == "-")
                continue;
            const ToolDef* tool = findTool(entry);
            ASSERT_NE(tool, nullptr) << menu.id << ": " << entry;
            // Combos and labels are allowed on the toolbar only, as "ID_Device" and "ID_OpenDocs"
            // are.
            EXPECT_TRUE(tool->kind == ToolKind::Button || tool->kind == ToolKind::Menu) << entry;
            if (tool->kind == ToolKind::Menu) {
                EXPECT_NE(findMenu(entry), nullptr) << "submenu without entries: " << entry;
            }
        }
    }
    // Accepts a tool of whatever kind, unlike the menu check above.
    for (const std::string& entry : set().toolbar)
        EXPECT_TRUE(entry == "-" || findTool(entry) != nullptr) << entry;
}

// Tools without a shortcut are passed over, since their empty texts would count as duplicates of
// each other.
TEST(CommandTableTest, ShortcutsAreUniqueAndWellFormed)
{
    std::set<std::string> seen;
    for (const ToolDef& tool : set().tools) {
        if (tool.shortcut.empty())
            continue;
        EXPECT_TRUE(isWellFormedShortcut(tool.shortcut)) << tool.id << ": " << tool.shortcut;
        EXPECT_TRUE(seen.insert(upper(tool.shortcut)).second) << tool.id << ": " << tool.shortcut;
    }
    // The fixed count catches a shortcut that was lost or added, which the checks in the loop
    // would let through. It has to be changed together with the table.
    EXPECT_EQ(seen.size(), 26u);
}

TEST(CommandTableTest, CaptionsShortcutsAndTooltipsAreAsDesigned)
{
    struct Case {
        const char* id;
        const char* caption;
        const char* shortcut;
        const char* tooltip;
        ToolKind kind;
    };
    // An empty text means that the tool has no shortcut or tooltip. "&" marks the access key of a
    // caption. Texts are compared exactly, so the blank at the end of "Print " counts.
    // "ID_Compile" and "ID_CMenu" share a caption but are a button and a menu, so they need
    // separate identifiers.
    const Case cases[] = {
        {"ID_New", "&New", "Ctrl+N", "New Project", ToolKind::Button},
        {"ID_Print", "&Print", "Ctrl+P", "Print ", ToolKind::Button},
        {"ID_SaveAs", "Save &As", "", "", ToolKind::Button},
        {"ID_Exit", "E&xit", "", "", ToolKind::Button},
        {"ID_File1", "&1", "", "", ToolKind::Button},
        {"ID_File4", "&4", "", "", ToolKind::Button},
        {"ID_Redo", "&Redo", "", "Redo", ToolKind::Button},
        {"ID_Cut", "Cu&t", "Ctrl+X", "Cut", ToolKind::Button},
        {"ID_SelectWord", "Select &Word", "Ctrl+J", "", ToolKind::Button},
        {"ID_FindNext", "Find &Next", "F3", "Find Next", ToolKind::Button},
        {"ID_Replace", "R&eplace", "Ctrl+H", "Replace Text", ToolKind::Button},
        {"ID_Indent", "Indent", "", "Indent", ToolKind::Button},
        {"ID_Outdent", "Outdent", "", "Outdent", ToolKind::Button},
        {"ID_Compile", "&Compile", "F5", "Compile PicBasic Source Code", ToolKind::Button},
        {"ID_CompileAndProgram", "Compile and &Program", "F7", "", ToolKind::Button},
        {"ID_Epic", "&Launch Programmer", "F6", "Launch Programmer", ToolKind::Button},
        {"ID_LineNumbers", "Line N&umbers", "", "", ToolKind::Button},
        {"ID_melabs", "&microEngineering Labs, Inc.", "", "", ToolKind::Button},
        {"ID_About", "&About Tallowby Lite", "", "", ToolKind::Button},
        {"ID_SelectionColor", "&Selection Color", "", "", ToolKind::Menu},
        {"ID_VennickSystemsontheWeb", "Vennick Systems on the &Web", "", "", ToolKind::Menu},
        {"ID_CMenu", "&Compile", "", "", ToolKind::Menu},
        {"ID_Device", "Micro", "", "Device", ToolKind::Combo},
        {"ID_OpenDocs", "Files: 0", "", "", ToolKind::Label},
    };
    for (const Case& c : cases) {
        const ToolDef* tool = findTool(c.id);
        // Stops at an unknown identifier, because the checks that follow go through the pointer.
        ASSERT_NE(tool, nullptr) << c.id;
        EXPECT_EQ(tool->caption, c.caption) << c.id;
        EXPECT_EQ(tool->shortcut, c.shortcut) << c.id;
        EXPECT_EQ(tool->tooltip, c.tooltip) << c.id;
        EXPECT_EQ(tool->kind, c.kind) << c.id;
    }
}

// The names are collected in table order, so this fixes the order of the four entries as well as
// their number.
TEST(CommandTableTest, OnlyTheRecentFileEntriesStartHidden)
{
    std::vector<std::string> hidden;
    for (const ToolDef& tool : set().tools)
        if (!tool.visible)
            hidden.push_back(tool.id);
    EXPECT_EQ(hidden, (std::vector<std::string>{"ID_File1", "ID_File2", "ID_File3", "ID_File4"}));
}

TEST(CommandTableTest, BarsAndMenusAreInDesignOrder)
{
    EXPECT_EQ(set().menuBarName, "MenuBar");
    EXPECT_EQ(set().menuBar, (std::vector<std::string>{"ID_File", "ID_Edit", "ID_CMenu", "ID_Programmer", "ID_Options",
                                                       "ID_Tools", "ID_Window", "ID_Help"}));
    // Captions are looked up through the bar, so they come in bar order and not in the order of
    // the tool list.
    std::vector<std::string> titles;
    for (const std::string& id : set().menuBar)
        titles.push_back(findTool(id)->caption);
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&Compile", "&Programmer", "&Options", "&Tools",
                                                "&Window", "&Help"}));

    // The null check must come first, as the next check reads through the same pointer.
    ASSERT_NE(findMenu("ID_File"), nullptr);
    EXPECT_EQ(findMenu("ID_File")->entries,
              (std::vector<std::string>{"ID_New", "ID_Open", "ID_Close", "-", "ID_Save", "ID_SaveAs", "-", "ID_Print",
                                        "-", "ID_File1", "ID_File2", "ID_File3", "ID_File4", "-", "ID_Exit"}));
    ASSERT_NE(findMenu("ID_CMenu"), nullptr);
    EXPECT_EQ(findMenu("ID_CMenu")->entries,
              (std::vector<std::string>{"ID_Compile", "ID_CompileAndProgram", "-", "ID_CompilerOptions"}));
    ASSERT_NE(findMenu("ID_Programmer"), nullptr);
    EXPECT_EQ(findMenu("ID_Programmer")->entries, (std::vector<std::string>{"ID_Epic", "ID_ProgrammerOptions"}));
    ASSERT_NE(findMenu("ID_Tools"), nullptr);
    EXPECT_EQ(findMenu("ID_Tools")->entries,
              (std::vector<std::string>{"ID_SerialMonitor", "ID_SerialPlotter", "ID_ConfigBits", "ID_Simulate"}));
    ASSERT_NE(findMenu("ID_Window"), nullptr);
    EXPECT_EQ(findMenu("ID_Window")->entries,
              (std::vector<std::string>{"ID_TileH", "ID_TileV", "ID_Cascade", "ID_Arrange", "-", "ID_Outline"}));

    EXPECT_EQ(set().toolbarName, "Standard");
    // The separators are part of the expected list, so moving a group or dropping a divider fails
    // too.
    EXPECT_EQ(set().toolbar, (std::vector<std::string>{"ID_New",      "ID_Open",   "ID_Save",   "ID_Print",   "-",
                                                       "ID_Cut",      "ID_Copy",   "ID_Paste",  "-",          "ID_Find",
                                                       "ID_FindNext", "-",         "ID_Indent", "ID_Outdent", "-",
                                                       "ID_Undo",     "ID_Redo",   "-",         "ID_Compile", "ID_Epic",
                                                       "-",           "ID_Device", "-",         "ID_OpenDocs"}));
}

// Combos and labels on the toolbar are left out because only buttons are required to have an icon.
// An identifier without a tool passes unnoticed here; the test of menu and toolbar entries reports
// it.
TEST(CommandTableIcons, EveryToolbarButtonHasAnIcon)
{
    const components::CommandSet& set = app::commandSet();
    for (const std::string& id : set.toolbar) {
        if (id == "-")
            continue;
        for (const components::ToolDef& tool : set.tools) {
            if (tool.id == id && tool.kind == components::ToolKind::Button) {
                EXPECT_FALSE(tool.icon.empty()) << id;
            }
        }
    }
}
