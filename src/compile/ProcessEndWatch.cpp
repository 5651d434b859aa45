#include "compile/ProcessEndWatch.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace build {

ProcessEndWatch::ProcessEndWatch(platform::StartedProcess& process, QObject* parent) : QObject(parent)
{
    const platform::StartedProcess::EndSignal end = process.endSignal();
    // The end stays raised once it is (a readable pidfd, a signalled handle): the notifier is
    // switched off at its first word, or it would go on waking the loop.
#ifdef Q_OS_WIN
    if (!end.handle)
        return;
    auto* notifier = new QWinEventNotifier(end.handle, this);
    connect(notifier, &QWinEventNotifier::activated, this, [this, notifier] {
        notifier->setEnabled(false);
        emit ended();
    });
#else
    if (end.descriptor < 0)
        return;
    auto* notifier = new QSocketNotifier(end.descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        notifier->setEnabled(false);
        emit ended();
    });
#endif
    m_notifier = notifier;
    m_watching = true;
}

void ProcessEndWatch::stop()
{
    if (!m_notifier)
        return;
#ifdef Q_OS_WIN
    static_cast<QWinEventNotifier*>(m_notifier)->setEnabled(false);
#else
    static_cast<QSocketNotifier*>(m_notifier)->setEnabled(false);
#endif
    disconnect(this, &ProcessEndWatch::ended, nullptr, nullptr);
}

} // namespace build
