#include "control/devices/OvNetControlDev.h"

#include "control/devices/OvCentralControlSettings.h"
#include "control/devices/OvControlLog.h"
#include "control/devices/OvReplyTo.h"
#include "control/devices/OvShowControlTarget.h"
#include "control/devices/OvTextCommandParser.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>

namespace {

constexpr int stationNetworkEvent = 2515;
constexpr int masterRole = 2;

// A dual-stack socket reports IPv4 senders as ::ffff:a.b.c.d; logs and
// replies name them as the IPv4 address they are.
QHostAddress plainAddress(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

} // namespace

OvNetControlDev::OvNetControlDev(int port)
    : OvControlDev(port, Network)
{
    OvMsgEngine::instance()->subscribe(this, stationNetworkEvent);
    m_retryTimer.setInterval(retryIntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &OvNetControlDev::open);
}

OvNetControlDev::~OvNetControlDev()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

bool OvNetControlDev::open()
{
    delete m_socket;
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &OvNetControlDev::readDatagrams);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { m_retryTimer.start(); });
    // Exclusive: on Linux the reuse hint lets a second program bind the same
    // port and take the datagrams meant for this one.
    if (!m_socket->bind(OvCentralControlSettings::bindAddress(), quint16(id()), QAbstractSocket::DontShareAddress)) {
        OvControlLog::line(QStringLiteral("udp 绑定:端口%1 失败").arg(id()));
        m_retryTimer.start();
        return false;
    }
    OvControlLog::line(QStringLiteral("udp 绑定:端口%1 成功").arg(id()));
    m_retryTimer.stop();
    if (!m_socket->open(QIODevice::ReadWrite))
        return false;
    OvControlLog::line(QStringLiteral("udp 打开:端口%1 成功").arg(id()));
    return true;
}

bool OvNetControlDev::close()
{
    if (m_socket)
        m_socket->close();
    return true;
}

bool OvNetControlDev::isBound() const
{
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

bool OvNetControlDev::write(const char *data, qint64 length, const QByteArray &replyTo)
{
    QHostAddress address;
    quint16 port = 0;
    if (!m_socket || !OvReplyTo::read(replyTo, &address, &port))
        return false;
    return m_socket->writeDatagram(data, length, address, port) == length;
}

void OvNetControlDev::setHeartbeat(bool on)
{
    if (!m_helloTimer) {
        m_helloTimer = new QTimer(this);
        m_helloTimer->setInterval(helloIntervalMs);
        connect(m_helloTimer, &QTimer::timeout, this, &OvNetControlDev::sendHelloNow);
    }
    if (on)
        m_helloTimer->start();
    else
        m_helloTimer->stop();
}

bool OvNetControlDev::heartbeatActive() const
{
    return m_helloTimer && m_helloTimer->isActive();
}

bool OvNetControlDev::sendTo(const QString &address, const char *data, qint64 length)
{
    if (!m_socket)
        return false;
    return m_socket->writeDatagram(data, length, QHostAddress(address), quint16(id())) == length;
}

QByteArray OvNetControlDev::helloDatagram()
{
    return QStringLiteral("来自客户端的数据包.\n").toUtf8();
}

void OvNetControlDev::sendHello(const QHostAddress &address)
{
    if (!m_socket)
        return;
    m_peerAddress = address;
    setHeartbeat(true);
    sendHelloNow();
}

void OvNetControlDev::sendHelloNow()
{
    // The any-address and the null address name nobody to greet.
    if (!m_socket || m_peerAddress.isNull() || m_peerAddress == QHostAddress(QHostAddress::Any))
        return;
    const QByteArray hello = helloDatagram();
    m_socket->writeDatagram(hello, m_peerAddress, quint16(id()));
}

bool OvNetControlDev::rebind(quint16 port, const QString &address)
{
    if (!m_socket)
        return false;
    close();
    setId(port);
    const QHostAddress where = address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(address);
    if (!m_socket->bind(where, port, QAbstractSocket::DontShareAddress))
        return false;
    return m_socket->open(QIODevice::ReadWrite);
}

void OvNetControlDev::customEvent(QEvent *event)
{
    if (event->type() != stationNetworkEvent)
        return;
    if (OvCentralControlSettings::deviceRole() == masterRole)
        sendHello(m_peerAddress);
    else
        setHeartbeat(false);
}

void OvNetControlDev::readDatagrams()
{
    // The socket may go while a datagram is handled (a text command that
    // changes the settings rebinds it).
    QPointer<QUdpSocket> socket = m_socket;
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        handleDatagram(datagram.data(), plainAddress(datagram.senderAddress()), quint16(datagram.senderPort()));
    }
}

void OvNetControlDev::handleDatagram(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort)
{
    if (id() != centralControlPort && id() != textCommandPort)
        return;
    if (!OvCentralControlSettings::isAllowedSender(sender)) {
        logRefused(sender);
        return;
    }
    if (id() == textCommandPort)
        handleTextCommands(datagram, sender);
    else
        handleCentralControl(datagram, sender, senderPort);
}

void OvNetControlDev::logRefused(const QHostAddress &sender)
{
    // A flood from outside the list would flood the log: one line per
    // sender every few seconds, with what was dropped meanwhile.
    Refusals &refused = m_refused[sender.toString()];
    ++refused.count;
    if (refused.since.isValid() && refused.since.elapsed() < refusedLogIntervalMs)
        return;
    OvControlLog::line(QStringLiteral("udp 端口%1: ignored %2 datagram(s) from %3, not an allowed sender")
                           .arg(id()).arg(refused.count).arg(sender.toString()));
    refused.count = 0;
    refused.since.start();
}

void OvNetControlDev::handleCentralControl(const QByteArray &datagram, const QHostAddress &sender,
                                           quint16 senderPort)
{
    if (type() == COM::ConsoleJ7 && OvCentralControlSettings::deviceRole() != masterRole) {
        setHeartbeat(false);
        return;
    }
    if (m_helloTimer && m_helloTimer->isActive())
        m_helloTimer->start();
    onReceived(datagram, OvReplyTo::make(sender, senderPort));
}

void OvNetControlDev::handleTextCommands(const QByteArray &datagram, const QHostAddress &sender)
{
    const QString text = QString::fromUtf8(datagram);
    OvControlLog::line(QStringLiteral("%1 (from %2)").arg(OvTextCommandParser::withoutSpaces(text), sender.toString()));
    QPointer<OvNetControlDev> self(this);
    for (const OvTextCommandParser::Command &command : OvTextCommandParser::parse(text)) {
        InvokerHelper::instance()->invokeAction([self, command] {
            if (!self)
                return;
            auto *target = dynamic_cast<OvShowControlTarget *>(self->protocol());
            if (command.kind == OvTextCommandParser::Run && target)
                target->playStages(1);
            else if (command.kind == OvTextCommandParser::Halt && target)
                target->pauseStages(1);
            else if (command.kind == OvTextCommandParser::GotoCue && target)
                target->gotoControlCue(command.cue);
        });
    }
}
