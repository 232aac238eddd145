#pragma once
// The remote-control service: the WebSocket server (port 1702, plain ws;
// wss beside it when the settings name a certificate), the accepted
// connections, the one signed-in client with its ping watch and login mode,
// the pause during content updates, and the hand-over of every text frame
// to the host's message receiver. One per process, installed as the
// shell's OvWebSocketManager while it lives; everything runs on the main
// thread.
//
// The server runs only while "CouldControlEnable" is true, the device role
// has bit 1 (control end) or bit 2 (master) and the host is not the display
// station; it starts when a project opens (1158) or the setting or role
// allows it (1102, 2515), and stops on project close (1159) or when they no
// longer allow it. Stopping closes every connection, telling the signed-in
// client first (discode 1).
//
// Connections that have not signed in are at most 16 and are closed after
// 30 s; frames and messages above 1 MiB close their connection.
//
// The service also owns the cloud-platform link (OvCloudPlatformLink): it
// logs in 200 ms after a project opens and closes with the project; its
// frames take the same road to the host's message receiver.
#include "remote/cloud/OvCloudPlatformLink.h"
#include "remote/websocket/OvRemoteReportSink.h"
#include "remote/websocket/OvSignInThrottle.h"
#include "remote/websocket/OvWebSocketClient.h"
#include "shell/OvWebSocketManager.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class OvWebSocketServer;
class QWebSocket;

class OvWebSocketService : public QObject, public OvWebSocketManager
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 1702;
    static constexpr quint16 defaultSecurePort = 1703;
    static constexpr int mostUnsignedConnections = 16;
    static constexpr int unsignedTimeoutMs = 30000;
    static constexpr int heartBeatMs = 2000;
    static constexpr int mostMissedPings = 5;
    static constexpr qint64 largestMessage = 1 << 20;

    // The lookup finds the host's message receiver (default: the running
    // executable's provider).
    explicit OvWebSocketService(OvWebSocketClient::ReceiverLookup lookup = {}, QObject *parent = nullptr);
    ~OvWebSocketService() override;
    // The installed service, or null.
    static OvWebSocketService *current();

    // Shorter periods for tests.
    void setHeartBeatInterval(int ms);
    void setUnsignedTimeout(int ms);

    // OvWebSocketManager
    int cloudState() const override { return cloud->state(); }
    QWebSocket *cloudSocket() const override { return cloud->socket(); }
    void startServer() override;
    void stopServer() override;
    bool isListening() const override;
    QWebSocket *signedInClient() const override { return signedIn; }
    int loginMode() const override { return mode; }
    void disconnectSignedInClient(const QString &deviceId, int reason) override;
    QString signedInDeviceId() const override { return deviceId; }
    void setProgramEditWidget(QWidget *widget) override { programEditWidget = widget; }

    // The port the plain server listens on (0 while stopped), and the
    // secure one's (0 without wss).
    quint16 serverPort() const;
    quint16 securePort() const;
    int connectionCount() const { return clients.size(); }
    bool isPaused() const { return paused; }

    // Sign-in, for the handler: the socket becomes the signed-in client of
    // an account with these permission bits, watched by ping, in mode 1.
    void signIn(QWebSocket *socket, int permissions);
    // The signed-in client is told that the device replaces it (discode 3),
    // released and forgotten.
    void replaceSignedInClient(QWebSocket *socket, const QString &newDeviceId);
    void setLoginMode(int newMode) { mode = newMode; }
    int signedInPermissions() const { return permissions; }
    OvSignInThrottle &signInThrottle() { return throttle; }
    // The pre-plans the output and pre-edit stages were last reported to
    // use while the server ran (empty: none).
    QString outputPrePlan() const { return reports.outputPrePlan(); }
    QString editingPrePlan() const { return reports.editingPrePlan(); }

    // The live preview for the signed-in client: an RTMP push whose stream
    // name carries a fresh random token, or the player core's preview
    // stream served on the address the client reached us at. Returns the
    // URL the client plays; empty when none could be made.
    QString startPreview(bool rtmpPush, QWebSocket *socket);
    void setCaptureToMobile(bool on);
    void setPushStream(bool on);
    // Tells the signed-in client which pre-plans the output and the
    // pre-edit stage use.
    void sendPreplanUsingMark() { reports.sendPreplanUsingMark(); }
    // The program editing area the program editor registered (null on a
    // host without one).
    QWidget *programEditArea() const { return programEditWidget; }
    // The cloud-platform link (never null while the service lives).
    OvCloudPlatformLink *cloudLink() const { return cloud; }
    static constexpr int cloudLoginDelayMs = 200;

    // Sends one object, as indented JSON, to the signed-in client; nothing
    // without one.
    void notifySignedInClient(const QJsonObject &message);
    static QString render(const QJsonObject &message);

protected:
    void customEvent(QEvent *event) override;

private slots:
    void onNewConnection();
    void socketDisconnected();
    void processTextMessage(const QString &text);
    void processBinaryMessage(const QByteArray &bytes);
    void pong(quint64 elapsed, const QByteArray &payload);
    void onHeartBeatCheck();

private:
    bool startAllowed() const;
    bool hasServer() const;
    OvWebSocketServer *listen(bool secure, const QHostAddress &address, quint16 port);
    void closeEveryConnection();
    void accept(QWebSocket *socket);
    int unsignedCount() const;
    // Releases the signed-in client: no preview, no ping watch; `lost`
    // posts 1016.
    void dropSignedInClient(bool lost);
    void release(QWebSocket *socket);
    void setUpdating(bool on);
    // Sends OrvaneMsg_DisconnectWebSocket with this data.
    void tellSignedInClientToGo(const QJsonObject &data);
    void stopPreview();
    // The bus messages of the notifications.
    void notifyOf(QEvent *event);
    // The stage push streams follow the canvas editor's new view.
    void refreshStagePushStreams();

    OvWebSocketClient *forwarder = nullptr;
    OvCloudPlatformLink *cloud = nullptr;
    QPointer<OvWebSocketServer> server;
    QPointer<OvWebSocketServer> secureServer;
    QWebSocket *signedIn = nullptr;
    QList<QWebSocket *> clients;
    int missedPings = 0;
    QTimer heartBeatTimer;
    int unsignedTimeout = unsignedTimeoutMs;
    QString deviceId;
    QPointer<QWidget> programEditWidget;
    bool paused = false;
    int mode = Administrator;
    int permissions = 0;
    OvSignInThrottle throttle;
    QString previewUrl;      // the player core's stream, to remove
    bool pushing = false;
    OvRemoteReportSink reports{[this] { return hasServer(); }, [this](const QJsonObject &message) { notifySignedInClient(message); },
                               this};
};
