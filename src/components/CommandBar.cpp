/*
 * Builds a window's menu bar and toolbar from a CommandSet and lets callers change menus and combo
 * boxes by id afterwards. Each tool has an Entry record, found through an upper-case key, that
 * ties its id to a Qt action and, by kind, a menu, combo box or label. User input comes back out
 * as signals carrying the id. Menu contents wait in m_unfilled until the menu is about to show or
 * is asked about, so code that looks at a menu's entries must get it through menu(), which fills
 * it first.
 */
#include "components/CommandBar.h"
#include "components/CloseUpCombo.h"
#include "components/CommandBarEntry.h"

#include "components/ToolIcons.h"
#include <QAction>
#include <QComboBox>

#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QWidgetAction>

#include <utility>

namespace components {

namespace {

const QString separatorId = QStringLiteral("separator");

// Makes ids case-insensitive. Each access to m_entries, m_unfilled and m_toolbarIds has to go
// through this, or an id in another letter case would be missed.
QString key(const QString& id)
{
    return id.toUpper();
}

bool isSeparator(const QString& id)
{
    return id.compare(separatorId, Qt::CaseInsensitive) == 0;
}

// A separator's action carries no id, so it is reported under the word that isSeparator
// recognises. The definition lists of a CommandSet write it as "-" instead.
QString entryIdOf(const QAction* action)
{
    return action->isSeparator() ? separatorId : action->data().toString();
}

} // namespace

CommandBar::CommandBar(QMainWindow& window, const CommandSet& set) : QObject(&window), m_window(window)
{
    m_menuBar = new QMenuBar(&window);
    m_menuBar->setObjectName(QString::fromStdString(set.menuBarName));
    window.setMenuBar(m_menuBar);

    m_toolbarName = QString::fromStdString(set.toolbarName);
    m_toolBar = new QToolBar(m_toolbarName, &window);
    m_toolBar->setObjectName(m_toolbarName);
    m_toolBar->setIconSize(QSize(16, 16));
    // Tight enough that every tool, the device list and the file count fit a 600-pixel window.
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; } QToolButton { padding: 2px; }"));
    window.addToolBar(m_toolBar);

    // Tools must exist before the three loops below, which look ids up with find and pass over
    // those it does not know.
    for (const ToolDef& def : set.tools)
        createTool(def);
    // A menu's entries are made when it is first about to show or first asked about; its
    // shortcuts are live from the start all the same, since every button belongs to the window.
    for (const MenuDef& def : set.menus) {
        if (const Entry* owner = find(QString::fromStdString(def.id)); owner && owner->menu) {
            std::vector<std::string>& pending = m_unfilled[key(owner->id)];
            // Appending lets several definitions for the same menu add up, in their given order.
            pending.insert(pending.end(), def.entries.begin(), def.entries.end());
        }
    }
    for (const std::string& id : set.menuBar) {
        const Entry* e = find(QString::fromStdString(id));
        if (e && e->menu)
            m_menuBar->addMenu(e->menu);
    }
    for (const std::string& id : set.toolbar)
        placeOnToolbar(QString::fromStdString(id));
}

CommandBar::~CommandBar()
{
    // Frees the records; the menus and actions have Qt parents that delete them.
    qDeleteAll(m_entries);
}

CommandBar::Entry* CommandBar::find(const QString& id) const
{
    return m_entries.value(key(id), nullptr);
}

// A Tool holds a key and no pointer to the entry, so one that outlives its entry gives null here.
// So does a default-made Tool, which has no bar.
CommandBar::Entry* CommandBar::entryOf(const Tool& tool)
{
    return tool.m_bar ? tool.m_bar->find(tool.m_key) : nullptr;
}

// The id is stored as the action's data, which is how entryIds, setEntryCaption and removeEntry
// recognise it later. With a menu as parent the action dies with that menu; otherwise the bar owns
// it.
QAction* CommandBar::makeEntryAction(QMenu* menu, const QString& id, const QString& caption)
{
    auto* action = new QAction(shownText(id, caption), menu ? static_cast<QObject*>(menu) : this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { emit toolClick(id); });
    return action;
}

void CommandBar::addEntryRecord(Entry* entry)
{
    m_entries.insert(key(entry->id), entry);
    m_order.append(entry->id);
}

// The first definition of an id wins and a later one is dropped. The lambdas capture a copy of the
// id, not the entry, so they stay valid whatever happens to the record.
void CommandBar::createTool(const ToolDef& def)
{
    auto* e = new Entry;
    e->id = QString::fromStdString(def.id);
    if (m_entries.contains(key(e->id))) {
        delete e;
        return;
    }
    e->kind = def.kind;
    e->caption = QString::fromStdString(def.caption);
    e->tooltip = QString::fromStdString(def.tooltip);
    const QString id = e->id;

    switch (def.kind) {
    case ToolKind::Menu: {
        auto* menu = new QMenu(e->caption, &m_window);
        menu->setObjectName(id);
        menu->menuAction()->setData(id);
        connect(menu, &QMenu::aboutToShow, this, [this, id] {
            // Filling comes before the signal, so a handler that adds or removes entries works on
            // the complete menu.
            fillMenu(id);
            emit toolClick(id);
        });
        e->menu = menu;
        e->action = menu->menuAction();
        break;
    }
    case ToolKind::Combo: {
        auto* combo = new CloseUpCombo([this, id] { emit comboCloseUp(id); }, [this, id] { emit comboChange(id); },
                                       [this, id] { emit comboEnter(id); });
        combo->setObjectName(id);
        // Wide enough for a name like PIC16F84, whatever the longest name in the list.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        combo->setToolTip(e->tooltip);
        // A toolbar takes actions, so the combo box is wrapped in one. The QWidgetAction takes
        // ownership of the widget, and hiding the action hides the widget on the toolbar.
        auto* holder = new QWidgetAction(this);
        holder->setDefaultWidget(combo);
        e->combo = combo;
        e->action = holder;
        break;
    }
    case ToolKind::Label: {
        auto* label = new QLabel(e->caption);
        label->setObjectName(id);
        label->setContentsMargins(6, 0, 6, 0);
        label->setToolTip(e->tooltip);
        auto* holder = new QWidgetAction(this);
        holder->setDefaultWidget(label);
        e->label = label;
        e->action = holder;
        break;
    }
    case ToolKind::Button: {
        QAction* action = makeEntryAction(nullptr, id, e->caption);
        action->setShortcut(QKeySequence::fromString(QString::fromStdString(def.shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        if (!def.icon.empty())
            action->setIcon(themedIcon(QString::fromStdString(def.icon)));
        // Qt serves a shortcut only while its action is attached to a widget. The window is that
        // widget, as the button may sit in a menu not yet filled or in none at all.
        if (!action->shortcut().isEmpty())
            m_window.addAction(action);
        e->action = action;
        break;
    }
    }
    // Buttons are left out because makeEntryAction has already set their data and their text,
    // which goes through shownText; the plain caption would overwrite it.
    if (e->kind != ToolKind::Button) {
        e->action->setText(e->caption);
        e->action->setData(id);
    }
    e->action->setToolTip(e->tooltip);
    e->action->setVisible(def.visible);
    addEntryRecord(e);
}

void CommandBar::fillMenu(const QString& menuId) const
{
    const auto pending = m_unfilled.find(key(menuId));
    if (pending == m_unfilled.end())
        return;
    // The list is taken out and its record erased before the menu is touched, so later calls
    // return at once and the entries are not added twice.
    const std::vector<std::string> items = std::move(pending.value());
    m_unfilled.erase(pending);
    // find cannot give null here: the constructor records pending entries only for existing menus,
    // and removeEntry deletes only dynamic entries, which are not menus.
    QMenu* owner = find(menuId)->menu;
    for (const std::string& item : items) {
        if (item == "-") {
            owner->addSeparator();
            continue;
        }
        const Entry* e = find(QString::fromStdString(item));
        if (!e || !e->action)
            continue;
        // A submenu is attached as it is; its own entries are made when it is about to show. Combo
        // boxes and labels listed in a menu are passed over.
        if (e->menu)
            owner->addMenu(e->menu);
        else if (e->kind == ToolKind::Button)
            owner->addAction(e->action);
    }
}

void CommandBar::placeOnToolbar(const QString& id)
{
    if (id == QLatin1String("-")) {
        m_toolBar->addSeparator();
        return;
    }
    const Entry* e = find(id);
    if (!e || !e->action)
        return;
    m_toolBar->addAction(e->action);
    // Recorded only for tools really placed, so toolbarTool returns an empty Tool for an id that
    // exists but is not on the bar.
    m_toolbarIds[key(m_toolbarName)].append(key(id));
}

Tool CommandBar::tool(const QString& id)
{
    return find(id) ? Tool(this, key(id)) : Tool();
}

Tool CommandBar::toolbarTool(const QString& bar, const QString& id)
{
    return m_toolbarIds.value(key(bar)).contains(key(id)) ? Tool(this, key(id)) : Tool();
}

QStringList CommandBar::toolIds() const
{
    return m_order;
}

// Separators and hidden entries count too, which keeps the number in step with the positions
// addEntry takes.
int CommandBar::entryCount(const QString& menuId) const
{
    const QMenu* m = menu(menuId);
    return m ? static_cast<int>(m->actions().size()) : 0;
}

QStringList CommandBar::entryIds(const QString& menuId) const
{
    QStringList ids;
    if (const QMenu* m = menu(menuId)) {
        for (const QAction* action : m->actions())
            ids.append(entryIdOf(action));
    }
    return ids;
}

// Positions count from 1, and one outside the menu appends. With three entries, position 2 inserts
// before the present second one, while 0 or 4 leaves `before` null, which Qt takes as the end.
// Separators may repeat; any other id may occur once per menu, compared as `compare` says.
bool CommandBar::addEntry(const QString& menuId, const QString& id, int position, const QString& caption,
                          Qt::CaseSensitivity compare)
{
    QMenu* m = menu(menuId);
    if (!m)
        return false;
    const QList<QAction*> actions = m->actions();
    QAction* before = position >= 1 && position <= actions.size() ? actions.at(position - 1) : nullptr;
    if (isSeparator(id)) {
        m->insertSeparator(before);
        return true;
    }
    if (entryIds(menuId).contains(id, compare))
        return false;
    if (compare == Qt::CaseSensitive) {
        // Names that differ only in case are two entries here, so none of them is a tool of its own.
        QAction* action = makeEntryAction(m, id, caption);
        m->insertAction(before, action);
        return true;
    }

    // A known tool is shown through its own action, not a copy, so its text, icon and state stay
    // the same wherever it appears. A menu cannot be put into itself, and combo boxes and labels
    // are refused.
    if (const Entry* existing = find(id)) {
        if (existing->menu && existing->menu != m)
            m->insertMenu(before, existing->menu);
        else if (existing->kind == ToolKind::Button && existing->action)
            m->insertAction(before, existing->action);
        else
            return false;
        return true;
    }

    auto* e = new Entry;
    e->id = id;
    e->caption = caption;
    // Marks an entry made at run time, which tool() can find from now on and which removeEntry may
    // delete altogether.
    e->dynamic = true;
    e->action = makeEntryAction(m, id, caption);
    m->insertAction(before, e->action);
    addEntryRecord(e);
    return true;
}

bool CommandBar::setEntryCaption(const QString& menuId, const QString& id, const QString& caption,
                                 Qt::CaseSensitivity compare)
{
    QMenu* m = menu(menuId);
    if (!m || isSeparator(id))
        return false;
    for (QAction* action : m->actions()) {
        if (action->isSeparator() || action->data().toString().compare(id, compare) != 0)
            continue;
        // The text belongs to the action, so a tool shared by several menus changes in all of
        // them.
        action->setText(shownText(action->data().toString(), caption));
        return true;
    }
    return false;
}

bool CommandBar::removeEntry(const QString& menuId, const QString& id, Qt::CaseSensitivity compare)
{
    QMenu* m = menu(menuId);
    if (!m || isSeparator(id))
        return false;
    for (QAction* action : m->actions()) {
        if (action->isSeparator() || action->data().toString().compare(id, compare) != 0)
            continue;
        m->removeAction(action);
        if (compare == Qt::CaseSensitive) {
            // Only an action made for this menu is deleted; a shared tool has another parent and
            // is merely taken out of the menu.
            if (action->parent() == m)
                delete action;
            return true;
        }
        Entry* e = find(id);
        // The record goes only when it was made at run time and no other widget still shows its
        // action. The action must already be out of this menu, or associatedObjects would not be
        // empty. Tools from the CommandSet stay registered and can be added again.
        if (e && e->dynamic && e->action == action && action->associatedObjects().isEmpty()) {
            m_entries.remove(key(e->id));
            m_order.removeOne(e->id);
            delete action;
            delete e;
        }
        return true;
    }
    return false;
}

void CommandBar::comboClear(const QString& id)
{
    if (QComboBox* c = comboBox(id))
        c->clear();
}

void CommandBar::comboAddItem(const QString& id, const QString& text)
{
    QComboBox* c = comboBox(id);
    if (!c)
        return;
    // QComboBox selects the first item it gets; the list keeps "nothing selected" instead.
    const bool noneSelected = c->currentIndex() < 0;
    c->addItem(text);
    if (noneSelected)
        c->setCurrentIndex(-1);
}

void CommandBar::comboAddItems(const QString& id, const QStringList& texts)
{
    QComboBox* c = comboBox(id);
    // With no texts there is no selection to restore.
    if (!c || texts.isEmpty())
        return;
    const bool noneSelected = c->currentIndex() < 0;
    c->addItems(texts);
    if (noneSelected)
        c->setCurrentIndex(-1);
}

int CommandBar::comboCount(const QString& id) const
{
    const QComboBox* c = comboBox(id);
    return c ? c->count() : 0;
}

QString CommandBar::comboItem(const QString& id, int index) const
{
    const QComboBox* c = comboBox(id);
    return c && index >= 0 && index < c->count() ? c->itemText(index) : QString();
}

// -1 stands both for an unknown combo box and for one with nothing selected.
int CommandBar::comboIndex(const QString& id) const
{
    const QComboBox* c = comboBox(id);
    return c ? c->currentIndex() : -1;
}

// An index of -1 is allowed and clears the selection. No comboChange follows, since CloseUpCombo
// listens to `activated`, which Qt sends for the user's choices and not for a call like this.
bool CommandBar::setComboIndex(const QString& id, int index)
{
    QComboBox* c = comboBox(id);
    if (!c || index < -1 || index >= c->count())
        return false;
    c->setCurrentIndex(index);
    return true;
}

QComboBox* CommandBar::comboBox(const QString& id) const
{
    const Entry* e = find(id);
    return e ? e->combo.data() : nullptr;
}

void CommandBar::popupMenu(const QString& menuId, const QPoint& globalPos)
{
    // exec returns only once the menu has closed. Showing it also fires aboutToShow, so toolClick
    // is emitted for the menu itself before the user picks anything.
    if (QMenu* m = menu(menuId))
        m->exec(globalPos);
}

QMenu* CommandBar::menu(const QString& menuId) const
{
    const Entry* e = find(menuId);
    if (!e || !e->menu)
        return nullptr;
    // Filling is part of the lookup, so counts and positions are right even for a menu that has
    // never been opened.
    fillMenu(menuId);
    return e->menu.data();
}

void CommandBar::setRedraw(bool on)
{
    m_redraw = on;
    m_menuBar->setUpdatesEnabled(on);
    m_toolBar->setUpdatesEnabled(on);
    // Painting must be enabled before update(), which does nothing on a widget whose updates are
    // off.
    if (on) {
        m_menuBar->update();
        m_toolBar->update();
    }
}

// Follows the order in which tools were registered. Hidden tools are included, and a sequence
// given to two tools appears twice.
QList<QKeySequence> CommandBar::shortcutKeys() const
{
    QList<QKeySequence> keys;
    for (const QString& id : m_order) {
        const Entry* e = find(id);
        if (!e || !e->action)
            continue;
        for (const QKeySequence& sequence : e->action->shortcuts()) {
            if (!sequence.isEmpty())
                keys.append(sequence);
        }
    }
    return keys;
}

} // namespace components
