#include "remote/websocket/OvWebSocketClient.h"

#include "remote/websocket/IOvRemoteMessageReceiver.h"
#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteMessage.h"
#include "shell/IOrvaneProvider.h"

#include <dlfcn.h>

IOvRemoteMessageReceiver *OvWebSocketClient::hostReceiver()
{
    void *self = dlopen(nullptr, RTLD_NOW);
    auto provider = self ? reinterpret_cast<GetOrvaneProviderFn>(dlsym(self, "GetOrvaneProvider")) : nullptr;
    if (!provider) {
        qCCritical(lcRemote, "can not find this function GetOrvaneProvider");
        return nullptr;
    }
    IOrvaneProvider *host = provider();
    return host ? static_cast<IOvRemoteMessageReceiver *>(host->remoteMessageReceiver()) : nullptr;
}

OvWebSocketClient::OvWebSocketClient(ReceiverLookup givenLookup, QObject *parent)
    : QObject(parent)
    , lookup(givenLookup ? std::move(givenLookup) : ReceiverLookup(&OvWebSocketClient::hostReceiver))
{
    attachHostReceiver();
}

OvWebSocketClient::~OvWebSocketClient()
{
    stopHostReceiver();
    delete receiver;
}

void OvWebSocketClient::attachHostReceiver()
{
    if (receiver)
        return;
    receiver = lookup();
    if (!receiver && !missingReported) {
        missingReported = true;
        qCCritical(lcRemote, "the host gives no remote-control message receiver: remote requests go unanswered");
    }
}

void OvWebSocketClient::forwardText(QWebSocket *socket, const QString &text)
{
    attachHostReceiver();
    if (!receiver)
        return;
    auto *message = new OvRemoteMessage;
    message->kind = OvRemoteMessage::Text;
    message->socket = socket;
    message->text = text;
    receiver->takeMessage(message);
}

void OvWebSocketClient::forwardBinary(QWebSocket *socket, const QByteArray &bytes)
{
    Q_UNUSED(socket)
    attachHostReceiver();
    // No command travels in binary frames.
    qCDebug(lcRemote, "a binary frame of %d bytes is ignored", int(bytes.size()));
}

void OvWebSocketClient::stopHostReceiver()
{
    if (receiver)
        receiver->stop();
}
