#include "components/CloseUpCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace components {

CloseUpCombo::CloseUpCombo(std::function<void()> onCloseUp, std::function<void()> onChange,
                           std::function<void()> onEnter)
    : m_onCloseUp(std::move(onCloseUp)), m_onChange(std::move(onChange)), m_onEnter(std::move(onEnter))
{
    // A wheel turned while passing over the toolbar must not take the focus and the device with it.
    setFocusPolicy(Qt::StrongFocus);
    // The list closes itself first and applies the picked item afterwards. Watching its events
    // ahead of it (the filter installed last runs first) tells a close that a choice follows.
    QAbstractItemView* list = view();
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this] { chosen(); });
}

bool CloseUpCombo::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_choosing = watched == view() && (key == Qt::Key_Return || key == Qt::Key_Enter);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_choosing = watched == view()->viewport();
        break;
    case QEvent::MouseButtonPress:
        m_choosing = false;
        break;
    default:
        break;
    }
    return QComboBox::eventFilter(watched, event);
}

void CloseUpCombo::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->isVisible()) {
        event->accept();
        m_onEnter();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CloseUpCombo::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void CloseUpCombo::hidePopup()
{
    // QComboBox also calls hidePopup when nothing is open (on disabling, for one); those are no close-ups.
    if (m_closing || !view()->isVisible()) {
        QComboBox::hidePopup();
        return;
    }
    m_closing = true;
    QComboBox::hidePopup();
    m_closing = false;
    if (!std::exchange(m_choosing, false)) {
        m_onCloseUp();
        return;
    }
    m_closeUpPending = true;
    // Should the list not apply the item after all, the close-up still comes, a moment later.
    QTimer::singleShot(0, this, [this] { flushCloseUp(); });
}

void CloseUpCombo::chosen()
{
    if (m_closeUpPending)
        flushCloseUp();
    else if (!view()->isVisible())
        m_onChange();
}

void CloseUpCombo::flushCloseUp()
{
    if (std::exchange(m_closeUpPending, false))
        m_onCloseUp();
}

} // namespace components
