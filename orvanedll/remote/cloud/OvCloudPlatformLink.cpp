#include "remote/cloud/OvCloudPlatformLink.h"

#include "remote/cloud/OvCloudAddress.h"
#include "remote/cloud/OvCloudDevices.h"
#include "remote/cloud/OvCloudLogging.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QWebSocket>

const char *const OvCloudPlatformLink::noSerial = "PlatformSN_NULL";

namespace {
const QString kAddressKey = QStringLiteral("CloudPlatformAddress");
const QString kSerialKey = QStringLiteral("CloudPlatformSN");
const QString kLogKey = QStringLiteral("EnableCloudPlatformLog");
const QString kAuthoritiesKey = QStringLiteral("CloudPlatformCaCertificates");

// The system's authorities, and those of the settings' PEM file for a
// platform with a private one; the peer is always verified.
QSslConfiguration secureConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString file = OvConfiger::instance()->stringValue(kAuthoritiesKey);
    if (!file.isEmpty()) {
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(file, QSsl::Pem);
        if (authorities.isEmpty())
            qCWarning(lcCloud, "the cloud platform's authorities in %s cannot be read", qPrintable(file));
        configuration.setCaCertificates(configuration.caCertificates() + authorities);
    }
    return configuration;
}
} // namespace

QString OvCloudPlatformLink::ensureSerial(OvConfiger &settings)
{
    const QString stored = settings.stringValue(kSerialKey);
    if (!stored.isEmpty() && stored != QLatin1String(noSerial))
        return stored;
    QString made = createGuid();
    made.remove(QRegularExpression(QStringLiteral("[{}-]")));
    made = made.left(16).toLower();
    settings.setConfigValue(kSerialKey, made);
    return made;
}

OvCloudPlatformLink::OvCloudPlatformLink(Forward givenForward, QObject *parent)
    : QObject(parent)
    , forward(std::move(givenForward))
    , log(OvConfiger::instance()->getDefaultMsgLogPath(), OvConfiger::instance()->getConfigBool(kLogKey))
{
    cloudSocket = new QWebSocket(QString(), QWebSocketProtocol::Version13, nullptr);
    cloudSocket->setMaxAllowedIncomingMessageSize(quint64(largestMessage));
    cloudSocket->setMaxAllowedIncomingFrameSize(quint64(largestMessage));
    connect(cloudSocket, &QWebSocket::textMessageReceived, this, &OvCloudPlatformLink::processTextMessage);
    connect(cloudSocket, &QWebSocket::binaryMessageReceived, this,
            [](const QByteArray &bytes) { qCDebug(lcCloud, "a binary frame of %d bytes is ignored", int(bytes.size())); });
    connect(cloudSocket, &QWebSocket::disconnected, this, &OvCloudPlatformLink::onWebSocketClientDisconnected);
    connect(cloudSocket, &QWebSocket::connected, this, &OvCloudPlatformLink::onWebSocketClientConnected);
    connect(cloudSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &OvCloudPlatformLink::onWebSocketClientError);
    cloudPingTimer.setInterval(pingMs);
    cloudHeartBeatTimer.setInterval(reportMs);
    connect(&cloudPingTimer, &QTimer::timeout, this, &OvCloudPlatformLink::onWebSocketClientHeartBeatCheck);
    connect(&cloudHeartBeatTimer, &QTimer::timeout, this, &OvCloudPlatformLink::sendCloudPlatformMsg_HeartBeat);
    ensureSerial(*OvConfiger::instance());
}

OvCloudPlatformLink::~OvCloudPlatformLink()
{
    cloudPingTimer.stop();
    cloudHeartBeatTimer.stop();
    cloudSocket->disconnect(this);
    cloudSocket->abort();
    delete cloudSocket;
}

void OvCloudPlatformLink::setReportInterval(int ms)
{
    cloudHeartBeatTimer.setInterval(ms);
}

void OvCloudPlatformLink::setPingInterval(int ms)
{
    cloudPingTimer.setInterval(ms);
}

QString OvCloudPlatformLink::platformHost() const
{
    return OvCloudAddress::hostOf(OvConfiger::instance()->stringValue(kAddressKey));
}

void OvCloudPlatformLink::setState(int state)
{
    cloudState = state;
    OvMsgEngine::instance()->sendMessage(StateChanged, state, true);
}

void OvCloudPlatformLink::loginCloudPlatform()
{
    if (cloudState == Connected)
        return;
    // A half-open or failed attempt is dropped, and its signals with it.
    if (cloudSocket->state() != QAbstractSocket::UnconnectedState) {
        const QSignalBlocker quiet(cloudSocket);
        cloudSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        cloudSocket->abort();
    }
    const QString address = OvConfiger::instance()->stringValue(kAddressKey);
    if (address.trimmed().isEmpty())
        return;
    QString why;
    const QUrl url = OvCloudAddress::linkUrl(address, ensureSerial(*OvConfiger::instance()), &why);
    if (url.isEmpty()) {
        qCWarning(lcCloud, "the cloud platform address \"%s\" is refused: %s", qPrintable(address), qPrintable(why));
        setState(Failed);
        return;
    }
    if (url.scheme() == QLatin1String("wss"))
        cloudSocket->setSslConfiguration(secureConfiguration());
    setState(Connecting);
    qCInfo(lcCloud, "connecting to the cloud platform at %s://%s:%d", qPrintable(url.scheme()), qPrintable(url.host()),
           url.port());
    cloudSocket->open(url);
}

void OvCloudPlatformLink::closeLink()
{
    cloudPingTimer.stop();
    cloudHeartBeatTimer.stop();
    cloudOnline = false;
    if (cloudState != Connected)
        return;
    cloudSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    setState(Idle);
}

void OvCloudPlatformLink::onWebSocketClientConnected()
{
    cloudMissedPings = 0;
    cloudHeartBeatTimer.start();
    if (!pongConnected) {
        connect(cloudSocket, &QWebSocket::pong, this, &OvCloudPlatformLink::WebSocketClientPong);
        pongConnected = true;
    }
    cloudPingTimer.start();
    cloudOnline = true;
    qCInfo(lcCloud, "the cloud platform link is up");
    setState(Connected);
}

void OvCloudPlatformLink::onWebSocketClientDisconnected()
{
    cloudPingTimer.stop();
    cloudHeartBeatTimer.stop();
    cloudOnline = false;
    // A failed link stays failed, and a link closed with its project idle.
    if (cloudState != Failed && cloudState != Idle)
        cloudState = Disconnected;
    qCInfo(lcCloud, "the cloud platform link is down (%s)", qPrintable(cloudSocket->closeReason()));
    setState(cloudState);
}

void OvCloudPlatformLink::onWebSocketClientError(QAbstractSocket::SocketError)
{
    // Certificate errors are never ignored: the link fails.
    qCWarning(lcCloud, "the cloud platform link failed: %s", qPrintable(cloudSocket->errorString()));
    setState(Failed);
}

void OvCloudPlatformLink::onWebSocketClientHeartBeatCheck()
{
    ++cloudMissedPings;
    if (cloudMissedPings <= quint32(mostMissedPings)) {
        cloudSocket->ping(QByteArray());
        return;
    }
    cloudPingTimer.stop();
    cloudHeartBeatTimer.stop();
    cloudOnline = false;
    cloudMissedPings = 0;
    qCWarning(lcCloud, "the cloud platform answers no pings: the link counts as lost");
    // Nothing more is taken from a link that counts as lost.
    {
        const QSignalBlocker quiet(cloudSocket);
        cloudSocket->abort();
    }
    OvMsgEngine::instance()->sendSignal(PingGaveUp, true);
    setState(Disconnected);
}

void OvCloudPlatformLink::WebSocketClientPong(quint64, const QByteArray &)
{
    cloudMissedPings = 0;
}

void OvCloudPlatformLink::processTextMessage(const QString &text)
{
    // Read here only for the log; the receiver reads it for the handler and
    // says what it drops.
    if (log.isEnabled()) {
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        if (document.isObject())
            log.write(document.object(), false);
        else
            qCWarning(lcCloud, "the cloud platform sent a frame that is no JSON object (%d characters)", int(text.size()));
    }
    if (forward)
        forward(cloudSocket, text);
}

QJsonObject OvCloudPlatformLink::statusReport() const
{
    return {{QStringLiteral("role"), QStringLiteral("orvane")},
            {QStringLiteral("orvane_server_id"), cloudServerId},
            {QStringLiteral("type"), QStringLiteral("orvane_status")},
            {QStringLiteral("state"), 1},
            {QStringLiteral("params"),
             QJsonObject{{QStringLiteral("devices"), OvCloudDevices::devices(OvCloudDevices::outputProgram(), true)}}}};
}

void OvCloudPlatformLink::sendCloudPlatformMsg_HeartBeat()
{
    if (cloudOnline)
        send(statusReport());
}

bool OvCloudPlatformLink::send(const QJsonObject &message)
{
    if (cloudState != Connected || !cloudOnline)
        return false;
    return sendText(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Indented)), message);
}

bool OvCloudPlatformLink::sendText(const QString &text, const QJsonObject &message)
{
    if (cloudState != Connected || !cloudOnline)
        return false;
    log.write(message, true);
    writeNow(text);
    return true;
}

bool OvCloudPlatformLink::sendText(const QString &text)
{
    if (cloudState != Connected || !cloudOnline)
        return false;
    if (log.isEnabled())
        log.write(QJsonDocument::fromJson(text.toUtf8()).object(), true);
    writeNow(text);
    return true;
}

void OvCloudPlatformLink::writeNow(const QString &text)
{
    cloudSocket->sendTextMessage(text);
    // Written now, not when the event loop next turns: a reply that waited
    // for a command's last step goes as soon as it is made.
    cloudSocket->flush();
}
