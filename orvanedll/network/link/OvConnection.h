#pragma once
// The local object for one peer: its latest node record, the three sockets
// the network core opened to it (heart beat, command channel, transfer),
// and the relation between the two stations (none, built at this station's
// request, built at the peer's). It ends itself when any of its sockets
// fails, and the core ends one not heard from for more than 20000 ms.
//
// Its own requests (-1 to -9) are answered here: -1 builds or breaks the
// relation and is taken only from a connection that proved the station
// secret; the transfer requests go to the transfer endpoint the owner made
// for the transfer socket (without one they answer as a connection without
// a transfer channel does); the lock-step requests go to the owner.
//
// Lives on the network core's thread; every member runs there.
#include "network/link/OvCommandChannel.h"
#include "network/link/OvNetData.h"
#include "network/link/OvTransferEndpoint.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <functional>
#include <memory>

class OvConnectionOwner;
class OvNetFuture;
class OvRequestTable;
class QTcpSocket;

class OvConnection : public QObject
{
    Q_OBJECT
public:
    enum RelationShip { NoRelation = 0, BuiltHere = 1, BuiltByPeer = 2 };
    Q_ENUM(RelationShip)

    static constexpr int expiryMs = 20000;
    static constexpr int relationWaitMs = 30000;
    enum Request { RelationRequest = -1, OfferRequest = -2, JobEndRequest = -3, AbortRequest = -4,
                   BeginFileRequest = -5, NextFileRequest = -6, PasswordRequest = -10 };

    OvConnection(const OvNetData &data, OvConnectionOwner *owner, QObject *parent = nullptr);
    ~OvConnection() override;

    // Each socket's failure or disconnection ends the connection.
    void setHeartBeatChannel(QTcpSocket *socket);
    void setCommandChannel(QTcpSocket *socket, OvCommandChannel::Side side);
    void setTransferChannel(QTcpSocket *socket);
    QTcpSocket *heartBeatChannel() const { return m_heartBeat; }
    OvCommandChannel *commandChannel() const { return m_command; }
    QTcpSocket *transferChannel() const { return m_transfer; }
    // What moves files over the transfer socket; null without one.
    OvTransferEndpoint *transferEndpoint() const { return m_transferEndpoint.get(); }
    bool isValid() const { return m_heartBeat && m_command && m_transfer; }
    // Whether the command channel's peer proved the station secret.
    bool isProven() const { return m_command && m_command->isProven(); }

    OvNetData data() const { return m_data; }
    // The record itself, without a copy: for a reader on another thread
    // that holds the owner's lock, under which alone the owner changes it.
    const OvNetData &record() const { return m_data; }
    void update(const OvNetData &received) { m_data.update(received); }
    QString toString() const { return m_data.peerKey(); }
    QHostAddress peerAddress() const { return m_data.address; }
    quint16 peerPort() const { return quint16(m_data.port); }
    int role() const { return m_data.role; }
    OvConnectionOwner *owner() const { return m_owner; }

    void updateTimer();
    // More than 20000 ms since the last heart beat.
    bool checkExpired() const;
    // The milliseconds clock the expiry is read on (suites set their own).
    void setClock(std::function<qint64()> now);

    void sendCommand(int type, const OvDataPack &pack);
    void sendRequest(QSharedPointer<OvNetFuture> future, int type, const OvDataPack &pack, bool poll);

    RelationShip relationShip() const { return m_relation; }
    void buildRelationShip(RelationShip relation);
    // Asks the peer to build (or break) the relation, in `role`, with the
    // proof of the peer's access password (empty when it has none).
    // `done` learns whether the peer agreed.
    void changeRelationShip(bool build, int role, const QByteArray &proof = QByteArray(),
                            std::function<void(bool accepted)> done = {});

    // The connection's own requests: -1 to -10, or only the transfer
    // requests -2 to -6 for a daemon's table.
    static void registerOwnRequests(OvRequestTable &table, bool transferOnly = false);

public Q_SLOTS:
    void abort();

Q_SIGNALS:
    void breakDone();
    void buildDone(OvConnection::RelationShip old, OvConnection::RelationShip now);

private:
    // A channel that ends or fails ends the connection, said with the channel and why.
    void watch(QTcpSocket *socket, const char *channel);
    void dropCommandChannel();
    QVariant answerRelation(const OvRequestConnection &sender, const OvDataPack &pack);
    QVariant answerTransfer(int type, const OvRequestConnection &sender, const OvDataPack &pack);

    OvNetData m_data;
    OvConnectionOwner *m_owner;
    QTcpSocket *m_heartBeat = nullptr;
    OvCommandChannel *m_command = nullptr;
    QTcpSocket *m_transfer = nullptr;
    std::unique_ptr<OvTransferEndpoint> m_transferEndpoint;
    RelationShip m_relation = NoRelation;
    // The first channel to end or fail says so; the others follow it.
    bool m_endSaid = false;
    std::function<qint64()> m_now;
    qint64 m_lastSeen = 0;
};
