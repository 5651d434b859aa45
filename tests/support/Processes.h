#pragma once
// What the tests ask of processes that a stand-in program left behind.

#include <QByteArray>

// Whether the process with this id (as text, blanks around it allowed) runs; a zombie counts as
// ended, and an empty id names none.
bool running(const QByteArray& pid);
