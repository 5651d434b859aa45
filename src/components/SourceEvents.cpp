#include "components/SourceEvents.h"

#include "components/SourceControl.h"
#include "components/SourceView.h"
#include "components/logic/ControlCodes.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace components {
namespace {

// Windows virtual-key codes, which the control's key events report.
int virtualKeyCode(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Menu: return 93;
    default: return key;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

SourceEvents::SourceEvents(SourceView& view, SourceControl& control)
    : QObject(&view), m_view(view), m_control(control)
{
    QsciScintilla& sci = m_control.scintilla();
    sci.installEventFilter(this);
    sci.viewport()->installEventFilter(this);
    connect(&sci, &QsciScintillaBase::SCN_UPDATEUI, this, &SourceEvents::notifyCaret);
    connect(&sci, &QsciScintilla::textChanged, this, &SourceEvents::textModified);
}

SourceEvents::~SourceEvents()
{
    QsciScintilla& sci = m_control.scintilla();
    sci.removeEventFilter(this);
    sci.viewport()->removeEventFilter(this);
}

void SourceEvents::notifyCaret()
{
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
    if (m_control.loading())
        return;
    emit m_view.linesChanged();
}

bool SourceEvents::eventFilter(QObject* watched, QEvent* event)
{
    QsciScintilla& sci = m_control.scintilla();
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
    case QEvent::MouseButtonDblClick:
        forwardEvent(watched, event);
        emit m_view.dblClick();
        return true;
    case QEvent::MouseButtonRelease: {
        // Reported after Scintilla has seen it, so a handler's selection is not undone by it.
        forwardEvent(watched, event);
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
    QScopedValueRollback guard(m_forwarding, true);
    QCoreApplication::sendEvent(watched, event);
}

bool SourceEvents::keyPressed(QKeyEvent* event)
{
    m_control.finishBlockEdit();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    emit m_view.keyDown(virtualKeyCode(event->key()), shiftState(modifiers));
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (event->key() == Qt::Key_Tab && plain && !(modifiers & Qt::ShiftModifier)) {
        int startColumn = 0, startLine = 0, endColumn = 0, endLine = 0;
        m_view.getSel(startColumn, startLine, endColumn, endLine);
        if (startLine != endLine) {
            m_view.executeCommand(CommandIndent);
            return true;
        }
    }
    if (event->key() == Qt::Key_Backtab && plain) {
        m_view.executeCommand(CommandOutdent);
        return true;
    }
    return false;
}

} // namespace components
