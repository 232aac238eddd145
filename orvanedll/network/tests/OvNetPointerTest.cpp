// The main thread's lock-step points inside a real command on a station that
// is the station network service on its own core, relating on 127.0.0.1 with
// a station core of this process that proves the station secret: without
// the lock-step every wait answers the local value at once and nothing is
// sent; progress is counted along the code; a wait that runs out of time
// logs "Time out!", leaves the lock-step and never waits again, while the
// enclosing point goes on alone.
#include "network/OvInnerPointer.h"
#include "network/OvNetPointer.h"
#include "network/OvSyncPointRequests.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvLogCapture.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include "OvLockStepCoreStation.h"
#include "OvNetworkTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace NetPointerTest {

using namespace NetworkTest;

constexpr int redoCommandType = 99230;
const QString outerName = QStringLiteral("?redo@Probe@NetworkTest@@UEAAXXZ");
const QString innerName = QStringLiteral("?step@Probe@NetworkTest@@QEAAXXZ");

// A command forwarded to the slaves (or to the groups given) whose redo is
// the test's.
class RedoCommand : public OvCMD::OvCommandBase
{
public:
    explicit RedoCommand(std::function<void()> body, OvCMD::RemoteCommandAttributes groups = OvCMD::ForwardToGroupB)
        : m_body(std::move(body)), m_groups(groups)
    {
    }
    void redo() override { m_body(); }
    void undo() override {}
    int type() const override { return redoCommandType; }
    OvCMD::RemoteCommandAttributes attributes() const override { return m_groups | OvCMD::ForwardWhenSyncDisabled; }

private:
    std::function<void()> m_body;
    OvCMD::RemoteCommandAttributes m_groups;
};

void execute(std::function<void()> body, OvCMD::RemoteCommandAttributes groups = OvCMD::ForwardToGroupB)
{
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<RedoCommand>(std::move(body), groups)).executed);
}

void setFrameSynchro(bool on)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("FrameSynchro"), on);
}

// A peer station of this process: its own station core, on this thread.
struct PeerCore
{
    PeerCore(const QString &name, int role, quint16 port, quint16 masterPort)
        : name(name), role(role), core(name, role, {}, OvTest::loopbackStationSetup(name, port, {masterPort}, secret))
    {
        core.start();
    }
    QString key() const { return core.localNodeData().peerKey(); }

    QString name;
    int role;
    OvStationClient core;
};

// Calls `onCommand` with each command type the peer's core takes from `from`.
class PeerCommands : public QObject
{
public:
    PeerCommands(QString from, std::function<void(int type)> onCommand)
        : m_from(std::move(from)), m_onCommand(std::move(onCommand))
    {
        OvMsgEngine::instance()->subscribe(this, OvSDNetwork::CommandArrived);
    }
    ~PeerCommands() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override
    {
        const auto *data = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *command = data ? data->valueAs<std::tuple<QString, int, OvDataPack>>() : nullptr;
        if (command && std::get<0>(*command) == m_from)
            m_onCommand(std::get<1>(*command));
    }

private:
    QString m_from;
    std::function<void(int)> m_onCommand;
};

struct NetPointerStation : ::testing::Test
{
    void SetUp() override
    {
        OvTest::setStationSettings(QStringLiteral("A"), ownRole);
        setFrameSynchro(true);
        ASSERT_TRUE(a.start());
    }
    void TearDown() override { setFrameSynchro(false); }

    // A relates with the peer on its own, as a master with its stored peers.
    bool relate(PeerCore &peer)
    {
        relateByRole(a.service(), {QStringLiteral("%1:%2").arg(peer.role).arg(peer.name)});
        return OvTest::turnEventsUntil(
            [&] { return peer.core.controllingKey() == a.key() && a->relatedConnectionNames(peer.role).contains(peer.key()); },
            20000);
    }
    // What A's inner pointer holds, read on its own thread once what this
    // thread handed it before has run there.
    template <typename Read>
    auto onCore(Read read)
    {
        decltype(read(std::declval<OvInnerPointer &>())) value{};
        QMetaObject::invokeMethod(
            core, [&] { value = read(*core->innerPointer()); }, Qt::BlockingQueuedConnection);
        return value;
    }
    // The lock-step requests of A the peer took off its command channel
    // (its debug line names A and the type).
    int syncRequestsTaken(const OvTest::LogCapture &log) const
    {
        int count = 0;
        for (const QString &line : log.linesContaining(a.key() + QStringLiteral("[Request-Recv]")))
            for (int type = -7; type >= -9; --type)
                count += line.contains(QStringLiteral(" 消息类型:%1").arg(type));
        return count;
    }
    bool took(const OvTest::LogCapture &log, int type) const
    {
        return OvTest::turnEventsUntil(
            [&] {
                for (const QString &line : log.linesContaining(a.key() + QStringLiteral("[Request-Recv]")))
                    if (line.contains(QStringLiteral(" 消息类型:%1").arg(type)))
                        return true;
                return false;
            },
            10000);
    }

    int ownRole = masterRole;
    QList<quint16> ports = OvTest::freeUdpPorts(3);
    OvStationClient *core = nullptr;
    OvTest::StationService a{OvTest::loopbackStationSetup(QStringLiteral("A"), ports[0], {ports[1], ports[2]}, secret),
                             [this](OvStationClient &made) { core = &made; }};
};

// A is a slave: a backup controls it, and it controls a display end of its own.
struct NetPointerMiddleStation : NetPointerStation
{
    NetPointerMiddleStation() { ownRole = slaveRole; }
};

TEST_F(NetPointerStation, WithoutTheLockStepEveryWaitAnswersAtOnceAndNothingIsSent)
{
    PeerCore peer(QStringLiteral("B"), slaveRole, ports[1], ports[0]);
    ASSERT_TRUE(relate(peer));
    OvTest::LogCapture log;
    struct Case
    {
        const char *what;
        bool frameSynchro;
        bool network;
        bool related;
        bool inCommand;
    };
    // The last case ends the relation.
    for (const Case &c : {Case{"FrameSynchro off", false, true, true, true},
                          Case{"outside any command", true, true, true, false},
                          Case{"no station network", true, false, true, true},
                          Case{"the core says no: it controls no station", true, true, false, true}}) {
        setFrameSynchro(c.frameSynchro);
        if (!c.network)
            OvSDNetwork::install(nullptr);
        if (!c.related) {
            a->autoBuildRelations(slaveRole, false);
            a->breakAllRelations();
            // The peer drops the relation as it answers; A's core only once
            // that answer has reached its own thread.
            ASSERT_TRUE(OvTest::turnEventsUntil(
                [&] { return peer.core.controllingKey().isEmpty() && !a->canSync(true); }, 10000));
        }
        const int takenBefore = syncRequestsTaken(log);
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
        OvTest::turnEventsUntil([] { return false; }, 200);
        EXPECT_EQ(syncRequestsTaken(log), takenBefore) << c.what;
        OvSDNetwork::install(&a.service());
    }
}

TEST_F(NetPointerStation, ProgressCountsAlongTheCodeAndAStationWithoutChildrenIsReleasedAtOnce)
{
    // A display end is related, but the command is forwarded to slaves only.
    PeerCore display(QStringLiteral("D"), displayRole, ports[1], ports[0]);
    ASSERT_TRUE(relate(display));
    OvTest::LogCapture log;
    const auto top = [](OvInnerPointer &inner) { return inner.self().top().progress; };
    QList<double> reported;
    QVariant agreed, skipped;
    bool active = false, childless = false;
    execute([&] {
        OvNetPointer point(outerName);
        active = point.isActive();
        childless = onCore([](OvInnerPointer &inner) { return inner.childKeys().isEmpty(); });
        reported << point.progress() << onCore(top);
        point.updateProgress(7);
        point.updateProgress();
        reported << point.progress() << onCore(top);
        agreed = point.syncAndWait(2000, -1, [] { return QVariant(5); });
        reported << point.progress();
        skipped = point.syncWhen(2000, 20, [] { return false; }, [] { return QVariant(6); });
        reported << onCore(top);
        point.updateProgress(21);
        reported << onCore(top);
        {
            OvNetPointer nested(innerName);
            reported << nested.progress()
                     << double(onCore([](OvInnerPointer &inner) { return int(inner.self().size()); }));
        }
        reported << onCore(top);
    });
    EXPECT_TRUE(active);
    EXPECT_TRUE(childless);
    EXPECT_EQ(reported, QList<double>({0, 0, 8, 8, 9, 9, 21, 0, 2, 21.5}));
    EXPECT_EQ(agreed.toInt(), 5);
    EXPECT_EQ(skipped.toInt(), 6) << "a false predicate reports nothing";
    EXPECT_TRUE(onCore([](OvInnerPointer &inner) { return inner.self().isEmpty(); }))
        << "the outermost point's end ends the lock-step";
    OvTest::turnEventsUntil([] { return false; }, 200);
    EXPECT_EQ(syncRequestsTaken(log), 0) << "the display end takes no part";
}

TEST_F(NetPointerStation, ATimedOutPointNeverWaitsAgainAndTheEnclosingOneGoesOnAlone)
{
    // The slave enters the command's scope and then hangs.
    PeerCore slave(QStringLiteral("B"), slaveRole, ports[1], ports[0]);
    ASSERT_TRUE(relate(slave));
    PeerCommands entering(a.key(), [&slave](int type) {
        if (type != redoCommandType)
            return;
        slave.core.innerPointer()->beginSync(false, 0);
        slave.core.innerPointer()->updateSelf(outerName, 0, {});
    });
    OvTest::LogCapture log;
    QVariant timedOut, again, alone;
    QStringList children;
    qint64 waitedOut = 0, waitedAgain = 0, waitedAlone = 0;
    bool innerActive = true, outerActive = false;
    execute([&] {
        OvNetPointer outer(outerName);
        children = onCore([](OvInnerPointer &inner) { return inner.childKeys(); });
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
    EXPECT_EQ(children, QStringList{slave.key()});
    EXPECT_EQ(timedOut.toInt(), 1);
    EXPECT_GE(waitedOut, 300);
    EXPECT_EQ(log.linesContaining(QStringLiteral("Time out!")).size(), 1);
    EXPECT_EQ(again.toInt(), 2);
    EXPECT_LT(waitedAgain, 100) << "a timed-out point answers at once";
    EXPECT_FALSE(innerActive);
    EXPECT_TRUE(outerActive);
    EXPECT_EQ(alone.toInt(), 42);
    EXPECT_LT(waitedAlone, 1000) << "without parent or children the point is announced at once";
    EXPECT_TRUE(took(log, -7)) << "the slave was told the relation ended";
    // The slave's entry was announced to it before the time-out.
    EXPECT_TRUE(took(log, -8));
}

// Only a station that no other controls sends its commands on: the
// stations related with a controlled one, above or below it, never get its
// own commands, and none of them holds its points (they would wait out
// their time-out for a station that never runs the command).
TEST_F(NetPointerMiddleStation, ItsOwnCommandGoesToNobodyAndNoRelatedStationHoldsItsPoints)
{
    PeerCore backup(QStringLiteral("T"), backupRole, ports[1], ports[0]);
    PeerCore display(QStringLiteral("D"), displayRole, ports[2], ports[0]);
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return backup.core.isProven(a.key()) && core->isProven(backup.key()); }, 20000));
    backup.core.buildRelation(a.key(), slaveRole, QByteArray());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return a->controllingKey() == backup.key(); }, 20000));
    ASSERT_TRUE(relate(display));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return a->canSync(true); }, 10000));
    int commandsSent = 0;
    PeerCommands received(a.key(), [&commandsSent](int type) { commandsSent += type == redoCommandType; });
    OvTest::LogCapture log;
    QStringList children;
    QVariant agreed;
    bool enteredInStep = false, activeAfterTheWait = false;
    execute(
        [&] {
            OvNetPointer point(outerName);
            enteredInStep = point.isActive();
            children = onCore([](OvInnerPointer &inner) { return inner.childKeys(); });
            agreed = point.syncAndWait(20000, 10, [] { return QVariant(QStringLiteral("own")); });
            activeAfterTheWait = point.isActive();
        },
        OvCMD::ForwardToGroupA | OvCMD::ForwardToGroupB | OvCMD::ForwardToGroupC);
    EXPECT_TRUE(enteredInStep) << "the point's entry was not waited out";
    EXPECT_EQ(children, QStringList()) << "neither the backup nor the display end got the command";
    EXPECT_TRUE(activeAfterTheWait) << "the wait was released, not timed out";
    EXPECT_EQ(agreed.toString(), QStringLiteral("own"));
    EXPECT_TRUE(log.linesContaining(QStringLiteral("Time out!")).isEmpty());
    OvTest::turnEventsUntil([] { return false; }, 200);
    EXPECT_EQ(commandsSent, 0);
}

} // namespace NetPointerTest
