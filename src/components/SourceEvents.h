#pragma once
// SourceEvents: turns Scintilla's input and notices into the editor control's events (caret moves,
// keys, mouse, line changes), reported through the SourceView's signals.

#include <QObject>

class QKeyEvent;

namespace components {

class SourceControl;
class SourceView;

class SourceEvents : public QObject {
    Q_OBJECT
public:
    SourceEvents(SourceView& view, SourceControl& control);
    ~SourceEvents() override;

    // Reports selectionChanged and caretMove when the selection or the caret is somewhere else than
    // at the last report.
    void notifyCaret();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event);
    void forwardEvent(QObject* watched, QEvent* event);
    // Tab indents the block when the selection spans lines or is one whole line, as a block indent leaves it.
    bool tabIndentsBlock() const;
    void textModified();

    SourceView& m_view;
    SourceControl& m_control;
    // A caret still at the start of the text has not moved: a new control reports nothing.
    int m_caretColumn = 0;
    int m_caretLine = 0;
    long m_selectionStart = 0;
    long m_selectionEnd = 0;
    bool m_forwarding = false;    // an event is being passed on to Scintilla before we report it
    bool m_changePending = false; // an edit was made and linesChanged is yet to be reported
};

} // namespace components
