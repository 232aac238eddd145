#pragma once
// The remote-control service as the rest of the program and the host's
// message receiver reach it: the listening server, the one signed-in client
// and its login mode, and the cloud-platform link's state, which the station
// footer shows. The service (orvanedll/remote/websocket/) installs itself
// here when it is made; until then the built-in object answers: no server,
// no client, no cloud link (state 0).
#include "shell/OvInstalledSeam.h"

#include <QString>

class QWebSocket;
class QWidget;

class OvWebSocketManager : public OvInstalledSeam<OvWebSocketManager>
{
public:
    // 0 none, 1 connecting, 2 disconnected, 3 connected, 4 registration
    // failed.
    enum CloudState { NoCloud = 0, Connecting = 1, Disconnected = 2, Connected = 3, RegistrationFailed = 4 };
    // Bus messages: the cloud state changed; a client signed in (UTF-8 text:
    // its device id); the operator drops the signed-in client (value: a
    // DisconnectCode); the signed-in client was lost.
    enum Message { CloudStateChanged = 2610, ClientSignedIn = 1014, DropSignedInClient = 1015, SignedInClientLost = 1016 };
    // Why the signed-in client is told to go (the "discode" it receives).
    enum DisconnectCode { DroppedByOperator = 1, SeizedByOtherDevice = 3 };
    // Login modes, also the permission bits of a remote-control account.
    enum LoginMode { Administrator = 1, CentralControl = 2, Presenter = 4 };

    virtual ~OvWebSocketManager() = default;
    virtual int cloudState() const { return NoCloud; }
    // The socket of the cloud-platform link (null without one): the host's
    // receiver routes its frames as platform messages.
    virtual QWebSocket *cloudSocket() const { return nullptr; }

    virtual void startServer() {}
    virtual void stopServer() {}
    virtual bool isListening() const { return false; }

    // The connection that signed in, or null.
    virtual QWebSocket *signedInClient() const { return nullptr; }
    // The signed-in client's login mode (1, 2 or 4).
    virtual int loginMode() const { return Administrator; }
    // The operator drops the signed-in client, telling it why.
    virtual void disconnectSignedInClient(const QString &deviceId, int reason) { (void)deviceId, (void)reason; }
    virtual QString signedInDeviceId() const { return QString(); }
    virtual void setProgramEditWidget(QWidget *widget) { (void)widget; }
};
