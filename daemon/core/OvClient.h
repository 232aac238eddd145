#pragma once
// The peer network core. It announces its node record to the discovery
// port every second and reads the announcements of the other machines; of
// each pair the higher address (on one address the higher port) opens the
// heart-beat channel, and once the peer's first heart beat arrives the
// command and transfer channels. Every channel passes the challenge and
// response of the station secret before its first message. Heart beats
// carry the node records both ways; a peer not heard from for 20 s is
// dropped. Reports on the bus: 1102 a connection is complete, 1103 a peer's
// node text or instance changed, 1104 one entry of a full record's table.
//
// What it takes from the network is held to the sender: a datagram whose
// record names another address than the one it came from creates nothing,
// a heart-beat socket updates only its own connection, and no message may
// exceed 1 MiB. Peers on this core's own address are known by their port
// too, so several cores on one machine keep one connection each.
//
// Lives on the thread that created it; the queries below take the lock and
// may be called from any thread. The lock-step points reach the core
// through the virtual operations, which the main program's form extends
// (the daemon's core has no lock-step and answers as a station alone).
#include "core/OvClientOptions.h"
#include "network/link/OvConnectionOwner.h"
#include "network/link/OvNetData.h"
#include "network/link/OvRequestTable.h"
#include "network/transfer/OvTransferPolicy.h"

#include "datapack/OvDataPack.h"
#include "envelope/OvEnvelopeReader.h"

#include <QHash>
#include <QMap>
#include <QNetworkAddressEntry>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <memory>

class OvConnection;
class OvInnerPointer;
class OvNetFuture;
class QTcpSocket;
class QUdpSocket;

class OvClient : public QTcpServer, public OvConnectionOwner
{
    Q_OBJECT
public:
    enum BusMessage { ConnectionComplete = 1102, NodeChanged = 1103, NodeTableEntry = 1104 };
    static constexpr int tickMs = 1000;
    static constexpr int reverseConnectMs = 2000;
    static constexpr int openChannelsMs = 10000;
    static constexpr const char *product = "Orvane Y4";

    OvClient(const QString &nodeText, const QMap<QString, OvDataPack> &table, QObject *parent = nullptr);
    OvClient(const QString &nodeText, const QMap<QString, OvDataPack> &table, const OvClientOptions &options,
             QObject *parent = nullptr);
    ~OvClient() override;

    void start();
    bool hasConnection(const QString &key) const;
    OvNetData localNodeData() const;
    QStringList connectedKeys() const;
    void setLocalData(const QString &name, OvDataPack pack);
    void sendCommand(const QString &key, int type, OvDataPack pack);
    void sendRequest(QSharedPointer<OvNetFuture> future, const QStringList &keys, int type, OvDataPack pack,
                     bool poll);
    void setNodeText(const QString &text);
    OvConnection *findConnection(const QString &key) const;
    // The UDP port the core announces on and listens to.
    quint16 discoveryPort() const;

    // The file transfer of each connection whose transfer socket opens from
    // now on follows `policy`; without one a connection moves no files.
    void setTransferPolicy(const OvTransferPolicy &policy);
    // Queues the paths on the transfer channel of the connection; nothing
    // when there is none.
    void sendFiles(const QString &key, const QStringList &paths);
    // Ends every connection's transfers: waiting paths dropped, a file being
    // received deleted, the peer told (-4). The sockets have the abort
    // written when this returns.
    void abortTransfers();

    // What the lock-step points ask of the core.
    virtual OvInnerPointer *innerPointer() { return nullptr; }
    // The peer whose command this station executes now.
    virtual QString upperConnection() const { return QString(); }
    // Keys of the complete connections whose peers proved the station secret.
    virtual QStringList connectionNames() const;
    virtual bool nodeData(const QString &key, OvNetData &out) const;
    // Calls `visit` with the record of each connection connectionNames
    // names, in its order, in one walk under the core's lock: a report each
    // second reads them without a look-up per key.
    void forEachProvenNode(const std::function<void(const OvNetData &)> &visit) const;
    virtual bool canSync(bool localExecution) const
    {
        Q_UNUSED(localExecution)
        return false;
    }
    virtual void sendRequest(QSharedPointer<OvNetFuture> future, const QString &key, int type, OvDataPack pack,
                             bool poll);

    // The connection's owner.
    const OvRequestTable &requestTable() const override { return m_requests; }
    QByteArray stationSecret() const override { return m_options.secret; }
    const QLoggingCategory &logCategory() const override;
    void receiveCommand(OvConnection *connection, int type, const OvDataPack &pack) override;
    bool acceptsRole(int role) const override;
    QString answeredText() const override { return QString(); }
    QString unknownText(int type) const override;
    OvTransferEndpoint *makeTransferEndpoint(OvConnection *connection) override;

public Q_SLOTS:
    void sendBroadcastDatagram();
    void readBroadcastDatagram();
    void readBroadcastDatagramTcp();
    void newConnection(OvConnection *connection);
    void removeConnection(OvConnection *connection);

Q_SIGNALS:
    // A command a proven peer sent.
    void commandReceived(const QString &key, int type, const OvDataPack &pack);

protected:
    // A core that opens no network, for stand-ins that carry their own.
    explicit OvClient(QObject *parent = nullptr);
    // A core announcing `record` (its magic, name, role, identifier, texts
    // and table); the network fills in its address, port and broadcast.
    OvClient(const OvNetData &record, const OvClientOptions &options, QObject *parent);
    void incomingConnection(qintptr descriptor) override;

    // The key a peer is known by: "address:product", and ":port" after it
    // for a daemon on this core's own address.
    virtual QString keyOf(const OvNetData &record) const;
    // What the core reports on the bus: a complete connection, a changed
    // record (only when `recordChanged` says so), each entry of a full
    // record's table, and the end of a complete connection.
    virtual void reportComplete(const QString &key, const OvNetData &record);
    virtual bool recordChanged(const OvNetData &old, const OvNetData &received) const;
    virtual void reportChanged(const QString &key, const OvNetData &record, const OvNetData &old);
    virtual void reportTableEntry(const QString &key, const QString &name, const OvDataPack &pack);
    virtual void reportGone(const QString &key, const OvNetData &record) { Q_UNUSED(key) Q_UNUSED(record) }
    // Changes the announced record under the lock; the next heart beats
    // carry it whole.
    void changeLocalData(const std::function<void(OvNetData &)> &change);
    QRecursiveMutex &lock() const { return m_lock; }
    OvRequestTable &ownRequests() { return m_requests; }
    const OvClientOptions &options() const { return m_options; }

private:
    struct HeartBeatStream
    {
        QPointer<OvConnection> connection;
        OvEnvelopeReader reader{1024 * 1024, OvEnvelopeReader::Base64::Lenient};
    };

    static OvNetData daemonRecord(const QString &nodeText, const QMap<QString, OvDataPack> &table);
    void openNetwork(const OvNetData &record);
    void takeDatagram(const QByteArray &bytes, const QHostAddress &sender);
    bool isLowerSide(const OvNetData &peer) const;
    OvConnection *createConnection(const OvNetData &record);
    OvConnection *connectionOrNew(const OvNetData &record);
    void expireSilent();
    void writeHeartBeats();
    QList<OvConnection *> connectionList() const;
    QTcpSocket *connectChannel(const OvNetData &record, char marker, OvConnection *connection);
    void openHeartBeat(const OvNetData &record, OvConnection *connection, bool reverse);
    void waitForPeer(const OvNetData &record, OvConnection *connection);
    void openCommandAndTransfer(const OvNetData &record, OvConnection *connection);
    void adoptChannel(OvConnection *connection, QTcpSocket *socket, char marker, bool accepted);
    void adoptHeartBeat(OvConnection *connection, QTcpSocket *socket);
    void completeIfReady(OvConnection *connection);
    void takeFirstMessage(QTcpSocket *socket, const QByteArray &payload);
    void readHeartBeats(QTcpSocket *socket);
    void takeHeartBeat(OvConnection *connection, const OvNetData &record);
    void refuseSocket(QTcpSocket *socket, const QString &why);

    mutable QRecursiveMutex m_lock;
    OvClientOptions m_options;
    QTimer m_ticker;
    QUdpSocket *m_discovery = nullptr;
    QMap<QString, OvConnection *> m_connections;
    OvNetData m_localData;
    QNetworkAddressEntry m_entry;
    QHash<QTcpSocket *, HeartBeatStream> m_heartBeats;
    OvRequestTable m_requests;
    std::unique_ptr<OvTransferPolicy> m_transferPolicy;
};
