#pragma once
// What the link's suites share: an owner with its own request table,
// secret and received commands, and a pair of connections joined over a
// real TCP socket on 127.0.0.1, each with its command channel.
#include "network/link/OvCommandChannel.h"
#include "network/link/OvConnection.h"
#include "network/link/OvConnectionOwner.h"
#include "network/link/OvNetFuture.h"
#include "network/link/OvRequestTable.h"

#include "invoker/InvokerHelper.h"
#include "support/OvWaitUntil.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace LinkTest {

inline const QByteArray secret("link-suite-secret");

inline const QLoggingCategory &linkCategory()
{
    static const QLoggingCategory category("SDNetWork");
    return category;
}

struct Owner : OvConnectionOwner
{
    OvRequestTable table;
    QByteArray secretText = secret;
    int acceptedRoles = 0xFFFF;
    struct Command
    {
        QString peer;
        int type = 0;
        OvDataPack pack;
    };
    std::vector<Command> commands;

    Owner() { OvConnection::registerOwnRequests(table); }
    const OvRequestTable &requestTable() const override { return table; }
    QByteArray stationSecret() const override { return secretText; }
    const QLoggingCategory &logCategory() const override { return linkCategory(); }
    void receiveCommand(OvConnection *connection, int type, const OvDataPack &pack) override
    {
        commands.push_back({connection->toString(), type, pack});
    }
    bool acceptsRole(int role) const override { return (acceptedRoles & role) != 0; }
    // The lock-step requests that reached the owner, as "type from peer".
    QStringList syncRequests;
    QVariant syncRequest(OvConnection *connection, int type, const OvDataPack &) override
    {
        syncRequests << QStringLiteral("%1 from %2").arg(type).arg(connection->toString());
        return QVariant();
    }
};

inline OvNetData record(const QString &identifier, int role)
{
    OvNetData data;
    data.name = identifier;
    data.identifier = identifier;
    data.address = QHostAddress::LocalHost;
    data.role = role;
    return data;
}

// Two connections whose command channels meet over one TCP socket: `a`
// connected, `b` accepted. Each side names the other by its record.
struct Pair
{
    Owner ownerA, ownerB;
    QPointer<OvConnection> a, b;

    explicit Pair(const QByteArray &secretB = secret, const QByteArray &secretA = secret, int roleA = OvNetData::Master,
                  int roleB = OvNetData::Slave)
    {
        InvokerHelper::initOnLoad();
        ownerA.secretText = secretA;
        ownerB.secretText = secretB;
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        auto *client = new QTcpSocket;
        client->connectToHost(QHostAddress::LocalHost, server.serverPort());
        OvTest::turnEventsUntil([&] { return server.hasPendingConnections(); }, 5000);
        QTcpSocket *accepted = server.nextPendingConnection();
        a = new OvConnection(record(QStringLiteral("B"), roleB), &ownerA);
        b = new OvConnection(record(QStringLiteral("A"), roleA), &ownerB);
        a->setCommandChannel(client, OvCommandChannel::Side::Connecting);
        b->setCommandChannel(accepted, OvCommandChannel::Side::Accepting);
    }
    ~Pair()
    {
        delete a.data();
        delete b.data();
    }
    bool open(int timeoutMs = 5000)
    {
        return OvTest::turnEventsUntil([&] {
            return a && b && a->commandChannel()->isOpen() && b->commandChannel()->isOpen();
        }, timeoutMs);
    }
};

// Sends a request over the connection with a future of its own.
inline QSharedPointer<OvNetFuture> ask(OvConnection *from, int type, const OvDataPack &pack = {}, bool poll = false,
                                       int waitMs = 3000)
{
    auto future = QSharedPointer<OvNetFuture>::create(waitMs);
    from->sendRequest(future, type, pack, poll);
    return future;
}

inline bool finishes(const QSharedPointer<OvNetFuture> &future, int timeoutMs = 5000)
{
    return OvTest::turnEventsUntil([&] { return future->isFinished(); }, timeoutMs);
}

} // namespace LinkTest
