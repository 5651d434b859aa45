#pragma once
// Real file-system situations for the document tests: a tmpfs of its own (full or read-only) and a
// thread that may not read what its mode bits forbid, even when the tests run as root.

#include <QString>

// A small tmpfs mounted on a folder for the test's lifetime; needs the right to mount.
class TmpfsMount {
public:
    TmpfsMount(const QString& folder, int kilobytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    bool remountReadOnly();
    bool fill(); // writes a filler file until no byte is left

private:
    QString m_folder;
    bool m_mounted = false;
};

// While it lives, the calling thread is held to file modes as an ordinary user is: root's
// capabilities to read and write past them are set aside (and given back at the end).
class ModesEnforced {
public:
    ModesEnforced();
    ~ModesEnforced();
    ModesEnforced(const ModesEnforced&) = delete;
    ModesEnforced& operator=(const ModesEnforced&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
    bool m_dropped = false;
};
