#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvMsgSignal.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "singleton/OvReleaseCallbacks.h"
#include "singleton/OvSingletonRegistry.h"

#include "OvMsgBusTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kId = 1601;
constexpr int kOtherId = 1602;

class SafeSender : public QObject, public OvSafeObject
{
};

TEST(OvMsgEngine, SenderFiltersChooseReceivers)
{
    OvMsgEngine engine;
    QObject a, b;
    BusRecorder anyone, onlyA, aOrB;
    engine.subscribe(&anyone, kId);
    engine.subscribe(&onlyA, kId, &a);
    engine.subscribe(&aOrB, kId, &a);
    engine.subscribe(&aOrB, kId, &b);

    struct Case { const char *name; QObject *sender; int anyone; int onlyA; int aOrB; };
    const Case cases[] = {
        {"from A", &a, 1, 1, 1},
        {"from B", &b, 1, 0, 1},
        {"without sender", nullptr, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BusRecorder *all[] = {&anyone, &onlyA, &aOrB};
        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = all[i]->count();
        EXPECT_EQ(engine.sendSignal(c.sender, kId, false), c.anyone + c.onlyA + c.aOrB);
        EXPECT_EQ(anyone.count() - before[0], c.anyone);
        EXPECT_EQ(onlyA.count() - before[1], c.onlyA);
        EXPECT_EQ(aOrB.count() - before[2], c.aOrB);
    }
}

TEST(OvMsgEngine, SenderFilterGrowsAndShrinksAndLastSenderRemovesTheSubscription)
{
    OvMsgEngine engine;
    BusRecorder r;
    QObject a, b;
    using Filter = QList<const void *>;
    struct Step { const char *name; std::function<void()> run; bool subscribed; Filter filter; };
    const Step steps[] = {
        {"subscribe from A", [&] { engine.subscribe(&r, kId, &a); }, true, {&a}},
        {"again from A", [&] { engine.subscribe(&r, kId, &a); }, true, {&a}},
        {"plain subscribe keeps filter", [&] { engine.subscribe(&r, kId); }, true, {&a}},
        {"add B", [&] { engine.subscribe(&r, kId, &b); }, true, {&a, &b}},
        {"remove A", [&] { engine.unsubscribeSender(&r, kId, &a); }, true, {&b}},
        {"remove A again", [&] { engine.unsubscribeSender(&r, kId, &a); }, true, {&b}},
        {"remove B", [&] { engine.unsubscribeSender(&r, kId, &b); }, false, {}},
        {"unfiltered", [&] { engine.subscribe(&r, kId); }, true, {}},
        {"removing a sender from unfiltered changes nothing", [&] { engine.unsubscribeSender(&r, kId, &a); }, true, {}},
        {"null sender means unsubscribe", [&] { engine.unsubscribeSender(&r, kId, nullptr); }, false, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(engine.isSubscribed(&r, kId), step.subscribed);
        EXPECT_EQ(engine.senderFilter(&r, kId), step.filter);
    }
    // One subscription per receiver and id, however often it subscribed.
    engine.subscribe(&r, kId);
    engine.subscribe(&r, kId);
    EXPECT_EQ(engine.sendSignal(kId, false), 1);
}

TEST(OvMsgEngine, ReceiversHearInTheOrderTheySubscribedAndASecondSubscribeAddsNoCopy)
{
    OvMsgEngine engine;
    std::vector<int> heard;
    BusRecorder receivers[4];
    for (int i = 0; i < 4; ++i) {
        receivers[i].onEvent = [&heard, i](QEvent *) { heard.push_back(i); };
        engine.subscribe(&receivers[i], kId);
    }
    // A second subscription is no second delivery; one leaving and coming
    // back hears last.
    engine.subscribe(&receivers[2], kId);
    engine.unsubscribe(&receivers[1], kId);
    engine.subscribe(&receivers[1], kId);
    EXPECT_EQ(engine.sendSignal(kId, false), 4);
    EXPECT_EQ(heard, (std::vector<int>{0, 2, 3, 1}));
    heard.clear();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(engine.sendSignal(kId, true), 4);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(heard, (std::vector<int>{0, 2, 3, 1}));
}

TEST(OvMsgEngine, ManyReceiversOfOneIdComeAndGo)
{
    OvMsgEngine engine;
    constexpr int count = 5000;
    std::vector<std::unique_ptr<BusRecorder>> receivers;
    for (int i = 0; i < count; ++i) {
        receivers.push_back(std::make_unique<BusRecorder>());
        engine.subscribe(receivers.back().get(), kId);
        engine.subscribe(receivers.back().get(), kId);
    }
    EXPECT_EQ(engine.sendSignal(kId, false), count);
    // Every other one destroyed, the rest unsubscribed from the end.
    for (int i = 0; i < count; i += 2)
        receivers[i].reset();
    EXPECT_EQ(engine.sendSignal(kId, false), count / 2);
    for (int i = count - 1; i >= 0; --i) {
        if (receivers[i]) {
            EXPECT_TRUE(engine.isSubscribed(receivers[i].get(), kId));
            engine.unsubscribe(receivers[i].get(), kId);
        }
    }
    EXPECT_EQ(engine.sendSignal(kId, false), 0);
}

TEST(OvMsgEngine, SubscribeRefusesNullReceiversAndIdsOutsideTheUserRange)
{
    OvMsgEngine engine;
    BusRecorder r;
    EXPECT_FALSE(engine.subscribe(nullptr, kId));
    for (int id : {0, int(QEvent::Paint), 999, 65536, -5}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(engine.subscribe(&r, id));
        EXPECT_EQ(engine.sendSignal(id, false), 0);
        EXPECT_FALSE(engine.sendMessageTo(id, 1, &r, false));
    }
    EXPECT_EQ(r.count(), 0);
    for (int id : {1000, 1001, 3401, 13019, 65535})
        EXPECT_TRUE(engine.subscribe(&r, id)) << id;
}

TEST(OvMsgEngine, LastUnsubscribeStopsWatchingTheReceiver)
{
    OvMsgEngine engine;
    BusRecorder r;
    engine.subscribe(&r, kId);
    engine.subscribe(&r, kOtherId);
    engine.unsubscribe(&r, kId);
    EXPECT_TRUE(engine.isSubscribed(&r, kOtherId));
    engine.subscribe(&r, kId);
    engine.unsubscribe(&r, kId);
    engine.unsubscribe(&r, kOtherId);
    EXPECT_FALSE(engine.isSubscribed(&r, kOtherId));
    EXPECT_FALSE(QObject::disconnect(&r, nullptr, &engine, nullptr));  // nothing left
}

TEST(OvMsgEngine, DestroyedReceiverLeavesEveryList)
{
    OvMsgEngine engine;
    BusRecorder keeper;
    engine.subscribe(&keeper, kId);
    auto *gone = new BusRecorder;
    engine.subscribe(gone, kId);
    engine.subscribe(gone, kOtherId);
    delete gone;
    EXPECT_FALSE(engine.isSubscribed(gone, kId));
    EXPECT_FALSE(engine.isSubscribed(gone, kOtherId));
    EXPECT_EQ(engine.sendSignal(kId, false), 1);
    EXPECT_EQ(engine.sendSignal(kOtherId, true), 0);
    EXPECT_EQ(engine.sendSignal(kId, true), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(keeper.count(), 2);
}

TEST(OvMsgEngine, ChangesDuringASynchronousSend)
{
    // The first receiver's handler changes the bus while the message is
    // being delivered; the second receiver, subscribed after it, may or may
    // not get that message.
    enum Change { SubscribeNewcomer, DestroySecond, SecondLeavesThisIdOnly, RemoveSecond };
    struct Case { const char *name; Change change; int firstSend; bool secondGotIt; int nextSend; };
    const Case cases[] = {
        {"a newcomer waits for the next message", SubscribeNewcomer, 2, true, 3},
        {"a destroyed receiver is skipped", DestroySecond, 1, false, 1},
        {"a receiver still in the index gets it", SecondLeavesThisIdOnly, 2, true, 1},
        {"a removed receiver is skipped", RemoveSecond, 1, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OvMsgEngine engine;
        BusRecorder first;
        auto *second = new BusRecorder;
        BusRecorder newcomer;
        engine.subscribe(&first, kId);
        engine.subscribe(second, kId);
        engine.subscribe(second, kOtherId);
        bool changed = false;
        first.onEvent = [&](QEvent *) {
            if (std::exchange(changed, true))
                return;
            switch (c.change) {
            case SubscribeNewcomer: engine.subscribe(&newcomer, kId); break;
            case DestroySecond: delete std::exchange(second, nullptr); break;
            case SecondLeavesThisIdOnly: engine.unsubscribe(second, kId); break;
            case RemoveSecond: engine.removeReceiver(second); break;
            }
        };
        EXPECT_EQ(engine.sendSignal(kId, false), c.firstSend);
        EXPECT_EQ(newcomer.count(), 0);
        if (second) {
            EXPECT_EQ(second->count(), c.secondGotIt ? 1 : 0);
        }
        EXPECT_EQ(engine.sendSignal(kId, false), c.nextSend);
        delete second;
    }
}

TEST(OvMsgEngine, SendDeliversInsideTheCallAndPostDeliversLater)
{
    OvMsgEngine engine;
    BusRecorder r;
    engine.subscribe(&r, kId);
    EXPECT_EQ(engine.sendSignal(kId, false), 1);
    EXPECT_EQ(r.count(), 1);
    EXPECT_EQ(engine.sendSignal(kId, true), 1);
    EXPECT_EQ(r.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.count(), 2);
}

TEST(OvMsgEngine, MessageCarriesACopyOfTheValueAndTheSender)
{
    OvMsgEngine engine;
    BusRecorder r1, r2;
    engine.subscribe(&r1, kId);
    engine.subscribe(&r2, kId);
    SafeSender safe;
    safe.setSafeId(createGuid());
    QObject plain;

    struct Case { const char *name; QObject *sender; QString guid; };
    const Case cases[] = {
        {"safe object sender", &safe, safe.safeId()},
        {"plain sender", &plain, QString()},
        {"no sender", nullptr, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList keys{"SyncCommandEnable", "ShowFPS"};
        engine.sendMessage(c.sender, kId, keys, false);
        keys.clear();
        for (BusRecorder *r : {&r1, &r2}) {
            const BusRecorder::Delivery d = r->deliveries().back();
            ASSERT_TRUE(d.value.has_value());
            EXPECT_EQ(std::any_cast<QStringList>(d.value), (QStringList{"SyncCommandEnable", "ShowFPS"}));
            EXPECT_EQ(d.sender, c.sender);
            EXPECT_EQ(d.guid, c.guid);
        }
    }
    EXPECT_EQ(safe.safeId().size(), 38);
}

TEST(OvMsgEngine, PostedMessageForgetsASenderThatIsGone)
{
    OvMsgEngine engine;
    BusRecorder r;
    engine.subscribe(&r, kId);
    auto *sender = new QObject;
    engine.sendMessage(sender, kId, 5, true);
    delete sender;
    QCoreApplication::processEvents();
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.deliveries().front().sender, nullptr);
    EXPECT_EQ(std::any_cast<int>(r.deliveries().front().value), 5);
}

TEST(OvMsgEngine, PointerPayloadsAreSharedOrOnlyLentSynchronously)
{
    struct Case { const char *name; bool shared; bool async; bool nullData; bool delivered; };
    const Case cases[] = {
        {"shared, posted", true, true, false, true},
        {"shared, sent", true, false, false, true},
        {"borrowed, sent on the receiver's thread", false, false, false, true},
        {"borrowed, posted: refused", false, true, false, false},
        {"null pointer, posted", false, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OvMsgEngine engine;
        BusRecorder r;
        engine.subscribe(&r, kId);
        std::weak_ptr<void> watch;
        int local = 42;
        void *expected = nullptr;
        int published = 0;
        if (c.shared) {
            auto data = std::make_shared<int>(42);
            watch = data;
            expected = data.get();
            published = engine.sendText(nullptr, kId, data, "text", c.async);
        } else {
            expected = c.nullData ? nullptr : &local;
            published = engine.sendText(kId, expected, "text", c.async);
        }
        // The sender's reference is gone; a posted event still holds the data.
        if (c.shared && c.async) {
            EXPECT_FALSE(watch.expired());
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(published, c.delivered ? 1 : 0);
        ASSERT_EQ(r.count(), c.delivered ? 1 : 0);
        if (c.delivered) {
            EXPECT_EQ(r.deliveries().front().data, expected);
            EXPECT_EQ(r.deliveries().front().text, "text");
        }
        EXPECT_TRUE(watch.expired());
    }
}

TEST(OvMsgEngine, MessagesToOneReceiverIgnoreSubscriptions)
{
    OvMsgEngine engine;
    BusRecorder r;
    int local = 0;
    auto shared = std::make_shared<int>(1);
    EXPECT_TRUE(engine.sendMessageTo(kId, QString("x"), &r, false));
    EXPECT_TRUE(engine.sendPointerTo(kId, &local, &r, false));
    EXPECT_TRUE(engine.sendPointerTo(kId, shared, &r, true));
    EXPECT_FALSE(engine.sendPointerTo(kId, &local, &r, true));
    EXPECT_FALSE(engine.sendMessageTo(kId, 1, nullptr, false));
    QCoreApplication::processEvents();
    const auto d = r.deliveries();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(std::any_cast<QString>(d[0].value), "x");
    EXPECT_EQ(d[0].sender, nullptr);
    EXPECT_TRUE(d[0].guid.isEmpty());
    EXPECT_EQ(d[1].data, &local);
    EXPECT_EQ(d[2].data, shared.get());
}

TEST(OvMsgEngine, CreateSignalGivesOneObjectPerIdThatFiresOncePerMessage)
{
    OvMsgEngine engine;
    OvMsgSignal *signal = engine.createSignal(kId);
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(engine.createSignal(kId), signal);
    EXPECT_NE(engine.createSignal(kOtherId), signal);
    EXPECT_EQ(signal->id(), kId);
    std::vector<int> seen;
    QObject::connect(signal, &OvMsgSignal::trigger, [&](QEvent *e) {
        auto *any = dynamic_cast<OvAnyDataEvent *>(e);
        seen.push_back(any ? std::any_cast<int>(any->value()) : -1);
    });
    engine.sendMessage(kId, 7, false);
    engine.sendSignal(kOtherId, false);
    engine.sendMessage(kId, 8, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST(OvMsgEngine, ProcessWideEngineIsAReleasedSingleton)
{
    OvMsgEngine *engine = OvMsgEngine::instance();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(OvMsgEngine::instance(), engine);
    EXPECT_TRUE(engine->deleteAtRelease);
    EXPECT_EQ(engine->thread(), QCoreApplication::instance()->thread());
    EXPECT_FALSE(isSingletonDeleted<OvMsgEngine>());
    // Releasing is for good; check it in a child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({
        OvMsgEngine::instance();
        runReleaseCallbacks();
        const bool ok = isSingletonDeleted<OvMsgEngine>() && OvMsgEngine::instance() == nullptr;
        std::exit(ok ? 0 : 1);
    }, ::testing::ExitedWithCode(0), "");
}

} // namespace
