#pragma once
// The host's receiver of remote-control frames (provider operation 4): each
// text frame is routed (OvRemoteRoute) to the handler object's operation,
// called by name on the main thread after the request's identificationID is
// set, and the non-empty reply goes back on the frame's socket as one text
// frame. Frames that are no request, name no known command or come from a
// connection that has not signed in (other than sign-in) get no reply and a
// log line. Frames of the service's cloud-platform socket are platform
// messages instead: routed by their "type" (OvCloudMessageTypes) to the
// handler's cloud operation, with the socket. The receiver owns the handler.
// A reply is written at once, not when the event loop next turns. Each
// operation is looked up in the handler's meta-object once.
#include "remote/websocket/IOvRemoteMessageReceiver.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>

#include <functional>

class OvWebSocketManager;
class QWebSocket;

class OvHostMessageReceiver : public IOvRemoteMessageReceiver
{
public:
    // The service whose signed-in client and login mode gate the requests
    // (null: nothing is signed in).
    using ServiceLookup = std::function<OvWebSocketManager *()>;

    OvHostMessageReceiver(QObject *handler, ServiceLookup service);
    ~OvHostMessageReceiver() override;

    void stop() override;
    void takeMessage(OvRemoteMessage *message) override;

    // Routes and runs one text frame; returns the reply (empty: none sent).
    QString receive(QWebSocket *socket, const QString &text);

private:
    QString receiveCloud(QWebSocket *socket, const QString &text);
    // The handler's operation of that name taking the request (and the
    // socket); invalid when it has none.
    QMetaMethod operationOf(const QByteArray &name, bool takesSocket);

    QObject *handler;
    ServiceLookup service;
    QHash<QByteArray, QMetaMethod> operations;  // by signature
};
