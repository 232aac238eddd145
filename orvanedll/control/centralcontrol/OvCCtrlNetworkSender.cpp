#include "control/centralcontrol/OvCCtrlNetworkSender.h"

#include "control/centralcontrol/OvCCtrlCmdLet.h"
#include "control/centralcontrol/OvCCtrlCommandBytes.h"
#include "control/devices/OvNetDevManager.h"
#include "shell/OvLogCategories.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace CentralControl {

OvCCtrlNetworkSender::OvCCtrlNetworkSender(QObject *parent) : OvCCtrlCommandSender(parent) {}

bool OvCCtrlNetworkSender::sendTcp(const QString &address, int port, const QByteArray &bytes)
{
    const QHostAddress target(address);
    if (target.isNull() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(target, quint16(port));
    if (!socket.waitForConnected(tcpConnectMs)) {
        qCWarning(orvaneCategory, "OvCCtrlNetworkSender::send -> no TCP connection to %s:%d: %s", qPrintable(address),
                  port, qPrintable(socket.errorString()));
        return false;
    }
    qint64 written = socket.write(bytes);
    while (written == bytes.size() && socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(tcpWriteMs))
            written = -1;
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(tcpWriteMs);
    return written == bytes.size();
}

bool OvCCtrlNetworkSender::send(const st_CommonCmdSendStru &request)
{
    const std::optional<QByteArray> bytes = OvCCtrlCommandBytes::of(request);
    if (!bytes)
        return false;
    if (request.connectionType == st_CommonCmdLet::Tcp)
        return sendTcp(request.address, request.port, *bytes);
    return OvNetDevManager::instance()->sendTo(request.port, request.address, bytes->constData(), bytes->size());
}

} // namespace CentralControl
