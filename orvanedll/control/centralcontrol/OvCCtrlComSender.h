#pragma once
// Sends a central-control command over a serial port through the COM
// device manager. The request's settings become the port's (values the
// port does not take fall back to 115200 8N1), and a port that has no
// device yet gets one with those settings before the write. A port the
// system does not list and no device stands for (a stored "COM1" on
// Linux) is missing: nothing is sent.
#include "control/centralcontrol/OvCCtrlCommandSender.h"
#include "control/devices/OvSerialPort.h"

class OvComDevManager;

namespace CentralControl {

class OvCCtrlComSender : public OvCCtrlCommandSender
{
    Q_OBJECT
public:
    explicit OvCCtrlComSender(QObject *parent = nullptr);
    bool send(const st_CommonCmdSendStru &request) override;

    // In the serial port's own codes.
    static OvSerialPort::Settings portSettingsFor(const st_CommonCmdSendStru &request);
    static bool isPortKnown(OvComDevManager *manager, const QString &name);
};

} // namespace CentralControl
