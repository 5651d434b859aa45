/*
 * Watches the events of the Scintilla editor and its viewport and turns them into signals of the
 * SourceView. Key presses may be consumed here as commands, and mouse presses and moves are
 * reported before Scintilla handles them, while double clicks and button releases are passed on
 * first and reported afterwards. Caret and selection are compared with the last reported values,
 * so several triggers can ask for a report without causing duplicates.
 */
#include "components/SourceEvents.h"

#include "components/SourceControl.h"
#include "components/SourceView.h"
#include "components/logic/ControlCodes.h"
#include "components/logic/KeyCodes.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace components {
namespace {

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? ShiftMask : 0) | (modifiers & Qt::ControlModifier ? CtrlMask : 0) |
           (modifiers & Qt::AltModifier ? AltMask : 0);
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

SourceEvents::SourceEvents(SourceView& view, SourceControl& control) : QObject(&view), m_view(view), m_control(control)
{
    QsciScintilla& sci = m_control.scintilla();
    sci.installEventFilter(this);
    // A scroll area receives mouse input at its viewport and keys at the widget itself, so both
    // need the filter.
    sci.viewport()->installEventFilter(this);
    connect(&sci, &QsciScintillaBase::SCN_UPDATEUI, this, &SourceEvents::notifyCaret);
    connect(&sci, &QsciScintillaBase::SCEN_CHANGE, this, &SourceEvents::textModified);
}

SourceEvents::~SourceEvents()
{
    // Reaches the editor through m_control, so both must still exist when this object is
    // destroyed.
    QsciScintilla& sci = m_control.scintilla();
    sci.removeEventFilter(this);
    sci.viewport()->removeEventFilter(this);
}

void SourceEvents::notifyCaret()
{
    QsciScintilla& sci = m_control.scintilla();
    const long selectionStart = sci.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long selectionEnd = sci.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    if (selectionStart != m_selectionStart || selectionEnd != m_selectionEnd) {
        // The new values are stored before the signal goes out, so a handler that leads back here
        // does not get the same change reported again.
        m_selectionStart = selectionStart;
        m_selectionEnd = selectionEnd;
        emit m_view.selectionChanged();
    }
    int column = 0;
    int line = 0;
    m_control.caretPosition(column, line);
    if (column == m_caretColumn && line == m_caretLine)
        return;
    m_caretColumn = column;
    m_caretLine = line;
    emit m_view.caretMove(column, line);
}

void SourceEvents::textModified()
{
    // The change command comes before the edit is made: the lines are reported once it is done, at
    // the next turn of the event loop, once for all edits made until then.
    if (m_control.loading() || m_changePending)
        return;
    m_changePending = true;
    // With this object as context, the call is dropped if the object is destroyed before the timer
    // fires. The flag is cleared before the signal, so an edit made by a handler schedules a
    // further report.
    QTimer::singleShot(0, this, [this] {
        m_changePending = false;
        emit m_view.linesChanged();
    });
}

bool SourceEvents::eventFilter(QObject* watched, QEvent* event)
{
    QsciScintilla& sci = m_control.scintilla();
    // An event sent again by forwardEvent comes through this filter a second time and must pass
    // straight on to Scintilla.
    if (m_forwarding || (watched != &sci && watched != sci.viewport()))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        // Scintilla reports caret moves only when it paints; a key is done with by its release.
        notifyCaret();
        emit m_view.keyUp();
        return false;
    case QEvent::MouseMove:
        emit m_view.mouseMove();
        return false;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the watched widget; handlers get it in the coordinates of
        // the view.
        const QPoint point = static_cast<QWidget*>(watched)->mapTo(&m_view, mouse->position().toPoint());
        emit m_view.mouseDown(buttonCode(mouse->button()), shiftState(mouse->modifiers()), point.x(), point.y());
        return false;
    }
    case QEvent::MouseButtonDblClick:
        forwardEvent(watched, event);
        emit m_view.dblClick();
        // Scintilla already has the event from forwardEvent; returning false would deliver it
        // twice.
        return true;
    case QEvent::MouseButtonRelease: {
        // Reported after Scintilla has seen it, so a handler's selection is not undone by it.
        forwardEvent(watched, event);
        // Brings selectionChanged and caretMove out before mouseUp, so a mouseUp handler finds
        // them already reported.
        notifyCaret();
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = static_cast<QWidget*>(watched)->mapTo(&m_view, mouse->position().toPoint());
        emit m_view.mouseUp(buttonCode(mouse->button()), shiftState(mouse->modifiers()), point.x(), point.y());
        return true;
    }
    case QEvent::ContextMenu:
        return true; // the window shows its own menu on the right-button release
    default:
        return false;
    }
}

void SourceEvents::forwardEvent(QObject* watched, QEvent* event)
{
    // The rollback restores the flag on every way out, so later events are filtered again.
    QScopedValueRollback guard(m_forwarding, true);
    QCoreApplication::sendEvent(watched, event);
}

// Returns true when the key is used up here and must not reach Scintilla. keyDown is emitted first
// in either case, so handlers also see the keys that run a command.
bool SourceEvents::keyPressed(QKeyEvent* event)
{
    m_control.finishBlockEdit();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const VirtualKey key = virtualKey(event->key(), modifiers & Qt::KeypadModifier);
    // The key code's own need for Shift is merged with the held modifiers, so ShiftMask can be set
    // by either.
    emit m_view.keyDown(key.code, shiftState(modifiers) | (key.shifted ? ShiftMask : 0));
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (event->key() == Qt::Key_Tab && plain && !(modifiers & Qt::ShiftModifier) && tabIndentsBlock()) {
        m_view.executeCommand(CommandIndent);
        return true;
    }
    // Qt delivers Shift+Tab as Key_Backtab, so Shift is not tested here, and the block is
    // outdented whatever the selection.
    if (event->key() == Qt::Key_Backtab && plain) {
        m_view.executeCommand(CommandOutdent);
        return true;
    }
    // Only Ctrl may be held, the keypad flag aside: Ctrl+Shift+Space goes on to runReleasedKey.
    if (event->key() == Qt::Key_Space && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        m_view.showCompletions();
        return true;
    }
    const QKeyCombination combination(modifiers & ~Qt::KeypadModifier, Qt::Key(event->key()));
    return m_control.runReleasedKey(combination.toCombined());
}

bool SourceEvents::tabIndentsBlock() const
{
    int startColumn = 0, startLine = 0, endColumn = 0, endLine = 0;
    m_view.getSel(startColumn, startLine, endColumn, endLine);
    if (startLine != endLine)
        return true;
    // On a line of 10 columns a selection from 0 to 10 indents, while 0 to 4 leaves Tab to the
    // steps that follow. An empty line has an end column of 0 and never counts as a block.
    return startColumn == 0 && endColumn > 0 && endColumn == m_view.document().getLineLength(startLine);
}

} // namespace components
