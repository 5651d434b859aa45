#pragma once
// A source of bytes the serial monitor shows in place of its port: it has a name the port box
// shows, takes the lines sent from the send line, and says when it has ended. The main window
// makes one over whatever runs the program (the simulator's UART).

#include <QByteArray>
#include <QObject>
#include <QString>

namespace serial {

class ByteSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // What the port box shows while the source is attached ("Simulator").
    virtual QString sourceName() const = 0;
    // Hands bytes on to the program; false when it takes none any more.
    virtual bool send(const QByteArray& bytes) = 0;

signals:
    void received(const QByteArray& bytes);
    // Nothing more comes: the monitor lets go of the source.
    void finished();
};

} // namespace serial
