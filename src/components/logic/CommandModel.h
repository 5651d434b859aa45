#pragma once
// The shape of a command bar's design data: tools, menus and a toolbar, all by identifier.

#include <string>
#include <vector>

namespace components {

enum class ToolKind { Button, Menu, Combo, Label };

struct ToolDef {
    std::string id;
    std::string caption;  // an ampersand marks the access key
    std::string shortcut; // in QKeySequence's portable text: "Ctrl+N", "F5"; empty for none
    std::string tooltip;
    ToolKind kind = ToolKind::Button;
    bool visible = true;   // false: the tool starts hidden until its owner shows it
    std::string icon = {}; // a freedesktop icon name ("document-new"); empty for none
};

// A menu's entries top to bottom: tool identifiers, "-" for a separator line. An entry that names
// a menu tool opens that menu as a submenu.
struct MenuDef {
    std::string id;
    std::vector<std::string> entries;
};

struct CommandSet {
    std::string menuBarName;          // "MenuBar"
    std::vector<std::string> menuBar; // menu tool identifiers, left to right
    std::vector<MenuDef> menus;
    std::string toolbarName;          // "Standard"
    std::vector<std::string> toolbar; // tool identifiers left to right, "-" for a separator
    std::vector<ToolDef> tools;
};

} // namespace components
