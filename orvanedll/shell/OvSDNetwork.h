#pragma once
// The station network as the shell's areas reach it: node records and named
// node data, the connections this station relates to, whether a peer's
// connection proved the station secret, and commands and requests to
// stations. The station-network subsystem installs itself here; until then
// the facts come from the command framework's network (no core, no peers),
// published data is kept for the core to come, nothing is sent and no peer
// is proven. The stored peers are the shell's station relations
// (OvStationRelations).
#include "shell/OvInstalledSeam.h"
#include "network/link/OvNetData.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class OvSDNetwork : public OvInstalledSeam<OvSDNetwork>
{
public:
    // Bus messages: the network started; a peer's node record arrived, value
    // std::pair<QString key, OvNetData>; a peer's named data arrived, value
    // std::tuple<QString sender key, QString data name, OvDataPack>.
    enum Message { NetworkStarted = 2514, NodeRecordArrived = 2517, NodeDataArrived = 2520 };

    // The reply, or answered = false when none came within the wait.
    using Reply = std::function<void(const QVariant &result, bool answered)>;

    virtual ~OvSDNetwork() = default;

    virtual bool hasCore() const;
    // Role bits of this station (OvNetData::Role).
    virtual int localRole() const;
    virtual OvNetData localNode() const;
    // The record of the station with this key or address; without one, a
    // record holding only the address of the key (not valid).
    virtual OvNetData nodeRecord(const QString &keyOrAddress) const;
    // The roles this device takes part in (bits of OvNetData::Role); the
    // local role without a core that says more.
    virtual int deviceRoleBits() const { return localRole(); }
    // Whether the named peer is connected in a role of the mask.
    virtual bool hasConnection(const QString &name, int roleMask) const
    {
        return connectionNames(roleMask).contains(name);
    }
    // Peer keys of the nodes known in any role of the mask.
    virtual QStringList nodeNames(int roleMask) const
    {
        (void)roleMask;
        return {};
    }
    // The record of the node with this peer key; an empty one without it.
    virtual OvNetData nodeOf(const QString &name) const
    {
        (void)name;
        return {};
    }
    // Whether the connection of that key proved the station secret.
    virtual bool isProvenPeer(const QString &key) const;
    // Keeps a valid record under the name; logs and refuses another.
    virtual bool addNode(const QString &name, const OvNetData &node);
    virtual void publishNodeData(const QString &name, const OvDataPack &pack);
    // Breaks the relations of the role mask with names no longer listed and
    // builds them with new ones.
    virtual void setRelations(int roleMask, const QStringList &names);
    virtual QStringList connectionNames(int roleMask) const;
    // Connections in the roles of the mask whose relation with this station
    // is built.
    virtual QStringList relatedConnectionNames(int roleMask) const
    {
        (void)roleMask;
        return {};
    }
    virtual void sendCommandTo(const QStringList &connections, int type, const OvDataPack &pack);
    // Sends request `type` without waiting here; `done` gets the reply on
    // the main thread. False when nothing was sent.
    virtual bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done)
    {
        (void)name, (void)type, (void)pack, (void)waitMs, (void)done;
        return false;
    }

    // Lock-step points (OvNetPointer) reach the core's inner pointer on the
    // network thread through these; without a core nothing syncs and every
    // call is dropped.
    // Whether lock-step applies to the command now executing.
    virtual bool canSync(bool localExecution) const
    {
        (void)localExecution;
        return false;
    }
    // A command's outermost point opened: the peers its sync flags select
    // become children; a command from a peer reports to that peer.
    virtual void beginSync(bool localExecution, int syncFlags) { (void)localExecution, (void)syncFlags; }
    // This station reached (name, progress); `result` yields its value there.
    virtual void updateSelf(const QString &name, int progress, const std::function<QVariant()> &result)
    {
        (void)name, (void)progress, (void)result;
    }
    // The innermost point ended.
    virtual void finishSync() {}
    // This station leaves the lock-step (a wait timed out).
    virtual void quitSync() {}

    // What was published before a core existed, and the records added.
    QMap<QString, OvDataPack> publishedData() const { return m_published; }
    QMap<QString, OvNetData> addedNodes() const { return m_nodes; }

private:
    QMap<QString, OvDataPack> m_published;
    QMap<QString, OvNetData> m_nodes;
};

// Bus message values of the station network that name a node.
struct OvConnectionStateMessage   // 2516: a connection's state changed
{
    bool connected = false;
    QStringList names;
    QString nodeName;
};
struct OvNodeGoneMessage           // 2517, 2518: a node went away
{
    OvNetData record;
    QString nodeName;
};
struct OvNodeChangedMessage        // 2519: a node's record changed
{
    OvNetData oldRecord;
    OvNetData newRecord;
    QString nodeName;
};
