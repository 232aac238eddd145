#include "OvLinkTestSupport.h"

#include "network/link/OvChannelRecords.h"
#include "network/link/OvNetFuture.h"
#include "network/link/OvRequestSequence.h"

#include "envelope/OvRecordEnvelope.h"
#include "support/OvLogCapture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

using namespace LinkTest;


TEST(OvCommandChannelTest, RecordsArriveWholeAndInOrderHoweverTheBytesAreCut)
{
    Pair pair;
    ASSERT_TRUE(pair.open());
    QTcpSocket *raw = pair.a->commandChannel()->socket();
    auto command = [](int type) {
        return OvRecordEnvelope::wrap(OvChannelRecords::write(OvChannelRecords::Command{type, OvDataPack::toByteArray({})}));
    };
    OvTest::LogCapture log;
    // Two in one write; one cut in two; an empty body; kind 7; line breaks and
    // stray characters inside the Base64; a record that ends after its kind.
    raw->write(command(1) + command(2));
    const QByteArray third = command(3);
    raw->write(third.left(5));
    raw->flush();
    OvTest::turnEventsUntil([] { return false; }, 50);
    raw->write(third.mid(5));
    raw->write("<<");
    raw->write(OvRecordEnvelope::wrap(QByteArray::fromHex("00000007")));
    QByteArray broken = command(4);
    broken.insert(4, "\r\n*");
    raw->write(broken);
    raw->write(OvRecordEnvelope::wrap(QByteArray::fromHex("00000000")));
    raw->write(command(5));
    raw->flush();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return pair.ownerB.commands.size() >= 4; }));
    OvTest::turnEventsUntil([] { return false; }, 50);
    std::vector<int> types;
    for (const auto &received : pair.ownerB.commands)
        types.push_back(received.type);
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(pair.ownerB.commands.front().peer, QStringLiteral("127.0.0.1:A"));
    // The empty and the short record were dropped and said so.
    EXPECT_EQ(log.linesContaining(QStringLiteral("dropped an empty")).size(), 1);
    EXPECT_EQ(log.linesContaining(QStringLiteral("[Command-Recv] 记录不完整")).size(), 1);
    EXPECT_TRUE(pair.b->commandChannel()->isOpen());
}

TEST(OvCommandChannelTest, SequencesStartAtTwoAndWrapAfter999999)
{
    OvRequestSequence::setCounter(0);
    EXPECT_EQ(OvRequestSequence::next(), 2);
    OvRequestSequence::setCounter(999997);
    EXPECT_EQ(OvRequestSequence::next(), 999999);
    EXPECT_EQ(OvRequestSequence::next(), 1);
    EXPECT_EQ(OvRequestSequence::next(), 2);
    // Channel threads draw at once: no sequence is handed out twice.
    OvRequestSequence::setCounter(999000);
    std::vector<int> drawn[4];
    std::vector<std::thread> threads;
    for (auto &mine : drawn)
        threads.emplace_back([&mine] {
            for (int i = 0; i < 1000; ++i)
                mine.push_back(OvRequestSequence::next());
        });
    for (auto &thread : threads)
        thread.join();
    QSet<int> seen;
    for (const auto &mine : drawn)
        for (int sequence : mine) {
            EXPECT_GE(sequence, 1);
            EXPECT_LE(sequence, OvRequestSequence::highest);
            seen.insert(sequence);
        }
    EXPECT_EQ(seen.size(), 4000);
}

TEST(OvCommandChannelTest, RequestsAreAnsweredByTheTableOrAtOnceAsUnknown)
{
    Pair pair;
    pair.ownerB.table.insert(-20, [](OvConnection *connection, const OvRequestConnection &sender, const OvDataPack &pack) {
        return QStringLiteral("%1 %2 %3 %4").arg(connection ? connection->toString() : QStringLiteral("none"),
                                                  sender.name, pack.value(OvDataPack::positionalKey(0)).toString())
            .arg(sender.proven);
    });
    OvDataPack pack;
    OvDataPack::pack(pack, QStringLiteral("x"));
    OvTest::LogCapture log;
    const auto known = ask(pair.a, -20, pack);
    const auto unknown = ask(pair.a, 10000, {}, false, 8000);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(finishes(known));
    ASSERT_TRUE(finishes(unknown));
    EXPECT_EQ(known->result().toString(), QStringLiteral("127.0.0.1:A 127.0.0.1:A x 1"));
    EXPECT_FALSE(unknown->result().isValid());
    EXPECT_TRUE(unknown->isAnswered());
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(log.linesContaining(QString::fromUtf8("描述: 未注册消息类型，无法处理请求")).isEmpty());
    EXPECT_EQ(pair.a->commandChannel()->pendingCount(), 0);
}

TEST(OvCommandChannelTest, APollIsAnsweredWhenTheHandlerAgreesOrFalseAtItsDeadline)
{
    Pair pair;
    QElapsedTimer since;
    since.start();
    for (int type : {-21, 10021}) {
        pair.ownerB.table.insert(type, [&since](OvConnection *, const OvRequestConnection &, const OvDataPack &) {
            return since.elapsed() >= 350;
        });
    }
    pair.ownerB.table.insert(-22, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) { return false; });
    pair.ownerB.table.insert(10022, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) { return false; });
    ASSERT_TRUE(pair.open());
    OvTest::LogCapture log;
    since.restart();
    const auto lateHere = ask(pair.a, -21, {}, true, 3000);
    const auto lateOnMain = ask(pair.a, 10021, {}, true, 3000);
    const auto neverHere = ask(pair.a, -22, {}, true, 600);
    const auto neverOnMain = ask(pair.a, 10022, {}, true, 600);
    ASSERT_TRUE(finishes(lateHere) && finishes(lateOnMain));
    EXPECT_EQ(lateHere->result(), QVariant(true));
    EXPECT_EQ(lateOnMain->result(), QVariant(true));
    EXPECT_LT(lateHere->elapsedMs(), 350 + 250);
    ASSERT_TRUE(finishes(neverHere) && finishes(neverOnMain));
    for (const auto &never : {neverHere, neverOnMain}) {
        EXPECT_EQ(never->result(), QVariant(false));
        EXPECT_GE(never->elapsedMs(), 600 - OvCommandChannel::replyMarginMs - 100);
    }
    EXPECT_EQ(log.linesContaining(QStringLiteral("[Reply-Recv]")).filter(QString::fromUtf8("描述:请求超时")).size(), 2);
}

TEST(OvCommandChannelTest, OnlyOnePollOfATypeRunsPerPeer)
{
    Pair pair;
    pair.ownerB.table.insert(-23, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) { return false; });
    ASSERT_TRUE(pair.open());
    const auto first = ask(pair.a, -23, {}, true, 500);
    const auto second = ask(pair.a, -23, {}, true, 500);
    ASSERT_TRUE(finishes(second, 400));
    EXPECT_EQ(second->result(), QVariant(false));
    EXPECT_FALSE(first->isFinished());
    ASSERT_TRUE(finishes(first));
}

TEST(OvCommandChannelTest, NonNegativeHandlersRunOnTheMainThread)
{
    InvokerHelper::initOnLoad();
    // The answering side lives on a thread of its own, as the station
    // network's does; the handler must still run on the main thread.
    QThread network;
    network.start();
    Owner answering;
    QThread *ranOn = nullptr;
    answering.table.insert(10030, [&ranOn](OvConnection *connection, const OvRequestConnection &, const OvDataPack &) {
        ranOn = QThread::currentThread();
        return connection == nullptr;
    });
    answering.table.insert(10031, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) {
        QThread::msleep(400);
        return true;
    });
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    auto *client = new QTcpSocket;
    client->connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.hasPendingConnections(); }));
    QTcpSocket *accepted = server.nextPendingConnection();
    accepted->setParent(nullptr);
    accepted->moveToThread(&network);
    OvConnection *far = nullptr;
    QMetaObject::invokeMethod(
        accepted, [&] {
            far = new OvConnection(record(QStringLiteral("A"), OvNetData::Master), &answering);
            far->setCommandChannel(accepted, OvCommandChannel::Side::Accepting);
        },
        Qt::BlockingQueuedConnection);
    Owner asking;
    auto *near = new OvConnection(record(QStringLiteral("B"), OvNetData::Slave), &asking);
    near->setCommandChannel(client, OvCommandChannel::Side::Connecting);
    const auto onMain = ask(near, 10030);
    const auto slow = ask(near, 10031, {}, false, 200);
    ASSERT_TRUE(finishes(onMain));
    EXPECT_EQ(onMain->result(), QVariant(true));
    EXPECT_EQ(ranOn, QThread::currentThread());
    // The slow handler's answer comes after the wait: no reply is sent, the
    // asking side sees its own time-out.
    ASSERT_TRUE(finishes(slow));
    EXPECT_TRUE(OvNetFuture::isTimeout(slow->result()));
    OvTest::turnEventsUntil([] { return false; }, 500);
    QMetaObject::invokeMethod(far, [far] { delete far; }, Qt::BlockingQueuedConnection);
    delete near;
    network.quit();
    network.wait();
}

TEST(OvCommandChannelTest, ALostPeerEndsEveryPendingRequestBeforeItsTimer)
{
    Pair pair;
    for (int type : {-25, -26, 10025})
        pair.ownerB.table.insert(type, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) { return false; });
    ASSERT_TRUE(pair.open());
    std::vector<QSharedPointer<OvNetFuture>> futures;
    for (int type : {-25, -26, 10025})
        futures.push_back(ask(pair.a, type, {}, true, 20000));
    OvTest::turnEventsUntil([] { return false; }, 100);
    delete pair.b.data();
    for (const auto &future : futures) {
        ASSERT_TRUE(finishes(future, 3000));
        EXPECT_TRUE(OvNetFuture::isTimeout(future->result()));
        EXPECT_LT(future->elapsedMs(), 5000);
    }
}

TEST(OvCommandChannelTest, AReplyAfterTheTimeOutChangesNothing)
{
    Pair pair;
    pair.ownerB.table.insert(10032, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) {
        return QStringLiteral("late");
    });
    ASSERT_TRUE(pair.open());
    // A request sent without a future carries the default wait, and its
    // reply is dropped on arrival.
    OvTest::LogCapture log;
    pair.a->sendRequest(nullptr, 10032, {}, false);
    auto expired = QSharedPointer<OvNetFuture>::create(5000);
    expired->expire();
    pair.a->sendRequest(expired, 10032, {}, false);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return log.linesContaining(QStringLiteral("[Reply-Recv]")).size() >= 2; }));
    EXPECT_TRUE(OvNetFuture::isTimeout(expired->result()));
    EXPECT_EQ(pair.a->commandChannel()->pendingCount(), 0);
}

TEST(OvCommandChannelTest, PeersThatDoNotProveTheSecretAreClosedAndLogged)
{
    OvTest::LogCapture log;
    Pair pair{QByteArray("another-secret")};
    EXPECT_FALSE(pair.open(1500));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !pair.a && !pair.b; }, 3000));
    EXPECT_FALSE(log.linesContaining(QStringLiteral("did not prove the station secret")).isEmpty());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("Station link from 127.0.0.1:")).isEmpty());
}

TEST(OvCommandChannelTest, RecordsSentBeforeTheHandshakeWaitForIt)
{
    Pair pair;
    pair.a->sendCommand(42, {});
    EXPECT_TRUE(pair.ownerB.commands.empty());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return pair.ownerB.commands.size() == 1; }));
    EXPECT_EQ(pair.ownerB.commands.front().type, 42);
}

TEST(OvCommandChannelTest, ASocketThatNeverIdentifiesItselfIsClosedAfterTenSeconds)
{
    InvokerHelper::initOnLoad();
    Owner owner;
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.hasPendingConnections(); }));
    QPointer<OvConnection> connection = new OvConnection(record(QStringLiteral("S"), OvNetData::Slave), &owner);
    connection->setCommandChannel(server.nextPendingConnection(), OvCommandChannel::Side::Accepting);
    OvTest::LogCapture log;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !connection; }, OvCommandChannel::identifyMs + 3000));
    EXPECT_GE(clock.elapsed(), OvCommandChannel::identifyMs - 500);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("did not identify itself")).isEmpty());
}

TEST(OvCommandChannelTest, TheOwnerGivesTheTextsOfItsReplies)
{
    // A daemon's core answers with empty texts.
    struct DaemonOwner : Owner
    {
        QString answeredText() const override { return QString(); }
        QString unknownText(int type) const override
        {
            return type < 0 ? QString() : QString::fromUtf8(OvCommandChannel::unknownText);
        }
    };
    Pair pair;
    pair.ownerB.table.insert(-27, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) { return 1; });
    ASSERT_TRUE(pair.open());
    OvTest::LogCapture log;
    ASSERT_TRUE(finishes(ask(pair.a, -27)));
    ASSERT_TRUE(finishes(ask(pair.a, -28)));
    const QStringList replies = log.linesContaining(QStringLiteral("[Reply-Recv]"));
    ASSERT_EQ(replies.size(), 2);
    EXPECT_TRUE(replies[0].endsWith(QString::fromUtf8(" 描述:无"))) << qPrintable(replies[0]);
    EXPECT_TRUE(replies[1].endsWith(QString::fromUtf8(" 描述:未注册消息类型，无法处理请求"))) << qPrintable(replies[1]);

    DaemonOwner daemon;
    daemon.table.insert(-27, [](OvConnection *, const OvRequestConnection &, const OvDataPack &) { return 1; });
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    auto *client = new QTcpSocket;
    client->connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.hasPendingConnections(); }));
    QPointer<OvConnection> near = new OvConnection(record(QStringLiteral("D"), OvNetData::Master), &pair.ownerA);
    QPointer<OvConnection> far = new OvConnection(record(QStringLiteral("N"), OvNetData::Master), &daemon);
    near->setCommandChannel(client, OvCommandChannel::Side::Connecting);
    far->setCommandChannel(server.nextPendingConnection(), OvCommandChannel::Side::Accepting);
    OvTest::LogCapture daemonLog;
    const auto answered = ask(near, -27);
    const auto unknown = ask(near, -28);
    ASSERT_TRUE(finishes(answered) && finishes(unknown));
    EXPECT_EQ(answered->result(), QVariant(1));
    const QStringList daemonReplies = daemonLog.linesContaining(QStringLiteral("[Reply-Recv]"));
    ASSERT_EQ(daemonReplies.size(), 2);
    for (const QString &line : daemonReplies)
        EXPECT_TRUE(line.endsWith(QString::fromUtf8(" 描述:"))) << qPrintable(line);
    delete near.data();
    delete far.data();
}
