#include "OvLinkTestSupport.h"

#include "network/link/OvNetFuture.h"

#include "support/OvLogCapture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace LinkTest;

TEST(OvConnectionTest, AnAcceptedRelationIsBuiltOnBothSides)
{
    Pair pair;
    ASSERT_TRUE(pair.open());
    QSignalSpy builtA(pair.a.data(), &OvConnection::buildDone);
    QSignalSpy builtB(pair.b.data(), &OvConnection::buildDone);
    pair.a->changeRelationShip(true, OvNetData::Master);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return builtA.count() == 1; }));
    EXPECT_EQ(pair.a->relationShip(), OvConnection::BuiltHere);
    EXPECT_EQ(pair.b->relationShip(), OvConnection::BuiltByPeer);
    EXPECT_EQ(builtB.count(), 1);
    EXPECT_EQ(builtA.first().at(0).value<OvConnection::RelationShip>(), OvConnection::NoRelation);

    pair.a->changeRelationShip(false, OvNetData::Master);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return builtA.count() == 2; }));
    EXPECT_EQ(pair.a->relationShip(), OvConnection::NoRelation);
    EXPECT_EQ(pair.b->relationShip(), OvConnection::NoRelation);
    // Setting the state it has emits nothing.
    pair.b->buildRelationShip(OvConnection::NoRelation);
    EXPECT_EQ(builtB.count(), 2);
}

TEST(OvConnectionTest, ARefusedRelationChangesNothingAndIsLogged)
{
    Pair pair;
    pair.ownerB.acceptedRoles = OvNetData::Backup;
    ASSERT_TRUE(pair.open());
    OvTest::LogCapture log;
    QSignalSpy builtA(pair.a.data(), &OvConnection::buildDone);
    pair.a->changeRelationShip(true, OvNetData::Master);
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return !log.linesContaining(QString::fromUtf8("本机拒绝目标机连接, 请检查角色 127.0.0.1:A")).isEmpty(); }));
    OvTest::turnEventsUntil([] { return false; }, 100);
    EXPECT_EQ(builtA.count(), 0);
    EXPECT_EQ(pair.a->relationShip(), OvConnection::NoRelation);
    EXPECT_EQ(pair.b->relationShip(), OvConnection::NoRelation);
}

TEST(OvConnectionTest, ARelationIsTakenOnlyFromAProvenConnection)
{
    // Both sides without a secret, on this machine: the channel opens, but
    // its peer proved nothing.
    Pair pair{QByteArray(), QByteArray()};
    ASSERT_TRUE(pair.open());
    EXPECT_FALSE(pair.b->isProven());
    OvTest::LogCapture log;
    pair.a->changeRelationShip(true, OvNetData::Master);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !log.linesContaining(QString::fromUtf8("关系请求被拒绝")).isEmpty(); }));
    OvTest::turnEventsUntil([] { return false; }, 100);
    EXPECT_EQ(pair.b->relationShip(), OvConnection::NoRelation);
    EXPECT_EQ(pair.a->relationShip(), OvConnection::NoRelation);
}

TEST(OvConnectionTest, TransferRequestsWithoutATransferChannel)
{
    Pair pair;
    ASSERT_TRUE(pair.open());
    OvTest::LogCapture log;
    const std::pair<int, QVariant> cases[] = {{-2, 2}, {-3, QVariant()}, {-4, QVariant()}, {-5, 2}, {-6, QVariant()}};
    for (const auto &[type, expected] : cases) {
        auto future = QSharedPointer<OvNetFuture>::create(3000);
        pair.a->sendRequest(future, type, {}, false);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return future->isFinished(); })) << type;
        EXPECT_TRUE(future->isAnswered()) << type;
        EXPECT_EQ(future->result(), expected) << type;
    }
    EXPECT_EQ(log.linesContaining(QString::fromUtf8("传输通道为空, 无法进行文件传输127.0.0.1:A")).size(), 1);
}

TEST(OvConnectionTest, ExpiresOnlyAfterMoreThan20000MsWithoutAHeartBeat)
{
    Owner owner;
    OvConnection connection(record(QStringLiteral("X"), OvNetData::Slave), &owner);
    qint64 now = 1000;
    connection.setClock([&now] { return now; });
    now += 20000;
    EXPECT_FALSE(connection.checkExpired());
    now += 1;
    EXPECT_TRUE(connection.checkExpired());
    connection.updateTimer();
    EXPECT_FALSE(connection.checkExpired());
    EXPECT_FALSE(connection.isValid());
}

TEST(OvConnectionTest, AFailingSocketEndsTheConnection)
{
    Pair pair;
    ASSERT_TRUE(pair.open());
    QSignalSpy broken(pair.a.data(), &OvConnection::breakDone);
    pair.b->commandChannel()->socket()->abort();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !pair.a; }));
    EXPECT_GE(broken.count(), 1);
}

TEST(OvConnectionTest, ANewCommandSocketReplacesTheOldOneWithoutEndingTheConnection)
{
    Pair pair;
    ASSERT_TRUE(pair.open());
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    auto *client = new QTcpSocket;
    client->connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.hasPendingConnections(); }));
    QSignalSpy broken(pair.a.data(), &OvConnection::breakDone);
    pair.a->setCommandChannel(client, OvCommandChannel::Side::Connecting);
    OvTest::turnEventsUntil([] { return false; }, 100);
    ASSERT_TRUE(pair.a);
    EXPECT_EQ(broken.count(), 0);
    EXPECT_EQ(pair.a->commandChannel()->socket(), client);
}

TEST(OvConnectionTest, LockStepRequestsReachTheOwnerWithTheirConnection)
{
    Pair pair;
    ASSERT_TRUE(pair.open());
    for (int type : {-7, -8, -9}) {
        const auto future = ask(pair.a, type);
        ASSERT_TRUE(finishes(future)) << type;
        EXPECT_TRUE(future->isAnswered()) << type;
        EXPECT_FALSE(future->result().isValid()) << type;
    }
    EXPECT_EQ(pair.ownerB.syncRequests,
              QStringList({QStringLiteral("-7 from 127.0.0.1:A"), QStringLiteral("-8 from 127.0.0.1:A"),
                           QStringLiteral("-9 from 127.0.0.1:A")}));
}
