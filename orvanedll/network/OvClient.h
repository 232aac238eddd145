#pragma once
// What the lock-step points need of the station network's core: who this
// station reports to, which connections it has with which roles, whether the
// lock-step applies now, and sending a station request. The network core
// implements it (over the loopback station in tests) and owns the one inner
// pointer. Called on the station network's thread only.
#include "datapack/OvDataPack.h"
#include "network/link/OvNetData.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class OvInnerPointer;
class OvNetFuture;

class OvClient
{
public:
    virtual ~OvClient() = default;

    virtual OvInnerPointer *innerPointer() = 0;
    // The peer key of the station whose command this station executes now
    // (asked only while the command manager's local execution is off).
    virtual QString upperConnection() const = 0;
    // Keys of the current peer connections that proved the station secret.
    virtual QStringList connectionNames() const = 0;
    // The node record of a connection; false when the key has none.
    virtual bool nodeData(const QString &key, OvNetData &out) const = 0;
    // Whether lock-step applies to the current execution.
    virtual bool canSync(bool localExecution) const = 0;
    // Sends a station request to the connection; the future is finished
    // with the reply's result, or expires by its own timer.
    virtual void sendRequest(QSharedPointer<OvNetFuture> future, const QString &key, int type, OvDataPack pack,
                             bool poll) = 0;
};
