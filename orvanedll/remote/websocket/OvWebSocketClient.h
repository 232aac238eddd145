#pragma once
// The forwarder: hands every frame of a remote-control connection to the
// host program's message receiver (provider operation 4 of the host's
// export GetOrvaneProvider), which it owns. Without a receiver the frames
// are logged once and go unanswered.
#include <QObject>

#include <functional>

class IOvRemoteMessageReceiver;
class QWebSocket;

class OvWebSocketClient : public QObject
{
    Q_OBJECT
public:
    // Finds the receiver; the default asks the running executable's
    // provider.
    using ReceiverLookup = std::function<IOvRemoteMessageReceiver *()>;
    static IOvRemoteMessageReceiver *hostReceiver();

    explicit OvWebSocketClient(ReceiverLookup lookup, QObject *parent = nullptr);
    ~OvWebSocketClient() override;

    void attachHostReceiver();
    void forwardText(QWebSocket *socket, const QString &text);
    void forwardBinary(QWebSocket *socket, const QByteArray &bytes);
    void stopHostReceiver();

private:
    ReceiverLookup lookup;
    IOvRemoteMessageReceiver *receiver = nullptr;
    bool missingReported = false;
};
