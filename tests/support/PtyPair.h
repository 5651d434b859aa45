#pragma once
// A pseudo-terminal pair made by socat for the serial tests: the monitor opens one end by its link
// `a`, the test plays the device at the other end `b`. The test ends socat by its process id.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class PtyPair {
public:
    // Links a and b in `folder`; the pair runs once both links are there.
    explicit PtyPair(const QString& folder);
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Starts socat and waits, bounded, for both links; false when they did not come.
    bool start();
    // Kills socat (by its process id) and waits for it.
    void kill();
    pid_t pid() const { return m_pid; }

    QString a() const { return m_folder + QStringLiteral("/a"); }
    QString b() const { return m_folder + QStringLiteral("/b"); }

    // The device's end: open, write, read what has come.
    bool openPeer();
    void closePeer();
    bool write(const QByteArray& bytes);
    // Reads until `count` bytes have come or a bounded wait ends, the event loop turning meanwhile.
    QByteArray read(qsizetype count);
    // Whatever has come so far, without waiting.
    QByteArray readNow();
    int peerFd() const { return m_fd; }

private:
    QString m_folder;
    pid_t m_pid = -1;
    int m_fd = -1;
};
