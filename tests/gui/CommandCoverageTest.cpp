/*
 * Checks the command tables against each other without opening a window. Each area's function is
 * called and its ids are compared both ways with a list written out here, so moving, adding or
 * dropping a command means editing that list too. The ids of the tools and menus are then held
 * against the dispatcher and the list of ids without action, and lookup is shown to need the exact
 * spelling.
 */
#include "app/CommandDispatch.h"
#include "app/logic/CommandTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using Ids = std::set<std::string>;

Ids idsOf(const std::vector<app::Command>& commands)
{
    Ids ids;
    for (const app::Command& command : commands) {
        // A set drops a repeated id silently; the false from insert is what reveals two commands
        // with one id in the same area.
        EXPECT_TRUE(ids.insert(command.id).second) << command.id << " has two actions";
        EXPECT_TRUE(command.action) << command.id;
    }
    return ids;
}

TEST(CommandCoverageTest, EachAreaFileHoldsItsCommands)
{
    // No id stands in two of these lists, so a command returned by two areas fails in at least one
    // of them.
    const struct {
        const char* area;
        std::vector<app::Command> (*commands)();
        Ids expected;
    } areas[] = {
        {"file",
         app::fileCommands,
         {"ID_New", "ID_Open", "ID_Close", "ID_Save", "ID_SaveAs", "ID_Print", "ID_File1", "ID_File2", "ID_File3",
          "ID_File4", "ID_Exit"}},
        {"edit",
         app::editCommands,
         {"ID_Undo", "ID_Redo", "ID_Cut", "ID_Copy", "ID_Paste", "ID_SelectAll", "ID_SelectLine", "ID_SelectWord",
          "ID_Find", "ID_FindNext", "ID_Replace", "ID_FindInFiles", "ID_GotoLine", "ID_Indent", "ID_Outdent",
          "ID_Edit"}},
        {"window",
         app::windowCommands,
         {"ID_NoMargin", "ID_FixedMargin", "ID_ScrollingMargin", "ID_LineNumbers", "ID_TileH", "ID_TileV", "ID_Cascade",
          "ID_Arrange", "ID_Folding", "ID_FoldAll", "ID_UnfoldAll"}},
        {"help",
         app::helpCommands,
         {"ID_Update", "ID_OrderOnline", "ID_ProductUpdates", "ID_BugReport", "ID_TallowbyHomePage",
          "ID_VennickSystemsHomePage", "ID_melabs"}},
        {"build",
         app::buildCommands,
         {"ID_Compile", "ID_CompileAndProgram", "ID_CompilerOptions", "ID_Epic", "ID_ProgrammerOptions", "ID_About",
          "ID_Simulate"}},
        {"colour",
         app::colorCommands,
         {"ID_SelectionTextForegroundColor", "ID_SelectionTextBackgroundColor", "ID_BackgroundColor", "ID_TokenColor"}},
    };
    for (const auto& a : areas) {
        const Ids actual = idsOf(a.commands());
        Ids missing;
        for (const std::string& id : a.expected)
            if (!actual.count(id))
                missing.insert(id);
        for (const std::string& id : missing)
            ADD_FAILURE() << a.area << " commands lack " << id;
        // The other direction: without it an extra or misplaced command would pass.
        for (const std::string& id : actual)
            EXPECT_TRUE(a.expected.count(id)) << a.area << " commands hold " << id << ", which is not theirs";
    }
}

TEST(CommandCoverageTest, EveryIdentifierOfTheTableHasAnActionOrIsListedWithoutOne)
{
    const app::CommandDispatch dispatch;
    const auto& withoutAction = app::identifiersWithoutAction();
    // A set, so an id used by both a tool and a menu is judged once.
    Ids tableIds;
    for (const components::ToolDef& tool : app::commandSet().tools)
        tableIds.insert(tool.id);
    for (const components::MenuDef& menu : app::commandSet().menus)
        tableIds.insert(menu.id);
    for (const std::string& id : tableIds) {
        const bool hasAction = dispatch.find(QString::fromStdString(id)) != nullptr;
        const bool listed = std::find(withoutAction.begin(), withoutAction.end(), id) != withoutAction.end();
        // Exactly one of the two must hold. Both true means a stale entry in the list; both false
        // means a dead command.
        EXPECT_NE(hasAction, listed) << id
                                     << (hasAction ? " has an action and is listed without one"
                                                   : " does nothing when chosen");
    }
    // The loop above walks only the table's ids, so a listed id that the table lacks would go
    // unnoticed there.
    for (const std::string& id : withoutAction)
        EXPECT_TRUE(tableIds.count(id)) << id << " is listed without action but is no tool";
}

TEST(CommandCoverageTest, IdentifiersAreComparedExactly)
{
    const app::CommandDispatch dispatch;
    // The right spelling must be found first, or the null results below would prove nothing.
    EXPECT_NE(dispatch.find("ID_SelectAll"), nullptr);
    // Two changes of case, a trailing space and a mere prefix.
    for (const char* id : {"ID_SELECTALL", "id_selectall", "ID_SelectAll ", "ID_Select"})
        EXPECT_EQ(dispatch.find(id), nullptr) << id;
}

} // namespace
