#pragma once
// Sends a central-control command over the network. UDP goes as one
// datagram from the network device manager's ephemeral socket (ports 1 to
// 65535 only, so a send never binds a local listener); TCP connects within
// tcpConnectMs, writes the bytes and closes, and reports whether they all
// went out.
#include "control/centralcontrol/OvCCtrlCommandSender.h"

#include <QByteArray>

namespace CentralControl {

class OvCCtrlNetworkSender : public OvCCtrlCommandSender
{
    Q_OBJECT
public:
    static constexpr int tcpConnectMs = 2000;
    static constexpr int tcpWriteMs = 2000;

    explicit OvCCtrlNetworkSender(QObject *parent = nullptr);
    bool send(const st_CommonCmdSendStru &request) override;

    static bool sendTcp(const QString &address, int port, const QByteArray &bytes);
};

} // namespace CentralControl
