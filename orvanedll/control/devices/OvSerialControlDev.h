#pragma once
// The control device of one serial port: its worker (OvSerialPort) opens
// the port under the system's name for it, the bytes it reads go to the
// protocol or the type probes on the main thread, and the worker's states
// become the device's. The id is the number the name ends in (-1 without a
// name); the name itself is the device's COM name.
#include "control/devices/OvControlDev.h"
#include "control/devices/OvSerialPort.h"

class OvSerialControlDev : public OvControlDev
{
    Q_OBJECT
public:
    // Opens the port at once unless the name is empty.
    explicit OvSerialControlDev(const QString &portName);
    ~OvSerialControlDev() override;

    bool open() override;
    bool close() override;
    // True when the block was queued for the open port.
    bool write(const char *data, qint64 length, const QByteArray &replyTo) override;
    void setHeartbeat(bool) override {}

    void setPortSettings(const OvSerialPort::Settings &settings);
    OvSerialPort::Settings portSettings() const;
    OvSerialPort::E_SerialPortState portState() const;

public slots:
    void stateChanged(OvSerialPort::E_SerialPortState st, const QString &error);

private:
    OvSerialPort m_port;
};
