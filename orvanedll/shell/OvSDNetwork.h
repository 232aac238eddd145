#pragma once
// The station network service: the one object through which the program
// talks to the peer stations. Its station-network thread hosts the network
// core (made by the host's provider, OvNetworkCore), which finds peers,
// keeps one connection per peer and carries commands, requests and replies.
// On top of the core the service keeps, for each local role, the lists of
// peer keys this station wants relations with and the last known node
// records of those peers, both stored in the settings; it builds and
// breaks relations (after the access password's proof), forwards commands,
// sends requests (blocking or with a future), relays the lock-step calls
// and runs the commands its controlling station sends.
//
// It is also the shell's seam: the provider installs the started service;
// until then (and in suites that install a fake) the built-in object
// answers as a service without a core: no peers, the default record,
// published data kept for the core to come, nothing sent.
//
// Main thread, except the queries answered by the core (any thread).
#include "shell/OvInstalledSeam.h"
#include "network/link/OvNetData.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <tuple>

class IOrvaneProvider;
class OvStationRelations;
namespace OvCMD {
class OvStationNetwork;
}
class OvNetFuture;
class OvNetworkCore;
class QEvent;
class QObject;

class OvSDNetwork : public OvInstalledSeam<OvSDNetwork>
{
public:
    // Bus messages: the network started; a peer is connected, value
    // std::tuple<QString peer key, OvNetData>; a peer's named data arrived,
    // value std::tuple<QString sender key, QString data name, OvDataPack>.
    enum Message { SettingsChanged = 1102, ClockSynced = 1103, NetworkStarted = 2514, RoleChanged = 2515,
                   RelationChanged = 2516, NodeRecordArrived = 2517, PeerGone = 2518, PeerChanged = 2519,
                   NodeDataArrived = 2520, CommandArrived = 2521, RelationListsChanged = 2523 };
    static constexpr int autoBuildDelayMs = 1000;
    static constexpr int allRoles = 0x1F;

    // The reply, or answered = false when none came within the wait.
    using Reply = std::function<void(const QVariant &result, bool answered)>;
    // The access password check the password manager installs: whether a
    // relation with the station of that full key is granted, and the proof
    // of its password to send along (empty when it has none).
    struct PasswordCheck
    {
        std::function<bool(const QString &fullKey)> accepted;
        std::function<QByteArray(const OvNetData &peer, const OvNetData &own)> proof;
    };
    // Where the core comes from: the host's provider; suites give their own.
    using ProviderLookup = std::function<IOrvaneProvider *()>;

    OvSDNetwork();
    virtual ~OvSDNetwork();
    OvSDNetwork(const OvSDNetwork &) = delete;
    OvSDNetwork &operator=(const OvSDNetwork &) = delete;

    // The service the provider makes (slot 17): subscribed to its bus
    // messages and waiting for the network adapter; installed as the seam.
    static OvSDNetwork *createService(ProviderLookup provider = {});
    // Subscribes the bus messages, the adapter's signal and the quit.
    void activate(ProviderLookup provider = {});
    // Takes the place of the command framework's network and the shell's
    // station relations (the seams that wait for the service), and gives
    // them back.
    void installSeams();
    void removeSeams();
    static void setPasswordCheck(const PasswordCheck &check);

    // Starting and stopping (main thread).
    void onNetworkAdapterReady();
    void startNetwork();
    void stopNetwork();

    virtual bool hasCore() const;
    // Role bits of this station (OvNetData::Role).
    virtual int localRole() const;
    virtual OvNetData localNode() const;
    OvNetData localNodeData() const { return localNode(); }
    // The record of the station with this key or address; without one, a
    // record holding only the address of the key (not valid).
    virtual OvNetData nodeRecord(const QString &keyOrAddress) const;
    OvNetData nodeData(const QString &peerKey) const;
    OvNetData nodeDataByKey(const QString &fullKey) const;
    // The peer roles this station works with (bits of OvNetData::Role):
    // the roles it builds relations with, which the tool bar switches and
    // `isRole` tests (a master with slaves has bit 8).
    virtual int deviceRoleBits() const { return m_autoBuildRoles; }
    // Whether a relation with the named peer exists in a role of the mask.
    virtual bool hasConnection(const QString &name, int roleMask) const;
    // The stored list of the peer role for the local role; a mask of
    // several roles gives the lists of the roles inside it.
    virtual QStringList nodeNames(int roleMask) const;
    QStringList knownNames(int roleMask) const;
    // The record of the node with this peer key; an empty one without it.
    virtual OvNetData nodeOf(const QString &name) const;
    // Whether the connection of that key proved the station secret.
    virtual bool isProvenPeer(const QString &key) const;
    // Keeps a valid record under the name; logs and refuses another.
    virtual bool addNode(const QString &name, const OvNetData &node);
    bool setNodeData(const QString &name, const OvNetData &node) { return addNode(name, node); }
    virtual void publishNodeData(const QString &name, const OvDataPack &pack);
    void setLocalData(const QString &name, const OvDataPack &pack) { publishNodeData(name, pack); }
    // Makes the names the list of the role mask and acts on the difference.
    virtual void setRelations(int roleMask, const QStringList &names);
    void upgradeSettings(int peerRole, const QStringList &peerKeys);
    void setRelationName(int peerRole, const QString &peerKey);
    virtual QStringList connectionNames(int roleMask) const;
    // Connections in the roles of the mask whose relation with this station
    // is built.
    virtual QStringList relatedConnectionNames(int roleMask) const;
    int relatedCount(int roleMask) const { return relatedConnectionNames(roleMask).size(); }

    void setDeviceRole(int role);
    void setEquipmentName(const QString &name);
    void buildRelation(const QString &peerKey, int roleMask);
    void breakRelation(const QString &peerKey);
    void breakAllRelations();
    bool canRelate(const QString &peerKey, int roleMask) const;
    bool isRole(int roleMask) const { return (m_autoBuildRoles & roleMask) != 0; }
    int autoBuildRoles() const { return m_autoBuildRoles; }
    void autoBuildRelations(int roleMask, bool enable);
    bool isClockSynced(const QString &peerKey) const;
    bool isIndependent() const;
    bool isStandalone() const;
    // The peer key of the station that controls this one (empty: none).
    QString controllingKey() const;

    void forwardCommand(int syncFlags, int type, const OvDataPack &pack);
    // A station message: a request of the peer's request table (output
    // marks, project sync, save), its reply dropped. A command of the
    // command framework goes by `forwardCommand`, which the peer runs only
    // from the station that controls it.
    void sendCommand(const QString &peerKey, int type, const OvDataPack &pack);
    // `sendCommand` to each listed connection, in list order.
    virtual void sendCommandTo(const QStringList &connections, int type, const OvDataPack &pack);
    QSharedPointer<OvNetFuture> sendRequestAsync(const QString &peerKey, int type, const OvDataPack &pack, bool poll,
                                                 int waitMs);
    QSharedPointer<OvNetFuture> sendRequestToAllAsync(const QStringList &peerKeys, int type, const OvDataPack &pack,
                                                      int waitMs);
    QSharedPointer<OvNetFuture> sendRequestToRolesAsync(int roleMask, int type, const OvDataPack &pack, int waitMs);
    // Blocking forms: the calling thread's events (not user input) run
    // while they wait.
    QVariant sendRequest(const QString &peerKey, int type, const OvDataPack &pack, bool poll, int waitMs);
    bool sendRequestToAll(const QStringList &peerKeys, int type, const OvDataPack &pack, int waitMs);
    bool sendRequestToRoles(int roleMask, int type, const OvDataPack &pack, int waitMs);
    // Sends request `type` without waiting here; `done` gets the reply on
    // the main thread. False when nothing was sent.
    virtual bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done);
    // The same with the poll flag: the peer asks its handler again until it
    // agrees or the wait ends.
    bool sendRequestWithReply(const QString &name, int type, const OvDataPack &pack, bool poll, int waitMs,
                              Reply done);
    // Asks the station of that full key whether the proof answers its
    // access password; `done` gets the answer (false too when none came).
    // False when nothing was asked.
    bool checkPeerProof(const QString &fullKey, const QByteArray &proof, std::function<void(bool)> done);
    void sendFiles(const QString &peerKey, const QStringList &paths);
    void abortTransfers(const QString &peerKey);
    // What is still to go to that station of the files sent to it, in bytes.
    qint64 pendingTransferBytes(const QString &peerKey) const;

    // Lock-step points (OvNetPointer) reach the core's inner pointer on the
    // network thread through these; without a core nothing syncs and every
    // call is dropped.
    virtual bool canSync(bool localExecution) const;
    virtual void beginSync(bool localExecution, int syncFlags);
    virtual void updateSelf(const QString &name, int progress, const std::function<QVariant()> &result);
    virtual void finishSync();
    virtual void quitSync();

    // What was published before a core existed, and the records added.
    QMap<QString, OvDataPack> publishedData() const { return m_published; }
    QMap<QString, OvNetData> addedNodes() const { return m_nodes; }
    // The stored relation lists: local role, then peer role, to peer keys.
    QMap<int, QMap<int, QStringList>> relationLists() const { return m_relationLists; }
    int deviceRole() const { return m_deviceRole; }

    // The settings' forms of the lists and the node table.
    static QByteArray relationListsBytes(const QMap<int, QMap<int, QStringList>> &lists);
    static QByteArray nodeTableBytes(const QMap<QString, OvNetData> &table);
    static QMap<QString, OvNetData> readNodeTable(const QByteArray &bytes);

private:
    class Thread;
    class Receiver;
    friend class Receiver;

    OvNetworkCore *core() const;
    // Runs the closure on the core's thread (at once when already there).
    void queue(std::function<void(OvNetworkCore *)> call) const;
    // A request's future on the core's thread, and the request sent with
    // it; whoever follows the future connects to it in between, since the
    // reply may come back on that thread before this one runs on.
    QSharedPointer<OvNetFuture> newRequestFuture(int waitMs) const;
    void queueRequest(const QSharedPointer<OvNetFuture> &future, const QString &peerKey, int type,
                      const OvDataPack &pack, bool poll) const;
    void loadSettings();
    void saveSettings();
    void customEvent(QEvent *event);
    void onCommandArrived(const QString &peerKey, int type, const OvDataPack &pack);
    void onPeerConnected(const QString &peerKey, const OvNetData &record);
    void onPeerChanged(const QString &peerKey, const OvNetData &record, const OvNetData &old);
    void onRoleChanged(int role);
    bool isStored(const QString &peerKey, int peerRole) const;
    void removeClockSynced(const QString &peerKey) { m_clockSyncedPeers.removeOne(peerKey); }
    void runHeldCommands();
    void dropHeldCommands();

    // Commands of the controlling station that came while this station's
    // project was loading, in their order.
    struct HeldCommand
    {
        QString peerKey;
        int type = 0;
        OvDataPack pack;
    };
    static constexpr int maxHeldCommands = 10000;
    QList<HeldCommand> m_heldCommands;

    QMap<QString, OvDataPack> m_published;
    QMap<QString, OvNetData> m_nodes;
    QMap<int, QMap<int, QStringList>> m_relationLists;
    QStringList m_clockSyncedPeers;
    QString m_equipmentName;
    int m_deviceRole = OvNetData::Master;
    int m_autoBuildRoles = 0;
    ProviderLookup m_provider;
    std::unique_ptr<Thread> m_thread;
    std::unique_ptr<Receiver> m_receiver;
    std::unique_ptr<OvCMD::OvStationNetwork> m_commandLink;
    std::unique_ptr<OvStationRelations> m_relationsLink;
    OvCMD::OvStationNetwork *m_previousCommandNetwork = nullptr;
};

// Bus message values of the station network, as its core posts them.
// 2517 a peer is connected, 2518 it is gone: peer key and record.
using OvPeerMessage = std::tuple<QString, OvNetData>;
// 2516 a relation changed: peer key, the keys related now, built.
using OvRelationMessage = std::tuple<QString, QStringList, bool>;
// 2519 a peer's record changed: peer key, new record, old record.
using OvPeerChangedMessage = std::tuple<QString, OvNetData, OvNetData>;
