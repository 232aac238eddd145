// The main thread's lock-step points inside a real command on a station
// joined to a peer over a loopback connection that proves the station
// secret: without the lock-step every wait answers the local value at once
// and nothing is sent; progress is counted along the code; a wait that runs
// out of time logs "Time out!", leaves the lock-step and never waits again,
// while the enclosing point goes on alone.
#include "network/OvInnerPointer.h"
#include "network/OvNetPointer.h"
#include "network/OvSyncPointRequests.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvLogCapture.h"
#include "support/OvLoopbackStation.h"
#include "support/OvLoopbackStationNetwork.h"
#include "support/OvLoopbackSyncNetwork.h"
#include "support/OvWaitUntil.h"

#include <QElapsedTimer>

#include "OvNetworkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace NetworkTest;

namespace {

constexpr int redoCommandType = 99230;
const QString outerName = QStringLiteral("?redo@Probe@NetworkTest@@UEAAXXZ");
const QString innerName = QStringLiteral("?step@Probe@NetworkTest@@QEAAXXZ");

// A command forwarded to the slaves whose redo is the test's.
class RedoCommand : public OvCMD::OvCommandBase
{
public:
    explicit RedoCommand(std::function<void()> body) : m_body(std::move(body)) {}
    void redo() override { m_body(); }
    void undo() override {}
    int type() const override { return redoCommandType; }
    OvCMD::RemoteCommandAttributes attributes() const override
    {
        return OvCMD::ForwardToGroupB | OvCMD::ForwardWhenSyncDisabled;
    }

private:
    std::function<void()> m_body;
};

void execute(std::function<void()> body)
{
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<RedoCommand>(std::move(body))).executed);
}

void setFrameSynchro(bool on)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("FrameSynchro"), on);
}

int syncRequestsHandled(const OvTest::LoopbackStation &station)
{
    int count = 0;
    for (const QString &line : station.handled)
        count += line.startsWith(QLatin1Char('-'));
    return count;
}

struct NetPointerStation : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        setFrameSynchro(true);
    }
    void TearDown() override { setFrameSynchro(false); }

    OvTest::LoopbackStation a{QStringLiteral("A"), masterRole, secret};
};

TEST_F(NetPointerStation, WithoutTheLockStepEveryWaitAnswersAtOnceAndNothingIsSent)
{
    OvTest::LoopbackStation peer(QStringLiteral("B"), slaveRole, secret);
    OvTest::LoopbackStation lonely(QStringLiteral("L"), masterRole, secret);
    OvLoopbackStationNetwork commands(a);
    ASSERT_TRUE(peer.join(a));
    struct Case
    {
        const char *what;
        bool frameSynchro;
        bool network;
        bool connected;
        bool inCommand;
    };
    for (const Case &c : {Case{"FrameSynchro off", false, true, true, true},
                          Case{"no network core", true, false, true, true},
                          Case{"the core says no: no proven connection", true, true, false, true},
                          Case{"outside any command", true, true, true, false}}) {
        setFrameSynchro(c.frameSynchro);
        std::unique_ptr<OvLoopbackSyncNetwork> network;
        if (c.network)
            network = std::make_unique<OvLoopbackSyncNetwork>(c.connected ? a : lonely, QStringLiteral("127.0.0.1"));
        const int handledBefore = syncRequestsHandled(peer);
        QVariant first, second;
        bool active = true;
        QElapsedTimer clock;
        clock.start();
        auto body = [&] {
            OvNetPointer point(outerName);
            active = point.isActive();
            first = point.syncAndWait(5000, 10, [] { return QVariant(QStringLiteral("own")); });
            point.updateProgress(11);
            second = point.syncWhen(5000, 12, [] { return true; }, [] { return QVariant(7); });
        };
        if (c.inCommand)
            execute(body);
        else
            body();
        EXPECT_LT(clock.elapsed(), 400) << c.what;
        EXPECT_FALSE(active) << c.what;
        EXPECT_EQ(first.toString(), QStringLiteral("own")) << c.what;
        EXPECT_EQ(second.toInt(), 7) << c.what;
        if (network) {
            EXPECT_EQ(network->client.sentRequests, 0) << c.what;
        }
        OvTest::turnEventsUntil([] { return false; }, 100);
        EXPECT_EQ(syncRequestsHandled(peer), handledBefore) << c.what;
    }
}

TEST_F(NetPointerStation, ProgressCountsAlongTheCodeAndAStationWithoutChildrenIsReleasedAtOnce)
{
    // A display end is connected, but the command is forwarded to slaves only.
    OvTest::LoopbackStation display(QStringLiteral("D"), displayRole, secret);
    OvLoopbackStationNetwork commands(a);
    OvLoopbackSyncNetwork network(a, QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(display.join(a));
    OvInnerPointer &inner = *network.client.innerPointer();
    QList<double> reported;
    QVariant agreed, skipped;
    execute([&] {
        OvNetPointer point(outerName);
        EXPECT_TRUE(point.isActive());
        EXPECT_TRUE(inner.childKeys().isEmpty());
        reported << point.progress() << inner.self().top().progress;
        point.updateProgress(7);
        point.updateProgress();
        reported << point.progress() << inner.self().top().progress;
        agreed = point.syncAndWait(2000, -1, [] { return QVariant(5); });
        reported << point.progress();
        skipped = point.syncWhen(2000, 20, [] { return false; }, [] { return QVariant(6); });
        reported << inner.self().top().progress;
        point.updateProgress(21);
        reported << inner.self().top().progress;
        {
            OvNetPointer nested(innerName);
            reported << nested.progress() << double(inner.self().size());
        }
        reported << inner.self().top().progress;
    });
    EXPECT_EQ(reported, QList<double>({0, 0, 8, 8, 9, 9, 21, 0, 2, 21.5}));
    EXPECT_EQ(agreed.toInt(), 5);
    EXPECT_EQ(skipped.toInt(), 6) << "a false predicate reports nothing";
    EXPECT_TRUE(inner.self().isEmpty()) << "the outermost point's end ends the lock-step";
    EXPECT_EQ(syncRequestsHandled(display), 0) << "the display end takes no part";
}

TEST_F(NetPointerStation, ATimedOutPointNeverWaitsAgainAndTheEnclosingOneGoesOnAlone)
{
    // The slave enters the command's scope and then hangs.
    OvTest::LoopbackStation slave(QStringLiteral("B"), slaveRole, secret);
    slave.onCommand = [&slave](const OvTest::LoopbackStation::Request &command) {
        if (command.type == redoCommandType)
            slave.postRequest(QStringLiteral("A"), OvInnerPointer::ProgressRequest,
                              OvDataPack::toByteArray(OvSyncPointRequests::progressPack(outerName, 0)));
    };
    OvLoopbackStationNetwork commands(a);
    OvLoopbackSyncNetwork network(a, QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(slave.join(a));
    OvTest::LogCapture log;
    QVariant timedOut, again, alone;
    qint64 waitedOut = 0, waitedAgain = 0, waitedAlone = 0;
    bool innerActive = true, outerActive = false;
    execute([&] {
        OvNetPointer outer(outerName);
        EXPECT_EQ(network.client.innerPointer()->childKeys(), QStringList{QStringLiteral("B")});
        {
            OvNetPointer inner(innerName);
            QElapsedTimer clock;
            clock.start();
            timedOut = inner.syncAndWait(300, 5, [] { return QVariant(1); });
            waitedOut = clock.restart();
            again = inner.syncAndWait(5000, 6, [] { return QVariant(2); });
            waitedAgain = clock.elapsed();
            innerActive = inner.isActive();
        }
        outerActive = outer.isActive();
        QElapsedTimer clock;
        clock.start();
        alone = outer.syncAndWait(5000, 10, [] { return QVariant(42); });
        waitedAlone = clock.elapsed();
    });
    EXPECT_EQ(timedOut.toInt(), 1);
    EXPECT_GE(waitedOut, 300);
    EXPECT_EQ(log.linesContaining(QStringLiteral("Time out!")).size(), 1);
    EXPECT_EQ(again.toInt(), 2);
    EXPECT_LT(waitedAgain, 100) << "a timed-out point answers at once";
    EXPECT_FALSE(innerActive);
    EXPECT_TRUE(outerActive);
    EXPECT_EQ(alone.toInt(), 42);
    EXPECT_LT(waitedAlone, 1000) << "without parent or children the point is announced at once";
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return slave.handled.contains(QStringLiteral("-7 from A")); }, 10000))
        << "the slave was told the relation ended";
    // The slave's entry was announced to it before the time-out.
    EXPECT_TRUE(slave.handled.contains(QStringLiteral("-8 from A")));
}

} // namespace
