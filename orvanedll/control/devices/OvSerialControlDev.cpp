#include "control/devices/OvSerialControlDev.h"

#include "shell/OvUSBDeviceManger.h"

OvSerialControlDev::OvSerialControlDev(const QString &portName)
    : OvControlDev(portName.isEmpty() ? -1 : OvUSBDeviceManger::portNumber(portName), Serial)
{
    setPortName(portName);
    // The worker emits on its own thread: both arrive queued, in order.
    connect(&m_port, &OvSerialPort::response, this, &OvControlDev::onPortResponse, Qt::QueuedConnection);
    connect(&m_port, &OvSerialPort::stateChanged, this, &OvSerialControlDev::stateChanged, Qt::QueuedConnection);
    if (!portName.isEmpty())
        m_port.open(portName);
}

OvSerialControlDev::~OvSerialControlDev()
{
    disconnect(&m_port, nullptr, this, nullptr);
}

bool OvSerialControlDev::open()
{
    return !portName().isEmpty() && m_port.open(portName());
}

bool OvSerialControlDev::close()
{
    return m_port.close();
}

bool OvSerialControlDev::write(const char *data, qint64 length, const QByteArray &)
{
    return length > 0 && m_port.write(data, length) == length;
}

void OvSerialControlDev::setPortSettings(const OvSerialPort::Settings &settings)
{
    m_port.setSettings(settings);
}

OvSerialPort::Settings OvSerialControlDev::portSettings() const
{
    return m_port.settings();
}

OvSerialPort::E_SerialPortState OvSerialControlDev::portState() const
{
    return m_port.state();
}

void OvSerialControlDev::stateChanged(OvSerialPort::E_SerialPortState st, const QString &error)
{
    switch (st) {
    case OvSerialPort::PortClosed: setState(COM::Closed, error); break;
    case OvSerialPort::PortError: setState(COM::Error, error); break;
    case OvSerialPort::PortOpened: setState(COM::Open, error); break;
    case OvSerialPort::PortOpenFailed: setState(COM::OpenFailed, error); break;
    default: break;
    }
}
