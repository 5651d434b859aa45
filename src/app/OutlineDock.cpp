/*
 * Shows the outline of the followed document as a list and turns a click on a row into a jump in
 * the main window. Reading and showing are separate steps: refresh() copies the text and parses it
 * into m_entries, and fill() builds the rows from m_entries. A change of window or showing the
 * dock reads at once, while edits only restart m_idle, whose timeout does the reading.
 */
#include "app/OutlineDock.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {
constexpr int EntryRole = Qt::UserRole;
} // namespace

OutlineDock::OutlineDock(MDIMain& main) : QDockWidget(QStringLiteral("Outline"), &main), m_main(main)
{
    setObjectName(QStringLiteral("Outline"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    m_sortByName = new QCheckBox(QStringLiteral("Sort by &name"), body);
    m_sortByName->setObjectName(QStringLiteral("SortByName"));
    m_list = new QTreeWidget(body);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Line")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_sortByName);
    layout->addWidget(m_list);
    setWidget(body);

    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleMilliseconds);
    connect(&m_idle, &QTimer::timeout, this, &OutlineDock::OutlineTimer_Timer);
    // Sorting needs no new read of the document, so the box goes straight to fill().
    connect(m_sortByName, &QCheckBox::toggled, this, &OutlineDock::fill);
    connect(m_list, &QTreeWidget::itemClicked, this, &OutlineDock::List_Activate);
    connect(m_list, &QTreeWidget::itemActivated, this, &OutlineDock::List_Activate);
}

bool OutlineDock::sorted() const
{
    return m_sortByName->isChecked();
}

void OutlineDock::setSorted(bool sorted)
{
    m_sortByName->setChecked(sorted);
}

void OutlineDock::follow(editor::frmEditor* window)
{
    // The former window's edits must stop restarting the timer before the new one is connected.
    // Each edit starts the interval afresh: with 400 ms, edits at 0, 300 and 600 ms lead to one
    // read at 1000 ms.
    disconnect(m_edits);
    m_window = window;
    if (window)
        m_edits = connect(&window->View(), &components::SourceView::changed, &m_idle, qOverload<>(&QTimer::start));
    refresh();
}

void OutlineDock::OutlineTimer_Timer()
{
    m_idle.stop();
    refresh();
}

void OutlineDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    refresh();
}

void OutlineDock::refresh()
{
    // This read covers any edit still waiting, so the pending tick is dropped, even when the dock
    // is hidden; showEvent() then catches up.
    m_idle.stop();
    // A hidden outline waits until it is shown.
    if (isHidden())
        return;
    m_entries.clear();
    if (m_window) {
        m_window->View().document().copyEditorText(m_text);
        m_entries = editor::outlineOf(m_text);
    }
    fill();
}

void OutlineDock::fill()
{
    // The sorted list is a separate copy, so m_entries keeps file order for when the box is
    // cleared.
    const std::vector<editor::OutlineEntry> shown = sorted() ? editor::sortedByName(m_entries) : m_entries;
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(shown.size()));
    for (const editor::OutlineEntry& entry : shown) {
        auto* item = new QTreeWidgetItem({QString::fromStdString(entry.name),
                                          QString::fromLatin1(editor::outlineKindName(entry.kind)),
                                          QString::number(entry.line + 1)});
        item->setData(0, EntryRole, QVariant::fromValue(static_cast<int>(entry.kind)));
        item->setData(2, EntryRole, entry.line);
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
    m_list->setUpdatesEnabled(true);
}

void OutlineDock::List_Activate(QTreeWidgetItem* item)
{
    if (!item || !m_window)
        return;
    // The entry is rebuilt as a value before the jump, so it does not depend on the row, which a
    // refill of the list during the jump would delete.
    const editor::OutlineEntry entry{static_cast<editor::OutlineKind>(item->data(0, EntryRole).toInt()),
                                     item->text(0).toStdString(), item->data(2, EntryRole).toInt()};
    m_main.jumpToEntry(*m_window, entry);
}

} // namespace app
