#pragma once
// The outline panel: a dock on the main window's left listing the active document's labels,
// subroutines, includes, constants, variables, aliases and defines with their lines, in file order
// or by name. A click or Enter on an entry jumps to it. It follows the document's edits once they
// rest (OutlineTimer, restarted by each edit) and follows each change of active window at once.

#include "editor/logic/Outline.h"

#include <QDockWidget>
#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace editor {
class frmEditor;
} // namespace editor

namespace app {

class MDIMain;

class OutlineDock : public QDockWidget {
    Q_OBJECT
public:
    // The idle time after the last edit before the outline is read again.
    static constexpr int IdleMilliseconds = 400;

    explicit OutlineDock(MDIMain& main);

    // The active document from now on, nullptr when none is: the outline is read now.
    void follow(editor::frmEditor* window);
    // OutlineTimer's tick: the followed document's outline is read and shown.
    void OutlineTimer_Timer();
    // An edit is waiting for OutlineTimer.
    bool refreshPending() const { return m_idle.isActive(); }

    QTreeWidget& List() { return *m_list; }
    QCheckBox& SortByName() { return *m_sortByName; }
    bool sorted() const;
    void setSorted(bool sorted);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void fill();
    void List_Activate(QTreeWidgetItem* item);

    MDIMain& m_main;
    QTreeWidget* m_list;
    QCheckBox* m_sortByName;
    QTimer m_idle;
    QPointer<editor::frmEditor> m_window;
    QMetaObject::Connection m_edits;
    std::vector<editor::OutlineEntry> m_entries; // file order
    std::string m_text;                          // reused between reads
};

} // namespace app
