/*
 * Takes the application through deactivation and activation, processing events after each half so
 * that handlers of the first have run before the second begins.
 */
#include "support/WindowSwitch.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

bool switchToAnotherProgramAndBack(QWidget& window)
{
    QApplication::setActiveWindow(nullptr);
    QEvent away(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &away);
    QApplication::processEvents();
    // If the window is still active, leaving did not work, and coming back would prove nothing.
    if (window.isActiveWindow())
        return false;
    QEvent back(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &back);
    QApplication::setActiveWindow(&window);
    const bool active = QTest::qWaitForWindowActive(&window);
    QApplication::processEvents();
    return active;
}
