// The network thread's half of the lock-step points between real station
// cores of this process on 127.0.0.1, related and proving the station
// secret: positions
// compare as the code paths they stand for, a point is announced only when
// the least advanced station of the tree reached it, with the top station's
// value, a diverging child is dropped with a break, strangers' reports are
// ignored and breaks sent by both sides at once are taken once.
#include "network/OvInnerPointer.h"
#include "network/OvSyncPointRequests.h"
#include "network/link/OvNetFuture.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvLogCapture.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include "OvNetworkTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>

using namespace NetworkTest;

namespace {

using Position = OvInnerPointer::Position;
using Pointer = OvInnerPointer::Pointer;

const QString f = QStringLiteral("?redo@F@@UEAAXXZ");
const QString g = QStringLiteral("?inner@G@@QEAAXXZ");
const QString h = QStringLiteral("?other@H@@QEAAXXZ");
// The type of the command a station sends before its own lock-step.
constexpr int ownCommandType = 1101;

Position position(std::initializer_list<Pointer> levels)
{
    Position stack;
    for (const Pointer &level : levels)
        stack.push(level);
    return stack;
}

const char *nameOf(OvInnerPointer::CompareResult result)
{
    static const char *names[] = {"Behind", "Ahead", "Equal", "Diverged"};
    return names[result];
}

TEST(InnerPointerCompare, PositionsCompareByTheirLastCommonScope)
{
    struct Case
    {
        const char *what;
        Position lhs, rhs;
        OvInnerPointer::CompareResult expected;
    };
    const Case cases[] = {
        {"both empty", {}, {}, OvInnerPointer::Equal},
        {"only lhs empty: a station that has not reported is behind", {}, position({{f, 0}}), OvInnerPointer::Behind},
        {"only rhs empty", position({{f, 0}}), {}, OvInnerPointer::Ahead},
        {"same scope, same progress", position({{f, 5}}), position({{f, 5}}), OvInnerPointer::Equal},
        {"same scope, further on", position({{f, 10}}), position({{f, 7}}), OvInnerPointer::Ahead},
        {"same scope, not as far", position({{f, 7}}), position({{f, 10}}), OvInnerPointer::Behind},
        {"different outermost scopes", position({{f, 5}}), position({{g, 5}}), OvInnerPointer::Diverged},
        {"inside a nested scope is ahead of its start", position({{f, 5}, {g, 3}}), position({{f, 5}}),
         OvInnerPointer::Ahead},
        {"and the enclosing start is behind it", position({{f, 5}}), position({{f, 5}, {g, 3}}),
         OvInnerPointer::Behind},
        {"after the nested scope ended", position({{f, 5.5}}), position({{f, 5}}), OvInnerPointer::Ahead},
        {"but before the next step", position({{f, 5.5}}), position({{f, 6}}), OvInnerPointer::Behind},
        {"a finished nested scope is past every point inside it", position({{f, 5.5}}), position({{f, 5}, {g, 900}}),
         OvInnerPointer::Ahead},
        {"two nested scopes from the same place", position({{f, 5}, {g, 3}}), position({{f, 5}, {h, 1}}),
         OvInnerPointer::Diverged},
        {"two nested scopes, the common level decides", position({{f, 6}, {g, 3}}), position({{f, 5}, {h, 1}}),
         OvInnerPointer::Ahead},
        {"two nested scopes, behind at the common level", position({{f, 4}, {g, 3}}), position({{f, 5}, {h, 1}}),
         OvInnerPointer::Behind},
        {"same nested scope, further on", position({{f, 5}, {g, 4}}), position({{f, 5}, {g, 3}}),
         OvInnerPointer::Ahead},
        {"deeper, same progress in the common levels", position({{f, 5}, {g, 3}, {h, 1}}),
         position({{f, 5}, {g, 3}}), OvInnerPointer::Ahead},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(nameOf(OvInnerPointer::compare(c.lhs, c.rhs)), nameOf(c.expected)) << c.what;
    }
}

// Keeps the points one inner pointer announced on the bus, in order.
class Announcements : public QObject
{
public:
    explicit Announcements(OvInnerPointer &pointer)
    {
        OvMsgEngine::instance()->subscribe(this, OvInnerPointer::pointReachedMessage, &pointer);
    }
    ~Announcements() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::tuple<QString, double, QVariant>> points;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *data = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *point = data ? data->valueAs<std::tuple<QString, double, QVariant>>() : nullptr)
            points.append(*point);
    }
};

// A station of the tree: its own station core on 127.0.0.1 and what its
// inner pointer announced.
struct Station
{
    Station(const QString &name, int role, quint16 port, const QList<quint16> &peers, const QByteArray &key = secret)
        : name(name), role(role),
          core(name, role, {}, OvTest::loopbackStationSetup(name, port, peers, key)), announced(*core.innerPointer())
    {
        core.start();
    }
    // "127.0.0.1:<name>", or the address alone for a display end.
    QString key() const { return core.localNodeData().peerKey(); }
    OvInnerPointer &pointer() { return *core.innerPointer(); }
    // The station begins its own command (`fromPeer` false), sent first to
    // the stations the flags select as the command framework sends it, or
    // the one the station that controls it sent.
    void begin(bool fromPeer = false, int syncFlags = slaveRole)
    {
        if (!fromPeer)
            core.forwardCommand(syncFlags, ownCommandType, OvDataPack());
        beginSent(fromPeer, syncFlags);
    }
    // The lock-step alone, of a command already sent.
    void beginSent(bool fromPeer = false, int syncFlags = slaveRole)
    {
        pointer().beginSync(!fromPeer, fromPeer ? 0 : syncFlags);
    }
    void reach(const QString &scope, double progress, const QVariant &value)
    {
        pointer().updateSelf(scope, progress, [value] { return value; });
    }
    bool announcedPoint(const QString &scope, double progress) const
    {
        for (const auto &point : announced.points)
            if (std::get<0>(point) == scope && std::get<1>(point) == progress)
                return true;
        return false;
    }
    QVariant valueAt(const QString &scope, double progress) const
    {
        for (const auto &point : announced.points)
            if (std::get<0>(point) == scope && std::get<1>(point) == progress)
                return std::get<2>(point);
        return QVariant();
    }

    QString name;
    int role;
    OvStationClient core;
    Announcements announced;
};

// `upper` builds its relation with `lower` and waits until both know it.
bool relate(Station &upper, Station &lower)
{
    if (!OvTest::turnEventsUntil([&] { return upper.core.isProven(lower.key()) && lower.core.isProven(upper.key()); }, 20000))
        return false;
    upper.core.buildRelation(lower.key(), lower.role, QByteArray());
    return OvTest::turnEventsUntil(
        [&] { return lower.core.controllingKey() == upper.key() && upper.core.relatedKeys(lower.role).contains(lower.key()); },
        20000);
}

// Whether `receiver` took a request of that type from `sender` off its
// command channel (its debug line names the peer and the type).
bool took(const OvTest::LogCapture &log, const Station &sender, int type)
{
    return OvTest::turnEventsUntil([&] {
        for (const QString &line : log.linesContaining(sender.key() + QStringLiteral("[Request-Recv]")))
            if (line.contains(QStringLiteral(" 消息类型:%1").arg(type)))
                return true;
        return false;
    }, 10000);
}

struct InnerPointerTree : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(relate(a, b)); }
    // Lets requests in flight arrive.
    void settle(int ms = 200)
    {
        QElapsedTimer clock;
        clock.start();
        OvTest::turnEventsUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
    }

    QList<quint16> ports = OvTest::freeUdpPorts(3);
    Station a{QStringLiteral("A"), masterRole, ports[0], {ports[1], ports[2]}};
    Station b{QStringLiteral("B"), slaveRole, ports[1], {ports[0]}};
};

TEST_F(InnerPointerTree, TheLeastAdvancedStationDecidesAndTheTopsValueReachesEveryone)
{
    a.begin();
    b.begin(true);
    EXPECT_EQ(a.pointer().childKeys(), QStringList{b.key()});
    EXPECT_EQ(b.pointer().upper(), a.key());

    a.reach(f, 10, QStringLiteral("top"));
    settle(100);
    EXPECT_TRUE(a.announced.points.isEmpty()) << "B has not reported: nothing is announced";

    b.reach(f, 7, QStringLiteral("child"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.announcedPoint(f, 7); }, 10000));
    EXPECT_TRUE(a.announcedPoint(f, 7)) << "the least advanced point is announced";
    EXPECT_FALSE(a.announcedPoint(f, 10)) << "A's wait at 10 goes on";
    EXPECT_EQ(b.valueAt(f, 7).toString(), QStringLiteral("top"));

    b.reach(f, 10, QStringLiteral("child"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.announcedPoint(f, 10); }, 10000));
    EXPECT_EQ(a.valueAt(f, 10).toString(), QStringLiteral("top"));
    EXPECT_EQ(b.valueAt(f, 10).toString(), QStringLiteral("top"));
    EXPECT_FALSE(a.pointer().isWaiting());
    EXPECT_FALSE(b.pointer().isWaiting());
}

TEST_F(InnerPointerTree, WithTwoChildrenTheSlowerOneHoldsThePointAndALeavingOneNoLonger)
{
    Station c(QStringLiteral("C"), slaveRole, ports[2], {ports[0]});
    ASSERT_TRUE(relate(a, c));
    a.begin();
    b.begin(true);
    c.begin(true);
    EXPECT_EQ(a.pointer().childKeys(), QStringList({b.key(), c.key()}));
    a.reach(f, 10, QStringLiteral("top"));
    b.reach(f, 10, QStringLiteral("b"));
    c.reach(f, 7, QStringLiteral("c"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.announcedPoint(f, 7) && c.announcedPoint(f, 7); }, 10000));
    settle(100);
    EXPECT_FALSE(a.announcedPoint(f, 10)) << "C is not there yet";

    // C leaves the relation: the others go on without it.
    c.pointer().quitSync();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.announcedPoint(f, 10); }, 10000));
    EXPECT_EQ(b.valueAt(f, 10).toString(), QStringLiteral("top"));
    EXPECT_EQ(a.pointer().childKeys(), QStringList{b.key()});
    EXPECT_FALSE(c.announcedPoint(f, 10));
}

TEST_F(InnerPointerTree, AChildAheadIsWaitedForByNobodyAndANestedScopeCountsAsAhead)
{
    a.begin();
    b.begin(true);
    b.reach(f, 5, 2);
    b.reach(g, 3, 2);
    a.reach(f, 5, 1);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.announcedPoint(f, 5); }, 10000));
    EXPECT_TRUE(a.announcedPoint(f, 5));
    // B's own position (f,5)(g,3) is not the one announced: it passes its own value on.
    EXPECT_EQ(b.valueAt(f, 5).toInt(), 2);
    EXPECT_EQ(a.valueAt(f, 5).toInt(), 1);

    // The nested scope ends: B stands at (f,5.5), still short of (f,6).
    b.pointer().finish();
    EXPECT_EQ(b.pointer().self().top().progress, 5.5);
    a.reach(f, 6, 1);
    settle();
    EXPECT_FALSE(a.announcedPoint(f, 6)) << "B at 5.5 is behind 6";
    EXPECT_TRUE(a.announcedPoint(f, 5.5));
}

TEST_F(InnerPointerTree, ADivergingChildIsBrokenOffAndReleasedWithItsOwnValue)
{
    a.begin();
    b.begin(true);
    a.reach(f, 5, QStringLiteral("a"));
    a.pointer().updateSelf(g, 3, [] { return QVariant(QStringLiteral("a")); });
    OvTest::LogCapture log;
    b.reach(f, 5, QStringLiteral("b"));
    b.pointer().updateSelf(h, 1, [] { return QVariant(QStringLiteral("b")); });

    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return a.pointer().childKeys().isEmpty(); }, 10000));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.pointer().upper().isEmpty(); }, 10000))
        << "B took A's break";
    // The break's log line, B's record of the request and both releases are
    // posted on their own threads' queues: each is waited for, not assumed
    // done the moment B's relation is empty.
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return !log.linesContaining(QStringLiteral("断开关系：")).isEmpty(); }, 10000));
    EXPECT_TRUE(took(log, a, OvInnerPointer::BreakRequest));
    // B was waiting at (g... h,1): the break releases it with its own value.
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return b.valueAt(h, 1).isValid(); }, 10000));
    EXPECT_EQ(b.valueAt(h, 1).toString(), QStringLiteral("b"));
    // A alone now: its point is announced without waiting for anybody.
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return a.announcedPoint(g, 3); }, 10000));
}

// A station that got the command can be at its first point before the
// sender's own redo has begun its lock-step (a loaded machine runs the
// sender's main thread late): that report counts once the sender begins,
// and the first point is reached without anyone running into a time-out.
// A report from before the command was sent belongs to an earlier command.
TEST_F(InnerPointerTree, AChildsReportThatCameBeforeTheSenderBeganCountsForTheCommandSentLast)
{
    OvTest::LogCapture log;
    b.begin(true);
    b.reach(f, 4, QStringLiteral("earlier"));
    ASSERT_TRUE(took(log, b, OvInnerPointer::ProgressRequest));
    b.pointer().finish();

    a.core.forwardCommand(slaveRole, ownCommandType, OvDataPack());
    b.begin(true);
    b.reach(f, 0, QStringLiteral("b"));
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return log.linesContaining(QStringLiteral("(before this station began)")).size() == 1; }, 10000))
        << "the report after the send is kept, the earlier one was not";
    a.beginSent();
    EXPECT_EQ(a.pointer().childPosition(b.key()).size(), 1);
    a.reach(f, 0, QStringLiteral("a"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.announcedPoint(f, 0); }, 10000));
    EXPECT_TRUE(a.announcedPoint(f, 0));
    EXPECT_EQ(b.valueAt(f, 0).toString(), QStringLiteral("a"));

    // The next point is waited for as always: B has not reached it.
    a.reach(f, 5, QStringLiteral("a"));
    settle(100);
    EXPECT_FALSE(a.announcedPoint(f, 5));
    b.reach(f, 5, QStringLiteral("b"));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return a.announcedPoint(f, 5) && b.announcedPoint(f, 5); }, 10000));
}

TEST_F(InnerPointerTree, AReportFromAStationThatIsNoChildIsIgnored)
{
    Station c(QStringLiteral("C"), displayRole, ports[2], {ports[0]});
    ASSERT_TRUE(relate(a, c));
    a.begin(false, slaveRole);
    EXPECT_EQ(a.pointer().childKeys(), QStringList{b.key()}) << "the display end is not selected";
    a.reach(f, 3, 1);
    OvTest::LogCapture log;
    c.begin(true);
    c.reach(f, 3, 9);
    ASSERT_TRUE(took(log, c, OvInnerPointer::ProgressRequest));
    settle(100);
    EXPECT_TRUE(a.announced.points.isEmpty());
    EXPECT_TRUE(a.pointer().childPosition(c.key()).isEmpty());
    EXPECT_EQ(a.pointer().childKeys(), QStringList{b.key()});
}

TEST_F(InnerPointerTree, AnAnnouncementFromAStationThisOneDoesNotReportToIsIgnored)
{
    a.begin();
    b.begin(true);
    b.reach(f, 2, 0);
    // B itself announces to A, which is the top: A reports to nobody.
    const OvDataPack pack = OvSyncPointRequests::reachedPack(f, 2, QStringLiteral("forged"));
    OvTest::LogCapture log;
    auto future = QSharedPointer<OvNetFuture>::create(5000);
    b.core.OvClient::sendRequest(future, a.key(), OvInnerPointer::ReachedRequest, pack, false);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return future->isFinished(); }, 6000));
    ASSERT_TRUE(took(log, b, OvInnerPointer::ReachedRequest));
    settle(100);
    EXPECT_TRUE(a.announced.points.isEmpty());
}

TEST_F(InnerPointerTree, BreaksSentByBothSidesAtOnceAreTakenOnceOnEachSide)
{
    a.begin();
    b.begin(true);
    a.reach(f, 1, 0);
    b.reach(f, 1, 0);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return b.announcedPoint(f, 1); }, 10000));
    OvTest::LogCapture log;
    a.pointer().quitSync();
    b.pointer().quitSync();
    EXPECT_TRUE(a.pointer().inBreak(b.key()));
    EXPECT_TRUE(b.pointer().inBreak(a.key()));
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return !a.pointer().inBreak(b.key()) && !b.pointer().inBreak(a.key()); }, 10000))
        << "each break is answered";
    EXPECT_TRUE(took(log, b, OvInnerPointer::BreakRequest));
    EXPECT_TRUE(took(log, a, OvInnerPointer::BreakRequest));
    EXPECT_TRUE(log.linesContaining(QStringLiteral("收到同步点断开消息")).isEmpty())
        << "each side ended the relation itself and ignores the other's break";
    EXPECT_TRUE(a.pointer().childKeys().isEmpty());
    EXPECT_TRUE(b.pointer().upper().isEmpty());
}

TEST(InnerPointerTrust, AStationWithoutTheSecretTakesNoPartAndItsRequestsAreRefused)
{
    const QList<quint16> ports = OvTest::freeUdpPorts(2);
    Station a(QStringLiteral("A"), masterRole, ports[0], {ports[1]});
    Station stranger(QStringLiteral("X"), slaveRole, ports[1], {ports[0]}, "another-secret");
    OvTest::turnEventsFor(2500);
    EXPECT_FALSE(a.core.isProven(stranger.key()));
    a.begin();
    EXPECT_TRUE(a.pointer().childKeys().isEmpty()) << "a refused connection is no child";
    EXPECT_FALSE(a.core.canSync(true)) << "no proven connection: no lock-step";
    a.reach(f, 4, QStringLiteral("alone"));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return a.announcedPoint(f, 4); }, 5000));

    // Delivered all the same, an unproven sender's requests change nothing.
    for (int type : {int(OvInnerPointer::ProgressRequest), int(OvInnerPointer::ReachedRequest),
                     int(OvInnerPointer::BreakRequest)})
        EXPECT_FALSE(OvSyncPointRequests::handle(a.pointer(), stranger.key(), false, type,
                                                 OvSyncPointRequests::reachedPack(f, 4, 1)));
    EXPECT_TRUE(a.pointer().childKeys().isEmpty());
    EXPECT_EQ(a.pointer().self().top().progress, 4.0);
}

TEST(InnerPointerRequests, PacksReadBackAndBadOnesAreRefused)
{
    QString name;
    double progress = 0;
    QVariant result;
    ASSERT_TRUE(OvSyncPointRequests::readReached(OvSyncPointRequests::reachedPack(f, 12.5, 77), name, progress, result));
    EXPECT_EQ(name, f);
    EXPECT_EQ(progress, 12.5);
    EXPECT_EQ(result.toInt(), 77);

    struct Case
    {
        const char *what;
        OvDataPack pack;
    };
    OvDataPack noName, numberName, noProgress, textProgress, notFinite, longName;
    noName.setValue(QStringLiteral("_key1"), 1.0);
    numberName.setValue(QStringLiteral("_key0"), 5);
    numberName.setValue(QStringLiteral("_key1"), 1.0);
    noProgress.setValue(QStringLiteral("_key0"), f);
    textProgress.setValue(QStringLiteral("_key0"), f);
    textProgress.setValue(QStringLiteral("_key1"), QStringLiteral("far"));
    notFinite = OvSyncPointRequests::progressPack(f, std::numeric_limits<double>::quiet_NaN());
    longName = OvSyncPointRequests::progressPack(QString(OvSyncPointRequests::maxNameLength + 1, QLatin1Char('x')), 1);
    for (const Case &c : {Case{"no name", noName}, Case{"a number for a name", numberName},
                          Case{"no progress", noProgress}, Case{"a text for a progress", textProgress},
                          Case{"no finite progress", notFinite}, Case{"a name past the limit", longName},
                          Case{"no pack", OvDataPack::nullHandle()}}) {
        name = QStringLiteral("kept");
        EXPECT_FALSE(OvSyncPointRequests::readProgress(c.pack, name, progress)) << c.what;
        EXPECT_EQ(name, QStringLiteral("kept")) << c.what;
    }
}

} // namespace
