/*
 * Tells whether a process is alive from the state letter in its /proc entry; an entry that cannot
 * be opened counts as not running.
 */
#include "support/Processes.h"

#include <QFile>

bool running(const QByteArray& pid)
{
    if (pid.trimmed().isEmpty())
        return false;
    QFile stat("/proc/" + pid.trimmed() + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself hold blanks or a ')', so the state is
    // sought after the last one: "12 (a) b) S" gives S.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) != "Z";
}
