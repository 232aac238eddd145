#include "control/external/OvUdpControlDevice.h"

#include "control/external/OvExternalControlNetwork.h"

#include "logging/OvLogging.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QUdpSocket>

OvUdpControlDevice::OvUdpControlDevice(ECD_Type type, const char *className, const QString &enableKey)
    : OvExternalControlDevice(type), m_className(className), m_enableKey(enableKey)
{
    OvMsgEngine::instance()->subscribe(this, SettingsChangedMessage);
}

OvUdpControlDevice::~OvUdpControlDevice()
{
    OvMsgEngine::instance()->unsubscribe(this, SettingsChangedMessage);
}

bool OvUdpControlDevice::open(const ECD_ID &)
{
    close({});
    QString error;
    m_socket = OvExternalControlNetwork::openSocket(configuredPort(), &error);
    if (!m_socket)
        return fail(QStringLiteral("%1::open: %2").arg(QLatin1String(m_className), error));
    // A console sends in bursts (a fader, a scene change of many channels):
    // room for some thousand datagrams keeps a burst from being dropped
    // while a command runs. The system may grant less.
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBufferBytes);
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &OvUdpControlDevice::readPendingDatagrams);
    m_lastError.clear();
    qCInfo(lcOrvane).noquote() << m_className << "listens on" << m_socket->localAddress().toString() << "port"
                               << m_socket->localPort();
    emit deviceOpended(deviceType(), {});
    return true;
}

bool OvUdpControlDevice::close(const ECD_ID &)
{
    if (!m_socket)
        return true;
    m_socket->close();
    m_socket.release()->deleteLater();
    emit deviceClosed(deviceType(), {});
    return true;
}

bool OvUdpControlDevice::isOpened(const ECD_ID &) const
{
    return m_socket && m_socket->isOpen();
}

quint16 OvUdpControlDevice::boundPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

bool OvUdpControlDevice::followSettings()
{
    close({});
    return OvConfiger::instance()->getConfigBool(m_enableKey) ? open({}) : true;
}

void OvUdpControlDevice::readPendingDatagrams()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const QHostAddress sender = OvExternalControlNetwork::plainAddress(datagram.senderAddress());
        if (!OvExternalControlNetwork::isSenderAllowed(sender)) {
            noteRefusedSender(sender.toString());
            continue;
        }
        takeDatagram(datagram.data(), QStringLiteral("%1:%2").arg(sender.toString()).arg(datagram.senderPort()));
    }
}

void OvUdpControlDevice::customEvent(QEvent *event)
{
    if (int(event->type()) != SettingsChangedMessage)
        return;
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const QStringList *keys = message ? message->valueAs<QStringList>() : nullptr;
    if (!keys)
        return;
    QStringList watched = watchedKeys();
    watched << m_enableKey << OvExternalControlNetwork::bindAddressKey;
    for (const QString &key : watched) {
        if (keys->contains(key)) {
            followSettings();
            return;
        }
    }
}

void OvUdpControlDevice::noteRefusedSender(const QString &sender)
{
    // One line per sender and interval: a flood from outside the list must
    // not flood the log as well.
    RefusedSender &refused = m_refused[sender];
    ++refused.dropped;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (refused.loggedAt && now - refused.loggedAt < refusedLogIntervalMs)
        return;
    qCWarning(lcOrvane).noquote() << m_className << "-> datagrams of a sender not allowed dropped:" << sender
                                  << refused.dropped;
    refused = {now, 0};
}
