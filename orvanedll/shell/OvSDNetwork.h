#pragma once
// The station network's node records and named node data, as the displays
// area reaches them. The station-network subsystem installs itself here;
// until then the facts come from the command framework's network (no core,
// no peers), published data is kept for the core to come, nothing is sent
// and no peer is proven.
#include "shell/OvInstalledSeam.h"
#include "shell/OvNetData.h"

#include <QMap>
#include <QStringList>

class OvSDNetwork : public OvInstalledSeam<OvSDNetwork>
{
public:
    // Bus messages: the network started; a peer's node record arrived, value
    // std::pair<QString key, OvNetData>; a peer's named data arrived, value
    // std::tuple<QString sender key, QString data name, OvDataPack>.
    enum Message { NetworkStarted = 2514, NodeRecordArrived = 2517, NodeDataArrived = 2520 };

    virtual ~OvSDNetwork() = default;

    virtual bool hasCore() const;
    virtual int localRole() const;
    virtual OvNetData localNode() const;
    // The record of the station with this key or address; without one, a
    // record holding only the address of the key (not valid).
    virtual OvNetData nodeRecord(const QString &keyOrAddress) const;
    // Whether the connection of that key proved the station secret.
    virtual bool isProvenPeer(const QString &key) const;
    // Keeps a valid record under the name; logs and refuses another.
    virtual bool addNode(const QString &name, const OvNetData &node);
    virtual void publishNodeData(const QString &name, const OvDataPack &pack);
    // Breaks the relations of the role mask with names no longer listed and
    // builds them with new ones.
    virtual void setRelations(int roleMask, const QStringList &names);
    virtual QStringList connectionNames(int roleMask) const;
    virtual void sendCommandTo(const QStringList &connections, int type, const OvDataPack &pack);

    // What was published before a core existed, and the records added.
    QMap<QString, OvDataPack> publishedData() const { return m_published; }
    QMap<QString, OvNetData> addedNodes() const { return m_nodes; }

private:
    QMap<QString, OvDataPack> m_published;
    QMap<QString, OvNetData> m_nodes;
};
