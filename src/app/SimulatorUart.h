#pragma once
// The simulator's UART as a source the serial monitor shows: what the simulated program sends
// arrives as the port "Simulator", and a line sent from the monitor goes to its receive pin.

#include "serial/ByteSource.h"
#include "simulate/frmSimulator.h"

#include <QPointer>

namespace app {

class SimulatorUart : public serial::ByteSource {
    Q_OBJECT
public:
    explicit SimulatorUart(simulate::frmSimulator& simulator, QObject* parent = nullptr)
        : serial::ByteSource(parent), m_simulator(&simulator)
    {
        connect(&simulator, &simulate::frmSimulator::uartReceived, this, &serial::ByteSource::received);
        connect(&simulator, &simulate::frmSimulator::runEnded, this, &serial::ByteSource::finished);
    }
    QString sourceName() const override { return QStringLiteral("Simulator"); }
    bool send(const QByteArray& bytes) override { return m_simulator && m_simulator->sendToProgram(bytes); }

private:
    QPointer<simulate::frmSimulator> m_simulator;
};

} // namespace app
