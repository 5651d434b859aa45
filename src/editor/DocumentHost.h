#pragma once
// What a document window needs of the main window. The main window implements it beside the
// compile layer's BuildHost, which asks some of the same things; tests hand in a recording fake, so
// a document window runs in a bare MDI area.

#include "components/logic/AppError.h"
#include "settings/Store.h"
#include "workspace/logic/Workspace.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <vector>

class QWidget;

namespace components {
class Prompter;
} // namespace components

namespace editor {

enum class Panel { CaretPosition = 1, StatementHelp = 2, Dialect = 3 };

// The tools that follow the editor's selection, clipboard and undo history, and the token under
// the mouse.
enum class EditTool { Cut, Copy, Paste, Undo, Redo, TokenColor };

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual components::Prompter& prompter() = 0;
    // The state the whole program shares: the dialect, the device's ports, the statement catalogue,
    // the token under the mouse.
    virtual workspace::Workspace& workspace() = 0;
    // The common error report: "Error(", the number, "): " and the description, titled "File Error".
    virtual void showError(const components::AppError& error) = 0;
    // The device list's selected index, -1 when nothing is selected.
    virtual int deviceIndex() const = 0;
    // Selects an entry of the device list; an index outside the list leaves it as it is.
    virtual void setDeviceIndex(int index) = 0;
    virtual void setPanelText(Panel panel, const QString& text) = 0;
    virtual void setToolEnabled(EditTool tool, bool enabled) = 0;
    // The Edit menu at the mouse position; returns when it closes.
    virtual void popupEditMenu() = 0;
    // GetDeviceData: reads the selected device's ports; with reload, rebuilds the words of the
    // active document window.
    virtual void getDeviceData(bool reload) = 0;
    // A document window became the active one: the document tools are enabled.
    virtual void documentActivated() = 0;
    // The document window listed in the Window menu as `tag` has closed: one document fewer.
    virtual void documentUnloaded(const QString& tag) = 0;
    // The keys of the main window's commands, which the editor control must not keep for itself.
    virtual QList<QKeySequence> commandKeys() const = 0;
    // Stores the keys together. While the program shuts down they wait for the shut-down's one
    // store; otherwise they are written now, and a failure is reported.
    virtual void storeSettings(std::vector<settings::Write> writes) = 0;
    // True, once the user has been told "File Already Open!", when a document window other than
    // `except` has the file `path` (however either path is written).
    // F12 and Ctrl+click: the definition of the name at the active document's caret.
    virtual void goToDefinition() = 0;
    virtual bool alreadyOpenElsewhere(const QString& path, const QWidget* except) = 0;
    // F4: while Find in Files was the last list shown, goes to its next line found and returns
    // true; false leaves F4 to the lines the last compile reported.
    virtual bool stepFoundLine() = 0;
    // The document listed as `tag` now has unsaved changes, or has none again: its Window-menu
    // entry shows the mark.
    virtual void unsavedMarkChanged(const QString& tag, bool unsaved)
    {
        (void)tag;
        (void)unsaved;
    }
};

} // namespace editor
