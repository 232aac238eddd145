#pragma once
// The daemon's peer-network thread: it makes the network core on a thread
// of its own and keeps it there. Reads go to the core directly (the core
// guards its records with its lock); every write is handed to the core's
// thread as a closure holding a deep copy of its data, so no caller ever
// changes the core, or a pack the core holds, from another thread. Node
// data set before the core exists waits and is handed to the core when it
// is made. Commands of proven peers come back on the caller's thread.
//
// No relation to the main program's station network beyond the name: it
// reads no roles or relations and sends no requests.
#include "app/OvDaemonNetworkOptions.h"
#include "core/OvClientOptions.h"
#include "network/link/OvNetData.h"
#include "network/transfer/OvTransferPolicy.h"

#include "datapack/OvDataPack.h"

#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class OvClient;

class OvSDNetwork : public QThread
{
    Q_OBJECT
public:
    explicit OvSDNetwork(QObject *parent = nullptr);
    // Ends the thread; the core goes with it.
    ~OvSDNetwork() override;

    // What the core is made with; set before start. An empty name is the
    // machine's host name.
    void setNodeName(const QString &name) { m_nodeName = name; }
    void setOptions(const OvClientOptions &options) { m_options = options; }
    void setTransferPolicy(const OvTransferPolicy &policy);
    // All three as the daemon runs its network: the name and ports of
    // `options`, the station secret of the settings, and the daemon's
    // transfer policy taking what this process expects.
    void configureAsDaemon(const OvDaemonNetworkOptions &options);

    // Starts the thread and returns once the core exists there.
    void start();
    // Ends the thread's loop and waits; the core is deleted on its thread.
    void stop();

    // A daemon's record with nothing in it: magic 3721, the short form.
    static OvNetData defaultRecord();
    // The core's own record; a default record without a core.
    OvNetData localNode() const;
    // The record of the peer known by `name`; a default record (magic 3721,
    // no name, the short form) when the core does not know it.
    OvNetData nodeRecord(const QString &name) const;
    bool nodeRecord(const QString &name, OvNetData &out) const;
    // The proven, complete peer connections, each once.
    QStringList connectionNames() const;
    // Their records in that order, in one walk (see OvClient).
    void forEachProvenNode(const std::function<void(const OvNetData &)> &visit) const;
    QString nodeName() const { return m_nodeName; }
    // The node data waiting for the core.
    QMap<QString, OvDataPack> pendingNodeData() const;
    // The core, for what only reads it (null outside start and stop).
    OvClient *core() const { return m_core.load(); }

    void setNodeData(const QString &key, const OvDataPack &pack);
    void sendCommand(const QString &name, int type, const OvDataPack &pack);
    void sendFiles(const QString &name, const QString &path);
    // Every connection's transfers aborted (see OvClient::abortTransfers);
    // returns when the core has done it.
    void abortTransfers();

Q_SIGNALS:
    // A command a proven peer sent, on this object's thread.
    void commandReceived(const QString &key, int type, const OvDataPack &pack);

protected:
    void run() override;

private:
    // Runs `work` on the core's thread: at once when the caller is there.
    void onCoreThread(std::function<void(OvClient &core)> work);

    QString m_nodeName;
    OvClientOptions m_options;
    std::unique_ptr<OvTransferPolicy> m_transferPolicy;
    std::atomic<OvClient *> m_core{nullptr};
    mutable QMutex m_pendingLock;
    QMap<QString, OvDataPack> m_pending;
};
