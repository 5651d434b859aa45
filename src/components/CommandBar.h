#pragma once
// CommandBar: the main window's menu bar and toolbar and every tool on them, addressed by
// identifier. Lookups ignore letter case; events carry the identifier exactly as defined.

#include "components/logic/CommandModel.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

namespace components {

class CommandBar;

// A handle on one tool; a handle for an unknown identifier is null and ignores every call.
class Tool {
public:
    Tool() = default;
    bool isNull() const { return m_bar == nullptr; }
    QString id() const;
    bool isEnabled() const;
    void setEnabled(bool enabled);
    QString caption() const;
    void setCaption(const QString& caption);
    bool isVisible() const;
    void setVisible(bool visible);
    QString tooltip() const;
    QKeySequence shortcut() const;
    QAction* action() const; // the action behind a menu entry or toolbar button

private:
    friend class CommandBar;
    Tool(CommandBar* bar, QString key) : m_bar(bar), m_key(std::move(key)) {}
    CommandBar* m_bar = nullptr;
    QString m_key; // identifier in capitals
};

class CommandBar : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar and the toolbar of `window` from `set`; the bar is a child of `window`.
    CommandBar(QMainWindow& window, const CommandSet& set);
    ~CommandBar() override;

    Tool tool(const QString& id);                            // any tool, case-insensitive
    Tool toolbarTool(const QString& bar, const QString& id); // only tools placed on that toolbar
    QStringList toolIds() const;                             // as defined, in definition order

    // Entry lists of menu tools. Positions are 1-based; "separator" adds a separator line;
    // an entry without caption shows its identifier. add returns false when the menu is unknown
    // or already holds an entry with that identifier (compared ignoring case, unless `compare`
    // says otherwise). An entry added case-sensitively is no tool of its own: it is found, and
    // removed, only in its menu and only under that comparison.
    int entryCount(const QString& menuId) const;
    QStringList entryIds(const QString& menuId) const; // separators read as "separator"
    bool addEntry(const QString& menuId, const QString& id, int position, const QString& caption = {},
                  Qt::CaseSensitivity compare = Qt::CaseInsensitive);
    bool removeEntry(const QString& menuId, const QString& id, Qt::CaseSensitivity compare = Qt::CaseInsensitive);
    // The text the entry `id` of the menu shows (empty: its identifier, as addEntry shows it); false
    // when the menu holds no such entry.
    bool setEntryCaption(const QString& menuId, const QString& id, const QString& caption,
                         Qt::CaseSensitivity compare = Qt::CaseInsensitive);

    // The combo tool's list.
    void comboClear(const QString& id);
    void comboAddItem(const QString& id, const QString& text);
    void comboAddItems(const QString& id, const QStringList& texts); // as comboAddItem for each, in one step
    int comboCount(const QString& id) const;
    QString comboItem(const QString& id, int index) const; // empty outside the list
    int comboIndex(const QString& id) const;               // -1 when nothing is selected
    bool setComboIndex(const QString& id, int index);      // false when the index is out of range
    QComboBox* comboBox(const QString& id) const;

    // Pops up a menu tool's menu at a global position and returns when it closes.
    void popupMenu(const QString& menuId, const QPoint& globalPos);
    QMenu* menu(const QString& menuId) const;
    QMenuBar* menuBar() const { return m_menuBar; }
    QToolBar* toolBar() const { return m_toolBar; }

    // Off: changes are collected and shown at once when it is switched on again.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // Every shortcut of the set, for the editor control to give up.
    QList<QKeySequence> shortcutKeys() const;

signals:
    void toolClick(const QString& id);
    void comboCloseUp(const QString& id); // the list closed, after it applied the choice
    void comboChange(const QString& id);  // the user changed the shown item with the list closed
    void comboEnter(const QString& id);   // Enter on the box with its list closed

private:
    friend class Tool;
    struct Entry;
    Entry* find(const QString& id) const;
    static Entry* entryOf(const Tool& tool);
    QAction* makeEntryAction(QMenu* menu, const QString& id, const QString& caption);
    void createTool(const ToolDef& def);
    void fillMenu(const QString& menuId) const; // the entries it has not made yet
    void placeOnToolbar(const QString& id);
    void addEntryRecord(Entry* entry);

    QMainWindow& m_window;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    QString m_toolbarName;
    QHash<QString, Entry*> m_entries; // key: identifier in capitals
    QStringList m_order;
    QHash<QString, QStringList> m_toolbarIds;                    // toolbar name -> capitals ids on it
    mutable QHash<QString, std::vector<std::string>> m_unfilled; // capitals menu id -> entries not made yet
    bool m_redraw = true;
};

} // namespace components
