/*
 * Drives one QSerialPort for the serial monitor, translating a PortConfig into Qt's settings and
 * Qt's errors into fault texts for the user. A successful open emits opened, after which arriving
 * bytes go out through received and send writes the other way. Failures of an open port come in
 * through onError, which either reports them and leaves the port open or, when the device is gone,
 * closes it and announces that too.
 */
#include "serial/SerialLink.h"

#include "platform/Platform.h"
#include "serial/logic/FaultText.h"

#include <QSerialPort>

namespace serial {

namespace {

// None and a value outside the enum both end at the final return, so the result is always a parity
// Qt knows.
QSerialPort::Parity qtParity(Parity parity)
{
    switch (parity) {
    case Parity::Even:
        return QSerialPort::EvenParity;
    case Parity::Odd:
        return QSerialPort::OddParity;
    case Parity::Mark:
        return QSerialPort::MarkParity;
    case Parity::Space:
        return QSerialPort::SpaceParity;
    case Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits qtStopBits(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case StopBits::Two:
        return QSerialPort::TwoStop;
    case StopBits::One:
        break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl qtFlow(FlowControl flow)
{
    switch (flow) {
    case FlowControl::Hardware:
        return QSerialPort::HardwareControl;
    case FlowControl::Software:
        return QSerialPort::SoftwareControl;
    case FlowControl::None:
        break;
    }
    return QSerialPort::NoFlowControl;
}

// Used for failed opens and for faults that leave the port open; onError names Vanished itself,
// because a ReadError would land in Other here.
PortFault faultOf(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortFault::NotFound;
    case QSerialPort::PermissionError:
        return PortFault::Permission;
    case QSerialPort::OpenError:
        return PortFault::Busy;
    case QSerialPort::ResourceError:
        return PortFault::Vanished;
    case QSerialPort::UnsupportedOperationError:
        return PortFault::Settings;
    default:
        return PortFault::Other;
    }
}

} // namespace

SerialLink::SerialLink(QObject* parent) : QObject(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &SerialLink::onReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { onError(static_cast<int>(error)); });
}

SerialLink::~SerialLink()
{
    // Closed without signals: nothing listens any more.
    m_port->blockSignals(true);
    m_port->close();
}

bool SerialLink::open(const PortConfig& config)
{
    // Closing first emits closed while m_config still holds the old port, so a slot that asks
    // portName gets the name of the port being closed.
    if (m_port->isOpen())
        close();
    m_config = config;
    m_port->setPortName(QString::fromStdString(config.port));
    m_port->setBaudRate(static_cast<qint32>(config.baud));
    // Qt's DataBits values equal the bit counts, so 8 casts to Data8; only 5 to 8 have a name
    // there.
    m_port->setDataBits(static_cast<QSerialPort::DataBits>(config.dataBits));
    m_port->setParity(qtParity(config.parity));
    m_port->setStopBits(qtStopBits(config.stopBits));
    m_port->setFlowControl(qtFlow(config.flowControl));
    if (!m_port->open(QIODevice::ReadWrite)) {
        // The code and the error string are both read before clearError, which resets them.
        const auto error = m_port->error();
        const std::string text =
            faultText(faultOf(error), config.port, m_port->errorString().toStdString(), !platform::isWindows);
        m_port->clearError();
        emit fault(QString::fromStdString(text));
        return false;
    }
    emit opened();
    return true;
}

void SerialLink::close()
{
    if (!m_port->isOpen())
        return;
    m_port->close();
    emit closed();
}

bool SerialLink::isOpen() const
{
    return m_port->isOpen();
}

QString SerialLink::portName() const
{
    return QString::fromStdString(m_config.port);
}

bool SerialLink::send(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        return false;
    // True means Qt accepted all the bytes for writing, not that they have left the port; an empty
    // array on an open port also gives true.
    return m_port->write(bytes) == bytes.size();
}

void SerialLink::onReadyRead()
{
    const QByteArray bytes = m_port->readAll();
    if (!bytes.isEmpty())
        emit received(bytes);
}

void SerialLink::onError(int code)
{
    const auto error = static_cast<QSerialPort::SerialPortError>(code);
    // Errors while opening are told by open() itself; only a fault of an open port is told here.
    if (error == QSerialPort::NoError || !m_port->isOpen())
        return;
    // A pulled adapter is a resource error; a pseudo-terminal whose other end closed fails its
    // reads instead. Either way the port is gone.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        // Whatever is still buffered came before the fault.
        onReadyRead();
        // Closes m_port directly rather than through close(), so that fault is emitted before
        // closed. The port is already shut when the slots run, so isOpen gives false in them.
        m_port->clearError();
        m_port->close();
        emit fault(QString::fromStdString(faultText(PortFault::Vanished, m_config.port, {}, !platform::isWindows)));
        emit closed();
        emit vanished();
        return;
    }
    if (error == QSerialPort::TimeoutError)
        return;
    const std::string text =
        faultText(faultOf(error), m_config.port, m_port->errorString().toStdString(), !platform::isWindows);
    m_port->clearError();
    emit fault(QString::fromStdString(text));
}

} // namespace serial
