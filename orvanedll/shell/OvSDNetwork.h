#pragma once
// The station network as the main window's station widgets reach it: the
// node records, the connections this station relates to, whether a peer's
// connection proved the station secret, and requests to one station. The
// station network installs itself; until then there is no node and nothing
// is sent. Whether a core is loaded, the connection lists and the stored
// peers are the shell's station relations (OvStationRelations).
#include "shell/OvInstalledSeam.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class OvDataPack;

// A node record of the station network.
struct OvNetData
{
    QString address;          // IPv4 text
    QString displayName;
    QString product;
    QString productVersion;
    int role = 0;             // role bits; 0 for an unknown node
    QString holderKey;        // connection key of the control end holding the station

    // Address, ":" and product: the key of the station's password and state.
    QString connectionKey() const { return address + QLatin1Char(':') + product; }
    // The name the network knows the node by: the bare address of a display
    // station, the connection key of any other.
    QString nodeName() const { return role == 16 ? address : connectionKey(); }
};

class OvSDNetwork : public OvInstalledSeam<OvSDNetwork>
{
public:
    // The reply, or answered = false when none came within the wait.
    using Reply = std::function<void(const QVariant &result, bool answered)>;

    virtual ~OvSDNetwork() = default;

    // Role bits of this station (1 control end, 2 master, 4 backup, 8 slave,
    // 16 display station).
    virtual int localRole() const { return 2; }
    virtual OvNetData localNode() const { return {}; }
    // Names of the nodes known in any role of the mask.
    virtual QStringList nodeNames(int roleMask) const
    {
        (void)roleMask;
        return {};
    }
    virtual OvNetData nodeOf(const QString &name) const
    {
        (void)name;
        return {};
    }
    // Connections in the roles of the mask whose relation with this station
    // is built.
    virtual QStringList relatedConnectionNames(int roleMask) const
    {
        (void)roleMask;
        return {};
    }
    virtual bool isProven(const QString &name) const
    {
        (void)name;
        return false;
    }
    // Sends request `type` without waiting here; `done` gets the reply on
    // the main thread. False when nothing was sent.
    virtual bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done)
    {
        (void)name, (void)type, (void)pack, (void)waitMs, (void)done;
        return false;
    }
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
