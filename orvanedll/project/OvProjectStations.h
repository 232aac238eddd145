#pragma once
// The station network as the project's synchronisation and the project
// operations reach it: node records, connections, requests and file
// transfers. The station network installs itself; until then there is no
// core, no peer and nothing is sent, and the connection listing and the
// stopping of transfers are the shell's station relations.
//
// Replies come on the main thread through the callback; a request whose
// reply does not come within its wait gets answered = false.
#include "shell/OvInstalledSeam.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class OvDataPack;

class OvProjectStations : public OvInstalledSeam<OvProjectStations>
{
public:
    using Reply = std::function<void(const QVariant &result, bool answered)>;

    virtual ~OvProjectStations() = default;

    virtual bool hasCore() const;
    // This station's role bits (1 control end, 2 master, 4 backup, 8 slave,
    // 16 display station).
    virtual int localRole() const;
    // This station's address on the station network, and its network
    // adapter's address.
    virtual QString localAddress() const;
    virtual QString adapterAddress() const;
    // The node record of a peer: its role value (0 when unknown) and address.
    virtual int nodeRole(const QString &peer) const;
    virtual QString nodeAddress(const QString &peer) const;
    virtual QStringList connectionNames(int roleMask) const;
    virtual QStringList relatedConnectionNames(int roleMask) const;
    virtual bool hasConnection(const QString &peer, int roleMask) const;

    // Sends request `type`; `done` (may be empty) gets the reply. With
    // `wait`, the peer asks its handler again until it agrees or waitMs
    // passes. False when nothing was sent.
    virtual bool sendRequest(const QString &peer, int type, const OvDataPack &pack, bool wait, int waitMs,
                             Reply done);
    bool postRequest(const QString &peer, int type, const OvDataPack &pack)
    {
        return sendRequest(peer, type, pack, false, 0, Reply());
    }
    virtual void sendFiles(const QString &peer, const QStringList &paths);
    virtual void abortTransfers(const QString &peer);
    // What is still to go to that station of the files sent to it, in bytes;
    // 0 when nothing is on its way.
    virtual qint64 pendingTransferBytes(const QString &peer) const
    {
        (void)peer;
        return 0;
    }
};
