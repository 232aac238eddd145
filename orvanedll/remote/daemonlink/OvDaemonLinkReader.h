#pragma once
// The reading half of a connected daemon link. The link thread negotiates
// (connects, listens, accepts) and then hands the connected socket over to
// a reader on the thread whose objects handle what arrives: the owner's,
// the main thread in both programs. A command then wakes only the thread
// that handles it, where a read on the link thread woke that thread and
// then, through the bus, the handler's too; and the pack is made and
// dropped on one thread. Reads never block: they take what the socket holds
// and return to the thread's loop.
//
// Commands go on the bus from here, exactly as the link thread posted them.
// Requests, replies and the end of the connection go to the endpoint on the
// link thread, which keeps the pending table and renegotiates. The endpoint
// detaches the reader before it lets the connection go; from then on the
// reader forwards and posts nothing, and it is deleted on its own thread.
#include "envelope/OvEnvelopeReader.h"

#include <QLocalSocket>
#include <QMutex>
#include <QObject>

#include <functional>

namespace OvDaemonLib {

class OvDaemonNetwork;

class OvDaemonLinkReader : public QObject
{
    Q_OBJECT
public:
    // Takes `socket`, connected and living on the caller's thread, as its
    // child; both then move to `readThread`, where reading starts.
    // `connection` is the endpoint's number of this connection.
    OvDaemonLinkReader(QLocalSocket *socket, OvDaemonNetwork *endpoint, quint64 connection, QObject *busSender,
                       QThread *readThread);

    // Safe from any thread: nothing reaches the endpoint or the bus after
    // this returns, and the reader and its socket go on their own thread.
    void release();

private:
    void onReadyRead();
    void handleRecord(const QByteArray &record);
    void postCommand(const QByteArray &record);
    // Runs `call` with the endpoint on the link thread, while attached.
    void forward(std::function<void(OvDaemonNetwork *)> call);
    // The connection ended (the peer went, or this end dropped it): told
    // to the endpoint once.
    void end();

    QLocalSocket *socket;
    OvEnvelopeReader receiveBuffer;
    QObject *busSender;
    // Held while posting or forwarding: the endpoint (and a sender it is
    // itself) lives until release.
    QMutex attachedLock;
    OvDaemonNetwork *endpoint;
    const quint64 connection;
    bool ended = false;
};

} // namespace OvDaemonLib
