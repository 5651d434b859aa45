#pragma once
// The one serial port the IDE talks through. It reads without blocking (the port's readyRead) and
// hands every chunk it receives to whoever listens on `received`: the monitor's views and log file,
// and any other reader of the same port. A fault closes the port and is told as a plain sentence.

#include "serial/logic/PortConfig.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

namespace serial {

class SerialLink : public QObject {
    Q_OBJECT
public:
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // Opens the port with these settings, closing any port open before. False when it could not
    // be opened; `fault` then carries the reason.
    bool open(const PortConfig& config);
    void close();
    bool isOpen() const;
    // The port last opened (or tried), as the user named it.
    QString portName() const;
    const PortConfig& config() const { return m_config; }

    // Queues bytes for sending; false when the port is closed.
    bool send(const QByteArray& bytes);

signals:
    // Bytes as they came off the line, in order, nothing decoded.
    void received(const QByteArray& bytes);
    void opened();
    // The port closed, by `close` or by a fault.
    void closed();
    // Why the port could not be opened or had to close, as a plain sentence for the status line.
    void fault(const QString& message);
    // The port went away while open (the adapter pulled, the other end closed).
    void vanished();

private:
    void onReadyRead();
    void onError(int error);

    QSerialPort* m_port;
    PortConfig m_config;
};

} // namespace serial
