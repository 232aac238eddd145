#pragma once
// The process-wide owner of the daemon link, in the main program and in
// the daemon alike: it runs the link's end (OvDaemonNetwork) on the thread
// "daemon_mainapp_network", which connects, listens and accepts. A
// connected socket is read on the owner's thread (the main thread), where
// the commands' handlers live, so a command wakes that thread alone.
// Commands are written on the socket from the calling thread, under the
// endpoint's lock, so a report costs no hop to the link thread; requests
// queue there. It is called on the thread that owns it. The socket is
// "OrvaneY4_DaemonLib" in this user's private runtime folder.
#include "remote/daemonlink/OvNetFuture.h"

#include "datapack/OvDataPack.h"
#include "singleton/Instance.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

namespace OvDaemonLib {

class OvDaemonNetwork;

class OvDaemonOrvaneNetwork : public QObject, public Instance<OvDaemonOrvaneNetwork>
{
    Q_OBJECT
public:
    enum Message { ProgramQuits = 13006 };
    static constexpr int stopPauseMs = 100;

    // The link's socket: "%1_DaemonLib" with "OrvaneY4", in the runtime folder.
    static QString serverName();

    // The process-wide owner uses serverName(); suites give their own.
    explicit OvDaemonOrvaneNetwork(const QString &name = serverName());
    ~OvDaemonOrvaneNetwork() override;

    // Replaces the link's end by a new one and starts negotiating.
    void start();
    bool isConnected() const;
    // Dropped without notice while the link is down.
    void sendCommand(int type, const OvDataPack &pack);
    // The same with the pack already in its byte form (a report written
    // straight from its records).
    void sendCommandBytes(int type, const QByteArray &payload);
    // Waits up to waitMs, turning this thread's events (user input
    // excluded), for the reply; invalid at once while the link is down or
    // when the wait ran out first, the Timeout marker when the link dropped.
    QVariant sendRequest(int type, const OvDataPack &pack, int waitMs);
    // Tells the other side that this program quits on purpose (13006), then
    // ends the link.
    void stop();
    // Ends the link without a word.
    void close();
    // One echo request to the address (see OvReachability).
    static bool ping(const QString &address);

    // The process at the other end, from the socket's credentials; -1
    // while the link is down.
    qint64 peerProcessId() const;
    QString name() const { return m_name; }
    // The link's end while started (it lives on the link thread).
    OvDaemonNetwork *endpoint() const { return m_endpoint; }

private:
    bool isRunning() const { return m_thread.isRunning(); }
    void endThread();

    QString m_name;
    QThread m_thread;
    OvDaemonNetwork *m_endpoint = nullptr;
};

} // namespace OvDaemonLib
