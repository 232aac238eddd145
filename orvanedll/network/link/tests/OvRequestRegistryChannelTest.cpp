#include "OvLinkTestSupport.h"

#include "network/link/OvNetFuture.h"

#include "shell/OvRequestHandlerMap.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace LinkTest;

namespace {

using Senders = OvRequestHandlerMap::Senders;

QThread *answeredOn = nullptr;
const bool registered = [] {
    OvRequestHandlerMap::registerHandler(19201, Senders::AnyPeer, "suite echo", [](const OvDataPack &pack) {
        answeredOn = QThread::currentThread();
        return pack.value(OvDataPack::positionalKey(0));
    });
    OvRequestHandlerMap::registerHandler(19202, Senders::ThisStation, "suite own",
                                         [](const OvDataPack &) { return QVariant(true); });
    return true;
}();

struct RegistryOwner : Owner
{
    const OvRequestTable &requestTable() const override { return OvRequestHandlerMap::requestHandlerMap(); }
};

QVariant asked(OvConnection *from, int type, const OvDataPack &pack = {})
{
    auto future = QSharedPointer<OvNetFuture>::create(3000);
    from->sendRequest(future, type, pack, false);
    OvTest::turnEventsUntil([&] { return future->isFinished(); }, 5000);
    return future->result();
}

} // namespace

TEST(OvRequestRegistryChannelTest, TheRegistryAnswersThroughTheChannelWithItsSenderRules)
{
    const OvRequestTable &table = OvRequestHandlerMap::requestHandlerMap();
    for (int own = -1; own >= -9; --own)
        EXPECT_TRUE(table.contains(own)) << own;
    EXPECT_TRUE(table.contains(19201));

    for (const bool withSecret : {true, false}) {
        InvokerHelper::initOnLoad();
        RegistryOwner asking, answering;
        if (!withSecret)
            asking.secretText.clear(), answering.secretText.clear();
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        auto *client = new QTcpSocket;
        client->connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return server.hasPendingConnections(); }));
        QPointer<OvConnection> near = new OvConnection(record(QStringLiteral("far"), OvNetData::Slave), &asking);
        QPointer<OvConnection> far = new OvConnection(record(QStringLiteral("near"), OvNetData::Master), &answering);
        near->setCommandChannel(client, OvCommandChannel::Side::Connecting);
        far->setCommandChannel(server.nextPendingConnection(), OvCommandChannel::Side::Accepting);
        OvDataPack pack;
        OvDataPack::pack(pack, 41);
        answeredOn = nullptr;
        const QVariant echoed = asked(near, 19201, pack);
        // Without the secret the peer proved nothing: every peer rule refuses.
        EXPECT_EQ(echoed, withSecret ? QVariant(41) : QVariant()) << withSecret;
        EXPECT_EQ(answeredOn, withSecret ? QThread::currentThread() : nullptr);
        EXPECT_FALSE(asked(near, 19202).isValid()) << withSecret;
        delete near.data();
        delete far.data();
    }
}
