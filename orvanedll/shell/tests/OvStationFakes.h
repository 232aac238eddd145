#pragma once
// A station network of fixed node records for the station widgets' tests:
// the relations (core, connections, stored peers), the node records and
// their proof, the status items and the remote outputs, all as plain lists
// the test fills. Install() puts them in place, the destructor takes them
// out again.
#include "remote/OvNetworkStatusManager.h"
#include "shell/OvRemoteOutputs.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStationRelations.h"

#include "datapack/OvDataPack.h"

#include <QMap>

namespace OvTest {

class StationFakes : public OvNetworkStatusManager, public OvStationRelations, public OvSDNetwork,
                     public OvRemoteOutputs
{
public:
    // The status manager's part is a stand-in: no bus, no tick.
    StationFakes() : OvNetworkStatusManager(false)
    {
        OvStationRelations::install(this);
        OvSDNetwork::install(this);
        OvNetworkStatusManager::install(this);
        OvRemoteOutputs::install(this);
    }
    ~StationFakes() override
    {
        OvStationRelations::install(nullptr);
        OvSDNetwork::install(nullptr);
        OvNetworkStatusManager::install(nullptr);
        OvRemoteOutputs::install(nullptr);
    }

    // A node known to the network; `connected` adds its connection.
    using OvSDNetwork::addNode;
    OvNetData &addNode(const OvNetData &node, bool connected)
    {
        nodes.insert(node.peerKey(), node);
        if (connected)
            connections.append(node.peerKey());
        return nodes[node.peerKey()];
    }
    QSharedPointer<OvStatusItemData> addStatus(const QString &name, quint32 bits)
    {
        auto item = QSharedPointer<OvStatusItemData>::create();
        const OvNetData node = nodes.value(name);
        item->connectionName = name;
        item->key = node.key();
        item->role = node.role;
        item->holderKey = node.boundKey;
        item->statusFlags = int(bits);
        statusItems.append(item);
        return item;
    }

    bool core = true;
    int role = 2;
    OvNetData local;
    QMap<QString, OvNetData> nodes;
    QStringList connections;
    QStringList related;
    QMap<int, QStringList> stored;
    QStringList proven;
    QList<QSharedPointer<OvStatusItemData>> statusItems;
    QStringList recomputed;
    QList<OvRemoteOutput> outputs;
    int syncs = 0;
    // Requests as sent: station, type, pack and the reply callback, which
    // the test calls (or never calls, as an unreachable station would).
    struct SentRequest
    {
        QString name;
        int type = 0;
        QByteArray pack;
        Reply done;
    };
    QList<SentRequest> requests;
    bool sendRequest(const QString &name, int type, const OvDataPack &pack, int, Reply done) override
    {
        if (!connections.contains(name))
            return false;
        requests.append({name, type, OvDataPack::toByteArray(pack), std::move(done)});
        return true;
    }

    // relations
    bool hasCore() const override { return core; }
    QStringList knownStations() const override { return nodes.keys(); }
    QStringList peers(int roleMask) const override { return stored.value(roleMask); }
    void setPeers(int roleMask, const QStringList &names) override { stored[roleMask] = names; }
    QStringList connectionNames(int roleMask) const override { return ofRoles(connections, roleMask); }
    // network
    int localRole() const override { return role; }
    // The fake's device takes the roles of its role word (2 | 8: a master with slaves).
    int deviceRoleBits() const override { return role; }
    OvNetData localNode() const override { return local; }
    QStringList nodeNames(int roleMask) const override { return ofRoles(nodes.keys(), roleMask); }
    OvNetData nodeOf(const QString &name) const override { return nodes.value(name); }
    QStringList relatedConnectionNames(int roleMask) const override { return ofRoles(related, roleMask); }
    bool isProvenPeer(const QString &name) const override { return proven.contains(name); }
    // status
    QList<Record> items(const Filter &filter) const override
    {
        QList<Record> passed;
        for (const Record &item : statusItems)
            if (!filter || filter(item))
                passed.append(item);
        return passed;
    }
    QList<Record> itemsOf(const QString &key, const Filter &filter) const override
    {
        return items([&](const Record &item) { return item->key == key && (!filter || filter(item)); });
    }
    void evaluate(const Record &record) override { recomputed.append(record ? record->key : QString()); }
    // outputs
    QList<OvRemoteOutput> remoteOutputs() const override { return outputs; }
    void syncDisplayNodes() override { ++syncs; }

private:
    QStringList ofRoles(const QStringList &names, int roleMask) const
    {
        QStringList list;
        for (const QString &name : names)
            if (nodes.value(name).role & roleMask)
                list.append(name);
        return list;
    }
};

} // namespace OvTest
