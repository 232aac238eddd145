#pragma once
// The station network's core as the station network service reaches it:
// the operations the service queues to the station-network thread and the
// queries it asks from any thread (the core takes its own lock). The
// network area's core implements it; the host makes that core through the
// library's export, so the service knows it only by this face.
#include "network/link/OvNetData.h"

#include "datapack/OvDataPack.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class OvNetFuture;
class QObject;

class OvNetworkCore
{
public:
    virtual ~OvNetworkCore() = default;

    // The core as a QObject: the target of the queued calls.
    virtual QObject *object() = 0;
    virtual void start() = 0;

    // Queries, any thread.
    virtual bool isIndependent() const = 0;
    virtual bool isStandalone() const = 0;
    virtual bool hasConnection(const QString &key) const = 0;
    virtual bool isRelated(const QString &key, int roleMask) const = 0;
    virtual OvNetData localNodeData() const = 0;
    virtual bool nodeData(const QString &peerKey, OvNetData &out) const = 0;
    virtual bool nodeDataByFullKey(const QString &fullKey, OvNetData &out) const = 0;
    virtual QStringList connectedKeys(int roleMask) const = 0;
    virtual QStringList relatedKeys(int roleMask) const = 0;
    // The peer key of the station that controls this one; empty when none.
    virtual QString controllingKey() const = 0;
    virtual bool canSync(bool localExecution) const = 0;
    // Whether the peer's connection proved the station secret.
    virtual bool isProven(const QString &key) const = 0;

    // Operations, on the core's thread.
    virtual void setLocalData(const QString &name, OvDataPack pack) = 0;
    virtual void forwardCommand(int syncFlags, int type, OvDataPack pack) = 0;
    virtual void sendRequest(QSharedPointer<OvNetFuture> future, const QString &key, int type, OvDataPack pack,
                             bool poll) = 0;
    virtual void sendRequestToKeys(QSharedPointer<OvNetFuture> future, const QStringList &keys, int type,
                                   OvDataPack pack, bool poll) = 0;
    virtual void sendRequestToRoles(QSharedPointer<OvNetFuture> future, int roleMask, int type, OvDataPack pack) = 0;
    virtual void sendFiles(const QString &key, const QStringList &paths) = 0;
    virtual void cancelTransfers(const QString &key) = 0;
    // Bytes of the files sent to that peer still to go; any thread.
    virtual qint64 pendingTransferBytes(const QString &key) const
    {
        Q_UNUSED(key)
        return 0;
    }
    virtual void setDeviceRole(int role) = 0;
    // Direct, under the core's lock.
    virtual void setNodeText(const QString &name) = 0;
    virtual void breakRelation(const QString &key) = 0;
    virtual void breakAllRelations() = 0;
    // Asks the peer for a relation; `proof` answers the peer's access
    // password (empty when it has none).
    virtual void buildRelation(const QString &key, int roleMask, const QByteArray &proof) = 0;
    // Asks the peer whether `proof` answers its access password; the future
    // finishes with its bool.
    virtual void checkPassword(QSharedPointer<OvNetFuture> future, const QString &key, const QByteArray &proof) = 0;
    virtual void setAllowRelation(int allow) = 0;
    // The lock-step points, on the core's thread.
    virtual void beginSync(bool localExecution, int syncFlags) = 0;
    virtual void finishSync() = 0;
    virtual void quitSync() = 0;
    virtual void updateSelf(const QString &name, int progress, const std::function<QVariant()> &result) = 0;
};
