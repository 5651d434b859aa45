#pragma once
// frmEditor: one document window inside the main window, holding the editor control View over
// the whole client area. It teaches View the language and colours when it loads, gives the main
// window its device back when activated, and asks about unsaved changes when it closes. Its View_*
// handlers answer the control's events: status texts, tool states, block indent, Goto Line, the
// font toggle, line selection from the left edge and the Edit menu as a context menu.

#include "editor/logic/Vocabulary.h"
#include "settings/Store.h"

#include <QMdiSubWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QTimer;

namespace components {
class SourceView;
} // namespace components

namespace editor {

class DocumentHost;

class frmEditor : public QMdiSubWindow {
    Q_OBJECT
public:
    // Creates the window in `area` and runs its load; the caller then loads the file and shows it.
    // Form_Activate runs each time the area's active document window changes to this one.
    frmEditor(DocumentHost& host, QMdiArea& area);
    ~frmEditor() override;

    components::SourceView& View() { return *m_view; }
    const components::SourceView& View() const { return *m_view; }

    // The window's caption as the program reads it: the document's path, without the "*" that the
    // title shows after it while the document has unsaved changes.
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The identifier of the window's entry in the Window menu.
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    std::int16_t DeviceIndex() const { return m_deviceIndex; }
    void setDeviceIndex(std::int16_t index) { m_deviceIndex = index; }

    void Form_Activate();
    // True: the caller may go on (saved, unmodified, or not to be saved); false: stop.
    bool SaveModified();

    void InitPBPCodes();
    void LoadReservedWords();
    // The device's header has come, or gone: the completion list follows it, and a help line the
    // header gave goes.
    void deviceHeaderChanged();

    // The names the document defines that its completion list offers beside the keywords, asked for
    // on idle: the timer below runs CompletionTimer_Timer once the text has rested after an edit.
    using NameSource = std::function<std::vector<std::string>()>;
    void setDocumentNames(NameSource source);
    // Renews the list's names from the source; a test ticks it instead of waiting for the timer.
    void CompletionTimer_Timer();
    bool completionTimerPending() const;
    static constexpr int CompletionIdleMs = 400;

    // The edit tools that follow the document: Undo and Redo its history, Cut and Copy its
    // selection. Every place that refreshes them goes through these.
    void showUndoRedoState();
    void showSelectionState();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Form_Unload: returns false (Cancel) when the window must stay open.
    bool Form_Unload();
    void areaActivated(QMdiSubWindow* window);
    // A document without unsaved changes whose file another program has changed offers to load
    // that version.
    void offerReload();
    void connectViewEvents();
    void View_CaretMove(int column, int line);
    void View_DblClick();
    void View_ExecuteCommand(int& code);
    void View_KeyDown(int keyCode, int shift);
    void View_KeyUp();
    void View_LinesChanged();
    void View_MouseMove();
    void View_MouseDown(int button, int shift, int x, int y);
    void View_MouseUp(int button, int shift, int x, int y);
    void View_SelectionChange();
    void Clipboard_Change();
    // The title is the caption, with "*" after it while the document has unsaved changes.
    void showUnsavedMark();
    void showCaretPosition(int column, int line);
    void showStatementHelp(int column, int line);
    void setStatementHelp(const QString& help);
    // Indents (or outdents) the selected lines, else the caret line, and selects them whole.
    void indentBlock(bool outdent);
    void updateCompletionWords();
    void applyStoredColors();
    void storedColors(std::vector<settings::Write>& writes) const;

    // A click left of this many pixels of the control selects the line; the text starts right of it.
    static constexpr int LineSelectWidth = 20;

    DocumentHost& m_host;
    components::SourceView* m_view;
    QString m_tag;
    QString m_caption;
    std::int16_t m_deviceIndex = 0;
    bool m_unloaded = false;
    // What this document last put into the statement help panel, shown again when it is activated.
    QString m_statementHelp;
    // The line a mouse button went down on inside the line-select zone, else -1.
    int m_lineSelectPress = -1;
    // The area's active document is this window. A return from another program deactivates the
    // area and activates the same window again; that is no change of document.
    bool m_isActiveDocument = false;
    bool m_offeringReload = false;
    // The completion's words: the keywords as the colouring was taught them and the document's names.
    KeywordGroups m_keywords;
    std::vector<std::string> m_documentNames;
    // The help line shown came from the device's header.
    bool m_helpFromHeader = false;
    NameSource m_nameSource;
    QTimer* m_completionTimer;
    std::string m_textBuffer; // the text the names for completion are read from, its memory kept between reads
};

} // namespace editor
