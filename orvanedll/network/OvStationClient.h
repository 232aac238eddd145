#pragma once
// The main program's network core: the daemon's peer network core carrying
// station records (magic 1234), with what stations do on top of it:
// relations guarded by the access password, roles, commands forwarded to
// the stations this one controls, the station requests of the request
// table, and the lock-step points' inner pointer. Reports on the bus: 2515
// the local role changed, 2516 a relation changed, 2517 a peer is
// connected, 2518 it is gone, 2519 its record changed, 2520 one named data
// entry of its full record, 2521 a command it sent.
//
// Lives on the station-network thread; the queries take the core's lock
// and may be asked from any thread. See STATION_CORE.md for the choices.
#include "core/OvClient.h"
#include "network/OvInnerPointer.h"
#include "network/transfer/OvTransferChannel.h"
#include "shell/OvNetworkCore.h"

#include <QMap>
#include <QSet>

class OvConfiger;

class OvStationClient : public OvClient, public OvNetworkCore
{
    Q_OBJECT
public:
    enum Message { RoleChanged = 2515, RelationChanged = 2516, PeerConnected = 2517, PeerGone = 2518,
                   PeerChanged = 2519, NamedDataArrived = 2520, CommandArrived = 2521 };
    static constexpr quint16 defaultDiscoveryPort = 19091;
    static constexpr const char *passwordDataName = "AppPassword";

    // Where the core listens and looks, who it is and whether it takes
    // relations: from the settings "StationIdentifier" (made and stored on
    // first use), "StationSecret", "StationDiscoveryPort",
    // "StationDiscoveryTargets", "StationTcpPort" and
    // "SDNetworkConnectionAllow".
    struct Setup
    {
        QString identifier;
        bool allowRelation = true;
        OvClientOptions options;
        // Problems with the stored values (the defaults stayed).
        QStringList problems;
    };
    static Setup setupFromSettings(OvConfiger &settings);
    // The core the host's provider makes.
    static OvStationClient *fromSettings(const QString &equipmentName, int role,
                                         const QMap<QString, OvDataPack> &namedData, QObject *parent = nullptr);

    OvStationClient(const QString &equipmentName, int role, const QMap<QString, OvDataPack> &namedData,
                    const Setup &setup, QObject *parent = nullptr);
    ~OvStationClient() override;

    // OvNetworkCore
    QObject *object() override { return this; }
    void start() override { OvClient::start(); }
    bool isIndependent() const override;
    bool isStandalone() const override;
    bool hasConnection(const QString &key) const override { return OvClient::hasConnection(key); }
    bool isRelated(const QString &key, int roleMask) const override;
    OvNetData localNodeData() const override { return OvClient::localNodeData(); }
    bool nodeData(const QString &peerKey, OvNetData &out) const override;
    bool nodeDataByFullKey(const QString &fullKey, OvNetData &out) const override;
    QStringList connectedKeys(int roleMask) const override;
    QStringList relatedKeys(int roleMask) const override;
    QString controllingKey() const override;
    bool canSync(bool localExecution) const override;
    bool isProven(const QString &key) const override;
    void setLocalData(const QString &name, OvDataPack pack) override;
    void forwardCommand(int syncFlags, int type, OvDataPack pack) override;
    using OvClient::sendRequest;
    void sendRequest(QSharedPointer<OvNetFuture> future, const QString &key, int type, OvDataPack pack,
                     bool poll) override;
    void sendRequestToKeys(QSharedPointer<OvNetFuture> future, const QStringList &keys, int type, OvDataPack pack,
                           bool poll) override;
    void sendRequestToRoles(QSharedPointer<OvNetFuture> future, int roleMask, int type, OvDataPack pack) override;
    void sendFiles(const QString &key, const QStringList &paths) override;
    void cancelTransfers(const QString &key) override;
    qint64 pendingTransferBytes(const QString &key) const override;
    void setDeviceRole(int role) override;
    void setNodeText(const QString &name) override { OvClient::setNodeText(name); }
    void breakRelation(const QString &key) override;
    void breakAllRelations() override;
    void buildRelation(const QString &key, int roleMask, const QByteArray &proof) override;
    void checkPassword(QSharedPointer<OvNetFuture> future, const QString &key, const QByteArray &proof) override;
    void setAllowRelation(int allow) override;
    void beginSync(bool localExecution, int syncFlags) override;
    void finishSync() override;
    void quitSync() override;
    void updateSelf(const QString &name, int progress, const std::function<QVariant()> &result) override;

    // OvClient: what the lock-step points ask.
    OvInnerPointer *innerPointer() override { return &m_pointer; }
    QString upperConnection() const override { return controllingKey(); }
    // Proven complete connections with a relation either way.
    QStringList connectionNames() const override;

    // OvConnectionOwner
    const OvRequestTable &requestTable() const override;
    const QLoggingCategory &logCategory() const override;
    void receiveCommand(OvConnection *connection, int type, const OvDataPack &pack) override;
    bool acceptsRole(int role) const override;
    bool acceptsRelation(OvConnection *connection, int role, const OvDataPack &pack) override;
    bool acceptsPasswordProof(OvConnection *connection, const OvDataPack &pack) override;
    QString answeredText() const override { return OvConnectionOwner::answeredText(); }
    QString unknownText(int type) const override { return OvConnectionOwner::unknownText(type); }
    QVariant syncRequest(OvConnection *connection, int type, const OvDataPack &pack) override;
    OvTransferEndpoint *makeTransferEndpoint(OvConnection *connection) override;
    // How the transfers of this core run; suites steer storage and space.
    void setTransferPolicy(const OvTransferPolicy &policy) { m_transferPolicy = policy; }
    // Whether the peer may send files here: a related master or control end
    // that controls this station, on a proven connection.
    bool acceptsFilesFrom(const OvRequestConnection &sender) const;

protected:
    QString keyOf(const OvNetData &record) const override { return record.peerKey(); }
    void reportComplete(const QString &key, const OvNetData &record) override;
    bool recordChanged(const OvNetData &old, const OvNetData &received) const override;
    void reportChanged(const QString &key, const OvNetData &record, const OvNetData &old) override;
    void reportTableEntry(const QString &key, const QString &name, const OvDataPack &pack) override;
    void reportGone(const QString &key, const OvNetData &record) override;

private:
    static OvNetData stationRecord(const QString &equipmentName, int role, const QMap<QString, OvDataPack> &data,
                                   const Setup &setup);
    OvDataPack withChallenge(const QString &name, const OvDataPack &pack) const;
    int relationOf(const QString &key) const;
    void reportProven(const QString &key, const OvNetData &record);
    bool isReported(const QString &key) const;
    void relationChanged(const QString &key, int now);
    void updateBinding();
    bool passwordProofMatches(OvConnection *connection, const QByteArray &proof) const;

    QByteArray m_challenge;
    QMap<QString, int> m_relations;  // peer key to OvConnection::RelationShip, under the lock
    QSet<QString> m_reportedPeers;   // the proven peers reported connected, under the lock
    OvInnerPointer m_pointer;
    OvTransferPolicy m_transferPolicy;
    QMap<QString, std::shared_ptr<const OvTransferChannel::Pending>> m_pendingTransfers;  // under the lock
};
