#include "remote/websocket/OvWebSocketService.h"

#include "remote/websocket/OvRemoteListenAddress.h"
#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteNotifier.h"
#include "remote/websocket/OvWebSocketServer.h"

#include "displays/OvMonitorManager.h"
#include "displays/OvPushSreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "displays/OvStagePushSreamItem.h"
#include "displays/st_PushStreamStru.h"
#include "media/OvVideoPlayerLoader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "netadapter/OvNetworkAdatper.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvSDNetwork.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QWebSocket>

namespace {
enum Bus {
    SettingsChanged = 1102,
    ProjectOpened = 1158,
    ProjectClosing = 1159,
    UpdateStarts = 2502,
    UpdateEnds = 2503,
    RoleChanged = 2515,
};
const QString kEnableKey = QStringLiteral("CouldControlEnable");
const QString kRoleKey = QStringLiteral("OrvaneDeviceRole");
const QString kRealStage = QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");
const QString kPreeditStage = QStringLiteral("{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}");
constexpr int kControlOrMaster = 0x1 | 0x2;

bool roleAllows()
{
    return OvConfiger::instance()->getConfigInt(kRoleKey) & kControlOrMaster;
}

// A stored 0 takes any free port.
quint16 portSetting(const char *key, quint16 fallback)
{
    OvConfiger *settings = OvConfiger::instance();
    if (!settings->isStored(QLatin1String(key)))
        return fallback;
    const int port = settings->getConfigInt(QLatin1String(key));
    return port >= 0 && port < 65536 ? quint16(port) : fallback;
}

// The certificate and key the settings name, or a null configuration.
QSslConfiguration secureConfiguration()
{
    OvConfiger *settings = OvConfiger::instance();
    const QString certificatePath = settings->stringValue(QStringLiteral("RemoteControlCertificate"));
    const QString keyPath = settings->stringValue(QStringLiteral("RemoteControlPrivateKey"));
    if (certificatePath.isEmpty() || keyPath.isEmpty())
        return QSslConfiguration();
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        qCWarning(lcRemote, "the remote-control certificate or key cannot be read: no wss");
        return QSslConfiguration();
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromDevice(&certificateFile, QSsl::Pem);
    const QByteArray pem = keyFile.readAll();
    QSslKey key(pem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
    if (chain.isEmpty() || key.isNull()) {
        qCWarning(lcRemote, "the remote-control certificate or key is not PEM: no wss");
        return QSslConfiguration();
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

QString randomToken()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + bytes.size()));
    return QString::fromLatin1(bytes.toHex());
}

QString thisMachineAddress()
{
    OvNetworkAdatper *adapter = Instance<OvNetworkAdatper>::existing();
    const QString ip = adapter ? adapter->ipText() : QString();
    return ip.isEmpty() ? QStringLiteral("127.0.0.1") : ip;
}
} // namespace

OvWebSocketService::OvWebSocketService(OvWebSocketClient::ReceiverLookup lookup, QObject *parent)
    : QObject(parent)
{
    forwarder = new OvWebSocketClient(std::move(lookup), this);
    // The platform's frames wait out a content update as the clients' do.
    cloud = new OvCloudPlatformLink(
        [this](QWebSocket *socket, const QString &text) {
            if (!paused)
                forwarder->forwardText(socket, text);
        },
        this);
    heartBeatTimer.setInterval(heartBeatMs);
    connect(&heartBeatTimer, &QTimer::timeout, this, &OvWebSocketService::onHeartBeatCheck);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(SettingsChanged), int(ProjectOpened), int(ProjectClosing), int(UpdateStarts), int(UpdateEnds),
                   int(RoleChanged), int(ClientSignedIn), int(DropSignedInClient)})
        bus->subscribe(this, id);
    for (int id : OvRemoteNotifier::subscribedMessages())
        bus->subscribe(this, id);
    OvWebSocketManager::install(this);
}

OvWebSocketService::~OvWebSocketService()
{
    if (OvWebSocketManager::isInstalled() && OvWebSocketManager::shared() == this)
        OvWebSocketManager::install(nullptr);
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    heartBeatTimer.stop();
    stopServer();
    delete cloud;
    cloud = nullptr;
    delete forwarder;
    forwarder = nullptr;
}

OvWebSocketService *OvWebSocketService::current()
{
    return OvWebSocketManager::isInstalled() ? dynamic_cast<OvWebSocketService *>(OvWebSocketManager::shared())
                                             : nullptr;
}

void OvWebSocketService::setHeartBeatInterval(int ms)
{
    heartBeatTimer.setInterval(ms);
}

void OvWebSocketService::setUnsignedTimeout(int ms)
{
    unsignedTimeout = ms;
}

bool OvWebSocketService::startAllowed() const
{
    OvConfiger *settings = OvConfiger::instance();
    if (settings->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display"))
        return false;
    return settings->getConfigBool(kEnableKey) && roleAllows();
}

void OvWebSocketService::startServer()
{
    if (server)
        return;
    if (!startAllowed()) {
        qCInfo(lcRemote, "the remote-control server does not listen: it is switched off, or this station is "
                         "neither the master nor a control end (role %d)",
               OvConfiger::instance()->getConfigInt(kRoleKey));
        return;
    }
    const QHostAddress address = OvRemoteListenAddress::resolve(*OvConfiger::instance());
    if (address.isNull()) {
        qCWarning(lcRemote, "the remote-control interface has no address: the server does not listen");
        return;
    }
    server = listen(false, address, portSetting("RemoteControlPort", defaultPort));
    if (!secureConfiguration().isNull())
        secureServer = listen(true, address, portSetting("RemoteControlSecurePort", defaultSecurePort));
}

OvWebSocketServer *OvWebSocketService::listen(bool secure, const QHostAddress &address, quint16 port)
{
    auto *made = new OvWebSocketServer(secure ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode, this);
    if (secure)
        made->setSslConfiguration(secureConfiguration());
    // Connections that never finish their handshake must not pile up.
    made->setHandshakeTimeout(10000);
    made->setMaxPendingConnections(mostUnsignedConnections);
    connect(made, &QWebSocketServer::newConnection, this, &OvWebSocketService::onNewConnection);
    if (!made->listen(address, port))
        qCWarning(lcRemote, "the remote-control server cannot listen on %s:%u: %s", qPrintable(address.toString()),
                  unsigned(port), qPrintable(made->errorString()));
    else
        qCInfo(lcRemote, "the remote-control server listens on %s:%u (%s)", qPrintable(address.toString()),
               unsigned(made->serverPort()), secure ? "wss" : "ws");
    if (paused)
        made->pauseAccepting();
    return made;
}

void OvWebSocketService::stopServer()
{
    const bool running = server || secureServer;
    setCaptureToMobile(false);
    for (OvWebSocketServer *each : {server.data(), secureServer.data()})
        if (each) {
            each->close();
            each->deleteLater();
        }
    server = nullptr;
    secureServer = nullptr;
    // A client the operator shuts out by the setting or the role must not
    // keep control.
    if (running)
        closeEveryConnection();
}

bool OvWebSocketService::hasServer() const
{
    return server != nullptr;
}

bool OvWebSocketService::isListening() const
{
    return server && server->isListening();
}

quint16 OvWebSocketService::serverPort() const
{
    return isListening() ? server->serverPort() : 0;
}

quint16 OvWebSocketService::securePort() const
{
    return secureServer && secureServer->isListening() ? secureServer->serverPort() : 0;
}

void OvWebSocketService::closeEveryConnection()
{
    if (signedIn) {
        disconnectSignedInClient(deviceId, DroppedByOperator);
        dropSignedInClient(false);
    }
    const QList<QWebSocket *> open = clients;
    clients.clear();
    for (QWebSocket *socket : open)
        release(socket);
}

void OvWebSocketService::onNewConnection()
{
    auto *from = qobject_cast<QWebSocketServer *>(sender());
    while (from && from->hasPendingConnections())
        accept(from->nextPendingConnection());
}

void OvWebSocketService::accept(QWebSocket *socket)
{
    if (!socket)
        return;
    socket->setParent(this);
    socket->setMaxAllowedIncomingMessageSize(quint64(largestMessage));
    socket->setMaxAllowedIncomingFrameSize(quint64(largestMessage));
    if (unsignedCount() >= mostUnsignedConnections) {
        qCWarning(lcRemote, "remote client %s refused: %d connections wait for sign-in already",
                  qPrintable(socket->peerAddress().toString()), mostUnsignedConnections);
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        socket->deleteLater();
        return;
    }
    clients.append(socket);
    connect(socket, &QWebSocket::textMessageReceived, this, &OvWebSocketService::processTextMessage);
    connect(socket, &QWebSocket::binaryMessageReceived, this, &OvWebSocketService::processBinaryMessage);
    connect(socket, &QWebSocket::disconnected, this, &OvWebSocketService::socketDisconnected);
    QPointer<QWebSocket> watched(socket);
    QTimer::singleShot(unsignedTimeout, socket, [this, watched] {
        if (watched && watched != signedIn && clients.contains(watched.data())) {
            qCInfo(lcRemote, "remote client %s did not sign in in time", qPrintable(watched->peerAddress().toString()));
            clients.removeAll(watched.data());
            release(watched.data());
        }
    });
}

int OvWebSocketService::unsignedCount() const
{
    return clients.size() - (signedIn && clients.contains(signedIn) ? 1 : 0);
}

void OvWebSocketService::release(QWebSocket *socket)
{
    if (!socket)
        return;
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
}

void OvWebSocketService::socketDisconnected()
{
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket)
        return;
    clients.removeAll(socket);
    if (socket == signedIn) {
        dropSignedInClient(true);
        return;
    }
    release(socket);
}

void OvWebSocketService::dropSignedInClient(bool lost)
{
    if (!signedIn)
        return;
    QWebSocket *client = signedIn;
    forwarder->stopHostReceiver();
    stopPreview();
    signedIn = nullptr;
    clients.removeAll(client);
    release(client);
    missedPings = 0;
    heartBeatTimer.stop();
    if (lost)
        OvMsgEngine::instance()->sendSignal(SignedInClientLost, true);
}

void OvWebSocketService::processTextMessage(const QString &text)
{
    // Frames are dropped, not queued, while a recording runs or content is
    // updated: the client retries.
    if (paused || OvConfiger::instance()->getConfigBool(QStringLiteral("RT_VideoRecording")))
        return;
    forwarder->forwardText(qobject_cast<QWebSocket *>(sender()), text);
}

void OvWebSocketService::processBinaryMessage(const QByteArray &bytes)
{
    forwarder->forwardBinary(qobject_cast<QWebSocket *>(sender()), bytes);
}

void OvWebSocketService::signIn(QWebSocket *socket, int accountPermissions)
{
    if (!socket)
        return;
    if (signedIn != socket) {
        signedIn = socket;
        // Once per connection.
        connect(socket, &QWebSocket::pong, this, &OvWebSocketService::pong, Qt::UniqueConnection);
    }
    permissions = accountPermissions;
    missedPings = 0;
    heartBeatTimer.start();
    mode = Administrator;
}

void OvWebSocketService::replaceSignedInClient(QWebSocket *socket, const QString &newDeviceId)
{
    if (!signedIn || signedIn == socket)
        return;
    tellSignedInClientToGo(
        {{QStringLiteral("discode"), int(SeizedByOtherDevice)}, {QStringLiteral("deviceid"), newDeviceId}});
    dropSignedInClient(false);
}

void OvWebSocketService::disconnectSignedInClient(const QString &, int reason)
{
    tellSignedInClientToGo({{QStringLiteral("discode"), reason}});
}

void OvWebSocketService::tellSignedInClientToGo(const QJsonObject &data)
{
    if (!signedIn)
        return;
    notifySignedInClient({{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_DisconnectWebSocket")},
                          {QStringLiteral("code"), 1},
                          {QStringLiteral("data"), data}});
    // The frame leaves before the connection is closed.
    signedIn->flush();
}

void OvWebSocketService::pong(quint64, const QByteArray &)
{
    if (sender() == signedIn)
        missedPings = 0;
}

void OvWebSocketService::onHeartBeatCheck()
{
    if (!signedIn) {
        missedPings = 0;
        heartBeatTimer.stop();
        return;
    }
    ++missedPings;
    if (missedPings <= mostMissedPings) {
        signedIn->ping();
        return;
    }
    qCWarning(lcRemote, "the signed-in remote client %s answers no pings: dropped",
              qPrintable(signedIn->peerAddress().toString()));
    dropSignedInClient(true);
}

QString OvWebSocketService::render(const QJsonObject &message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Indented));
}

void OvWebSocketService::notifySignedInClient(const QJsonObject &message)
{
    if (signedIn)
        signedIn->sendTextMessage(render(message));
}

void OvWebSocketService::setUpdating(bool on)
{
    paused = on;
    for (OvWebSocketServer *each : {server.data(), secureServer.data()})
        if (each)
            on ? each->pauseAccepting() : each->resumeAccepting();
    notifySignedInClient({{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_UpdateStateChanged")},
                          {QStringLiteral("code"), 1},
                          {QStringLiteral("data"), QJsonObject{{QStringLiteral("isUpdating"), on}}}});
}

QString OvWebSocketService::startPreview(bool rtmpPush, QWebSocket *socket)
{
    stopPreview();
    if (rtmpPush) {
        setPushStream(true);
        return pushing ? previewUrl : QString();
    }
    setCaptureToMobile(true);
    IVideoPlayerCOM *player = OvVideoPlayerLoader::shared()->player();
    if (!player || !socket)
        return QString();
    // The stream is served where the client reached us: the address it
    // gave of itself is not one this machine can listen on.
    const std::wstring host = socket->localAddress().toString().toStdWString();
    wchar_t *address = const_cast<wchar_t *>(host.c_str());
    wchar_t *url = nullptr;
    if (FAILED(player->CreateOutput(&address, &url)) || !url)
        return QString();
    const QString served = QString::fromWCharArray(url);
    SysFreeString(url);
    previewUrl = served;
    // The client connects where the core listens.
    return QString(served).remove(QStringLiteral("?listen=1"));
}

void OvWebSocketService::stopPreview()
{
    setCaptureToMobile(false);
    if (pushing)
        setPushStream(false);
    if (previewUrl.isEmpty())
        return;
    if (IVideoPlayerCOM *player = OvVideoPlayerLoader::shared()->player()) {
        const std::wstring served = previewUrl.toStdWString();
        wchar_t *url = const_cast<wchar_t *>(served.c_str());
        player->RemoveOutput(&url);
    }
    previewUrl.clear();
}

void OvWebSocketService::setCaptureToMobile(bool on)
{
    if (!signedIn && on)
        return;
    OvStageManager *stages = Instance<OvStageManager>::existing();
    if (!stages)
        return;
    const bool realMode = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    const std::pair<QString, bool> marks[] = {{kRealStage, realMode && on}, {kPreeditStage, !realMode && on}};
    for (const auto &[id, capture] : marks)
        if (OvStageItem *stage = stages->stage(id))
            if (OvRenderWindow *window = stage->performWindow())
                window->setCaptureToMobile(capture);
}

void OvWebSocketService::setPushStream(bool on)
{
    OvMonitorManager *outputs = OrvaneDllProvider::instance()->monitorManager();
    OvPushStreamManager *pushes = outputs ? outputs->pushStreamManager() : nullptr;
    if (!pushes || (on && !signedIn))
        return;
    if (!on) {
        if (OvPushSreamItem *push = pushes->pushItem(OvPushStreamManager::workStageItemKey))
            push->stopPush();
        pushing = false;
        previewUrl.clear();
        return;
    }
    st_PushStreamStru settings;
    // Who knows the stream's name may watch the show: a fresh one each
    // sign-in.
    settings.address = QStringLiteral("rtmp://%1:1935/%2/%3")
                           .arg(thisMachineAddress(), QStringLiteral("OrvaneY4"),
                                QStringLiteral("cloudControlPushStream_") + randomToken());
    settings.resolution = QStringLiteral("720*480");
    settings.fps = 15;
    settings.videoRate = 128;
    settings.enable = true;
    // The client reads the stream from this machine: no server runs here.
    settings.listenMode = true;
    pushes->applySettings(OvPushStreamManager::workStageItemKey, settings);
    pushing = true;
    previewUrl = settings.address;
}

void OvWebSocketService::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case ProjectOpened:
        reports.clearMarks();
        startServer();
        QTimer::singleShot(cloudLoginDelayMs, cloud, &OvCloudPlatformLink::loginCloudPlatform);
        break;
    case ProjectClosing:
        cloud->closeLink();
        stopServer();
        reports.clearMarks();
        break;
    case SettingsChanged: {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const QStringList *keys = any ? any->valueAs<QStringList>() : nullptr;
        // The role is a setting too: the operator's choice of master or
        // control end takes the server up at once, whether or not the
        // station core reports the change back.
        if (keys && (keys->contains(kEnableKey) || keys->contains(kRoleKey)))
            startAllowed() ? startServer() : stopServer();
        break;
    }
    case RoleChanged:
        if (!OvSDNetwork::shared()->hasCore())
            break;
        if (roleAllows() && OvConfiger::instance()->getConfigBool(kEnableKey))
            startServer();
        else
            stopServer();
        break;
    case UpdateStarts:
        setUpdating(true);
        break;
    case UpdateEnds:
        setUpdating(false);
        break;
    case ClientSignedIn:
        if (auto *text = dynamic_cast<OvStringDataEvent *>(event))
            deviceId = QString::fromUtf8(text->text());
        break;
    case DropSignedInClient: {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const int *reason = any ? any->valueAs<int>() : nullptr;
        disconnectSignedInClient(deviceId, reason ? *reason : int(DroppedByOperator));
        dropSignedInClient(false);
        break;
    }
    default:
        notifyOf(event);
        break;
    }
}

void OvWebSocketService::notifyOf(QEvent *event)
{
    const int id = int(event->type());
    if (id == OvRemoteNotifier::WorkModeSet)
        setCaptureToMobile(true);
    // Nothing is built for nobody.
    if (signedIn)
        for (const QString &text : OvRemoteNotifier::textsFor(event, programEditWidget))
            signedIn->sendTextMessage(text);
    if (id == OvRemoteNotifier::CanvasViewChanged)
        refreshStagePushStreams();
}

void OvWebSocketService::refreshStagePushStreams()
{
    OvMonitorManager *outputs = OrvaneDllProvider::instance() ? OrvaneDllProvider::instance()->monitorManager() : nullptr;
    OvPushStreamManager *pushes = outputs ? outputs->pushStreamManager() : nullptr;
    if (!pushes)
        return;
    for (int key : {OvPushStreamManager::stageItemKey, OvPushStreamManager::workStageItemKey})
        if (auto *stagePush = dynamic_cast<OvStagePushSreamItem *>(pushes->pushItem(key)))
            if (stagePush->settings().enable)
                stagePush->startPush(true);
}
