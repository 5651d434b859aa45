/*
 * Listens at two points of a start: an application-wide event filter catches the first paints, and
 * the event dispatcher's aboutToBlock signal tells when the loop goes to wait. Both share one
 * probe, whose paint flag decides which message a wait writes. The application object is its
 * parent and deletes it.
 */
#include "app/StartupProbe.h"

#include "platform/StartupTrace.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace app {

StartupProbe::StartupProbe() : QObject(QCoreApplication::instance()) {}

void StartupProbe::install()
{
    if (!platform::startupTraceEnabled() || !QCoreApplication::instance())
        return;
    auto* probe = new StartupProbe;
    QCoreApplication::instance()->installEventFilter(probe);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, probe, &StartupProbe::loopWaits);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        const QWidget* widget = qobject_cast<QWidget*>(watched);
        const QWidget* owner = widget ? widget->parentWidget() : nullptr;
        // The outer window and the editor's inner widget both get paint events; the latter is
        // recognised by its Scintilla parent.
        if (!m_windowPainted && widget && widget->isWindow()) {
            m_windowPainted = true;
            platform::traceStartup("first paint of the main window begins");
        } else if (!m_textPainted && owner && owner->inherits("QsciScintillaBase")) {
            m_textPainted = true;
            platform::traceStartup("first paint of the text begins (colouring what it shows)");
        }
    }
    return QObject::eventFilter(watched, event);
}

void StartupProbe::loopWaits()
{
    if (!m_textPainted) {
        if (!m_waitedBeforeText)
            platform::traceStartup("event loop waits for the first time");
        m_waitedBeforeText = true;
        return;
    }
    platform::traceStartup("event loop waits, the text painted");
    // From 2, the first wait after the text leaves 1; the second reaches 0 and ends the
    // connection.
    if (--m_waitsLeft == 0)
        QObject::disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
}

} // namespace app
