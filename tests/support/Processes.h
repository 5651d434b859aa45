#pragma once
// What the tests ask of processes: whether a stand-in program left one behind, and the PATH they see.

#include <QByteArray>
#include <QtGlobal>

// Whether the process with this id (as text, blanks around it allowed) runs; a zombie counts as
// ended, and an empty id names none.
bool running(const QByteArray& pid);

// PATH set to `value` for the scope's life, then given back.
class ScopedPath {
public:
    explicit ScopedPath(const QByteArray& value) : m_old(qgetenv("PATH")) { qputenv("PATH", value); }
    ~ScopedPath() { qputenv("PATH", m_old); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    QByteArray m_old;
};
