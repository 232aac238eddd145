// Core-object sharing: takes and releases per user, the handlers, handing
// every core back, state fan-out and the player-core messages 1616 and 1617.
#include "MediaTestSupport.h"

#include "media/OvCoreEventRecord.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"
#include "media/OvMemoryImageProducer.h"
#include "media/OvPlayerHostCallback.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/MemoryImageRequest.h"

#include "msgbus/OvMsgEngine.h"
#include "support/OvBusRecorder.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>

using MediaTest::CountingCreator;
using MediaTest::RecordingUser;

namespace {

void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// Runs a step that would hang if a handler ran under the creator's lock. A
// hung step is left behind on its own thread, so the test fails instead of
// hanging.
bool finishesInTime(const std::function<void()> &step)
{
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    std::thread([step, finished] {
        step();
        finished->set_value();
    }).detach();
    return done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

// A picture-making creator whose first answer waits until the test lets it go on.
class HeldProducer : public CountingCreator, public OvMemoryImageProducer
{
public:
    void pushImage(IOrvaneRenderObject *, MemoryImageRequest *) override
    {
        if (pushed++ == 0) {
            entered.set_value();
            goOn.wait();
        }
    }
    std::atomic<int> pushed{0};
    std::promise<void> entered;
    std::shared_future<void> goOn;
};

// What the threads of the gate test touch lives here and outlives them.
struct CoreCallGateTest : ::testing::Test
{
    void TearDown() override
    {
        letGo();
        if (input.joinable())
            input.join();
        if (unregistering.valid())
            unregistering.wait();
    }
    void letGo()
    {
        if (!released.exchange(true))
            release.set_value();
    }
    void ask()
    {
        MemoryImageRequest request{};
        OvPlayerHostCallback::instance()->OnFileImageRequest(dynamic_cast<IOrvaneFile *>(core), &request, nullptr);
    }

    HeldProducer producer;
    RecordingUser user;
    IOrvaneRenderObject *core = nullptr;
    std::promise<void> release;
    std::atomic<bool> released{false};
    std::thread input;
    std::future<void> unregistering;
};

} // namespace

// The player core asks for pictures on its own threads; an item hands its
// cores back before it goes, and that must wait for an answer in progress.
TEST_F(CoreCallGateTest, ACoreLeavesTheRegistryOnlyOnceTheAnswerInProgressReturned)
{
    producer.goOn = release.get_future().share();
    core = user.createCore(&producer, 0);
    ASSERT_NE(core, nullptr);
    std::future<void> entered = producer.entered.get_future();
    input = std::thread([this] { ask(); });
    ASSERT_EQ(entered.wait_for(std::chrono::seconds(20)), std::future_status::ready);

    unregistering = std::async(std::launch::async, [this] { user.releaseCore(&producer, core); });
    EXPECT_EQ(unregistering.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the core left the registry while its creator was still answering";
    letGo();
    ASSERT_EQ(unregistering.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    input.join();

    EXPECT_EQ(OvMediaManager::instance()->creatorOfCore(core), nullptr);
    ask();
    EXPECT_EQ(producer.pushed.load(), 1) << "no request reaches a creator once its core left";
}

TEST(OvCoreSharing, TakesAreCountedPerUserAndTheLastOneHandsTheCoreBack)
{
    CountingCreator creator;
    int releasedCalls = 0;
    creator.setCoreReleasedHandler([&](IOrvaneRenderObject *core) {
        ++releasedCalls;
        creator.deleteCoreMedia(core);
    });
    RecordingUser first, second;
    IOrvaneRenderObject *core = first.createCore(&creator, 0);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(first.takeCore(&creator, core, 0), core);
    ASSERT_EQ(second.takeCore(&creator, core, 0), core);
    EXPECT_EQ(OvMediaManager::instance()->creatorOfCore(core), &creator);

    struct Step
    {
        RecordingUser *user;
        int usersLeft;
        int releasedCalls;
        int references;  // creator's own + one per take + the test's
    };
    EXPECT_EQ(CountingCreator::refCount(core), 5);
    const Step steps[] = {
        {&first, 2, 0, 4},
        {&second, 1, 0, 3},
        {&second, 1, 0, 3},  // a user without a take changes nothing
        {&first, 0, 1, 1},
    };
    for (const Step &step : steps) {
        step.user->releaseCore(&creator, core);
        EXPECT_EQ(creator.usersOfCore(core).size(), step.usersLeft);
        EXPECT_EQ(releasedCalls, step.releasedCalls);
        EXPECT_EQ(CountingCreator::refCount(core), step.references);
    }
    EXPECT_FALSE(creator.hasCores());
    EXPECT_EQ(creator.deleted, std::vector<IOrvaneRenderObject *>{core});
    EXPECT_EQ(OvMediaManager::instance()->creatorOfCore(core), nullptr);
    EXPECT_FALSE(first.holds(&creator));
}

TEST(OvCoreSharing, NothingIsMadeForANullUserOrWhenTheKindMakesNothing)
{
    CountingCreator creator;
    EXPECT_EQ(creator.createCoreFor(nullptr, 0), nullptr);
    EXPECT_TRUE(creator.made.empty());

    creator.makeNothing = true;
    RecordingUser user;
    const int registered = OvMediaManager::instance()->registeredCores().size();
    EXPECT_EQ(user.createCore(&creator, 0), nullptr);
    EXPECT_FALSE(creator.hasCores());
    EXPECT_FALSE(user.holds(&creator));
    EXPECT_EQ(OvMediaManager::instance()->registeredCores().size(), registered);
}

TEST(OvCoreSharing, SharingAForeignCoreGivesNothingButMaySwitchItsPreviewMode)
{
    CountingCreator owner, other;
    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&owner, 0);
    auto *file = owner.made.front();
    struct Case
    {
        int current;
        int requested;
        int after;
    };
    for (const Case &c : {Case{1, 2, 2}, Case{0, 2, 0}, Case{3, 3, 3}}) {
        file->previewMode = c.current;
        EXPECT_EQ(other.shareCore(&user, core, c.requested), nullptr);
        EXPECT_EQ(file->previewMode.load(), c.after) << c.current << "->" << c.requested;
    }
    EXPECT_EQ(other.shareCore(nullptr, core, 0), nullptr);
    user.releaseAll();
}

TEST(OvCoreSharing, ReleaseAllHandsEveryCoreBackAndTakesStayValidUntilGivenBack)
{
    CountingCreator creator;
    int releasedCalls = 0;
    creator.setCoreReleasedHandler([&](IOrvaneRenderObject *) { ++releasedCalls; });
    RecordingUser user;
    IOrvaneRenderObject *a = user.createCore(&creator, 0);
    IOrvaneRenderObject *b = user.createCore(&creator, 0);
    user.takeCore(&creator, b, 0);

    creator.releaseAllCores();
    EXPECT_FALSE(creator.hasCores());
    EXPECT_EQ(creator.deleted.size(), 2u);
    EXPECT_EQ(releasedCalls, 0);
    EXPECT_TRUE(OvMediaManager::instance()->registeredCores().indexOf(a) < 0);
    // Handed back to the player core, yet still alive for the user's takes.
    EXPECT_EQ(CountingCreator::refCount(a), 2);
    EXPECT_EQ(CountingCreator::refCount(b), 3);
    EXPECT_EQ(user.heldCores(&creator).size(), 3);

    user.releaseCore(&creator, b);
    EXPECT_EQ(CountingCreator::refCount(b), 2);
    user.releaseAll();
    EXPECT_EQ(CountingCreator::refCount(a), 1);
    EXPECT_EQ(CountingCreator::refCount(b), 1);
    EXPECT_EQ(releasedCalls, 0);
    EXPECT_EQ(creator.deleted.size(), 2u);
}

TEST(OvCoreSharing, TheIdleHandlerRunsWhenNeitherCoresNorObserversAreLeft)
{
    struct Case
    {
        const char *name;
        std::function<void(CountingCreator &, RecordingUser &, RecordingUser &)> arrange;
        std::function<void(CountingCreator &, RecordingUser &, RecordingUser &)> act;
        int idleCalls;
    };
    IOrvaneRenderObject *held = nullptr;
    const Case cases[] = {
        {"last core released",
         [&](CountingCreator &c, RecordingUser &u, RecordingUser &) { held = u.createCore(&c, 0); },
         [&](CountingCreator &c, RecordingUser &u, RecordingUser &) { u.releaseCore(&c, held); }, 1},
        {"core released while an observer follows",
         [&](CountingCreator &c, RecordingUser &u, RecordingUser &o) {
             held = u.createCore(&c, 0);
             o.attach(&c);
         },
         [&](CountingCreator &c, RecordingUser &u, RecordingUser &) { u.releaseCore(&c, held); }, 0},
        {"last observer removed",
         [](CountingCreator &c, RecordingUser &, RecordingUser &o) { o.attach(&c); },
         [](CountingCreator &c, RecordingUser &, RecordingUser &o) { o.detach(&c); }, 1},
        {"observer removed while a core is held",
         [&](CountingCreator &c, RecordingUser &u, RecordingUser &o) {
             held = u.createCore(&c, 0);
             o.attach(&c);
         },
         [](CountingCreator &c, RecordingUser &, RecordingUser &o) { o.detach(&c); }, 0},
        {"an observer that was never added",
         [](CountingCreator &, RecordingUser &, RecordingUser &) {},
         [](CountingCreator &c, RecordingUser &, RecordingUser &o) { c.removeUser(&o); }, 1},
        {"an unknown core given back",
         [](CountingCreator &, RecordingUser &, RecordingUser &) {},
         [](CountingCreator &c, RecordingUser &u, RecordingUser &) {
             auto *foreign = new OvStandInFileRender();
             c.releaseCore(&u, static_cast<IOrvaneFile *>(foreign));
             EXPECT_EQ(foreign->refCount(), 1);
             foreign->Release();
         },
         1},
    };
    for (const Case &c : cases) {
        CountingCreator creator;
        RecordingUser user, observer;
        int idleCalls = 0;
        c.arrange(creator, user, observer);
        creator.setIdleHandler([&](OvCoreMediaCreator *idle) {
            EXPECT_EQ(idle, &creator);
            ++idleCalls;
        });
        c.act(creator, user, observer);
        EXPECT_EQ(idleCalls, c.idleCalls) << c.name;
        creator.setIdleHandler(nullptr);
        user.releaseAll();
        observer.releaseAll();
    }
}

TEST(OvCoreSharing, HandlersRunOutsideTheLockAndMayCallBack)
{
    CountingCreator creator;
    RecordingUser user, observer;
    int usersSeenAtCreation = -1;
    bool observersSeenWhenIdle = true;
    creator.setCoreCreatedHandler([&](IOrvaneRenderObject *core) {
        usersSeenAtCreation = creator.usersOfCore(core).size();
    });
    creator.setIdleHandler([&](OvCoreMediaCreator *idle) { observersSeenWhenIdle = idle->hasUsers(); });
    IOrvaneRenderObject *core = nullptr;
    ASSERT_TRUE(finishesInTime([&] { core = user.createCore(&creator, 0); }));
    EXPECT_EQ(usersSeenAtCreation, 1);
    observer.attach(&creator);
    ASSERT_TRUE(finishesInTime([&] { user.releaseCore(&creator, core); }));
    ASSERT_TRUE(finishesInTime([&] { observer.detach(&creator); }));
    EXPECT_FALSE(observersSeenWhenIdle);
}

TEST(OvCoreSharing, SourceStateReachesObserversAndEveryTake)
{
    CountingCreator creator;
    RecordingUser user;
    user.attach(&creator);
    user.createCore(&creator, 0);
    user.createCore(&creator, 0);
    QSignalSpy changed(&creator, &OvCoreMediaCreator::sourceStateChangedSignal);
    creator.setSourceState(SS_Missing);
    EXPECT_EQ(user.sourceCalls, 3);
    EXPECT_EQ(creator.sourceState(), SS_Missing);
    EXPECT_EQ(changed.count(), 1);

    creator.setInitState(IS_Failed);
    EXPECT_EQ(user.initStates, std::vector<int>{IS_Failed});
    user.releaseAll();
    EXPECT_FALSE(creator.hasUsers());
}

// A state set again is told again to whoever follows the creator: its
// observers and the connections to its signal; with nobody following, only
// the state is kept.
TEST(OvCoreSharing, TheSameInitStateAgainIsToldToWhoeverFollows)
{
    struct Case
    {
        const char *name;
        bool observer;
        bool connection;
    };
    for (const Case &c : {Case{"nobody", false, false}, Case{"an observer", true, false},
                          Case{"a connection", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        CountingCreator creator;
        RecordingUser user;
        if (c.observer)
            user.attach(&creator);
        int signalled = 0;
        if (c.connection)
            QObject::connect(&creator, &OvCoreMediaCreator::initStateChangedSignal, [&signalled] { ++signalled; });
        creator.setInitState(IS_Initialising);
        creator.setInitState(IS_Initialising);
        creator.setInitState(IS_Ready);
        EXPECT_EQ(creator.initState(), IS_Ready);
        const std::vector<int> told = c.observer ? std::vector<int>{IS_Initialising, IS_Initialising, IS_Ready}
                                                 : std::vector<int>{};
        EXPECT_EQ(user.initStates, told);
        EXPECT_EQ(signalled, c.connection ? 3 : 0);
        if (c.observer)
            user.detach(&creator);
    }
}

namespace {

// A user that holds only takes (it follows nothing): its first telling waits
// until the test lets it go on, then reads its own takes (which locks it).
class HeldInTellingUser : public OvCoreMediaUser
{
public:
    void onSourceStateChanged(OvCoreMediaCreator *creator, int &) override
    {
        if (calls++ == 0) {
            entered.set_value();
            goOn.wait();
        }
        seenTakes = heldCores(creator).size();
    }
    std::atomic<int> calls{0};
    std::atomic<int> seenTakes{-1};
    std::promise<void> entered;
    std::shared_future<void> goOn;
};

// Counts calls that run while, or start after, its last take was given back.
class CheckingUser : public OvCoreMediaUser
{
public:
    void onSourceStateChanged(OvCoreMediaCreator *, int &) override
    {
        inCall = true;
        if (givenBack)
            ++lateCalls;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        inCall = false;
    }
    std::atomic<bool> inCall{false};
    std::atomic<bool> givenBack{false};
    static inline std::atomic<int> lateCalls{0};
};

} // namespace

TEST(OvCoreSharing, GivingBackTheLastTakeWaitsForATellingsCallToTheUserOnAnotherThread)
{
    CountingCreator creator;
    HeldInTellingUser user;
    std::promise<void> release;
    user.goOn = release.get_future().share();
    IOrvaneRenderObject *core = user.createCore(&creator, 0);
    ASSERT_NE(core, nullptr);
    std::future<void> entered = user.entered.get_future();
    std::thread telling([&creator] { creator.setSourceState(SS_Missing); });
    bool letGo = false;
    const auto goOn = [&] {
        if (!std::exchange(letGo, true))
            release.set_value();
    };
    if (entered.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        goOn();
        telling.join();
        FAIL() << "the telling never reached the user";
    }

    auto givingBack = std::async(std::launch::async, [&] { user.releaseCore(&creator, core); });
    EXPECT_EQ(givingBack.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the take went back while the user was still being told";
    goOn();
    // The told user locks itself: the giving back must not hold that lock
    // while it waits.
    EXPECT_EQ(givingBack.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "deadlock";
    telling.join();
    givingBack.wait();
    EXPECT_EQ(user.seenTakes, 0);
    EXPECT_FALSE(creator.hasCores());
    EXPECT_EQ(creator.deleted.size(), 1u);

    // A user giving its take back from its own call is not waited for.
    struct SelfReleasing : OvCoreMediaUser
    {
        void onSourceStateChanged(OvCoreMediaCreator *from, int &) override
        {
            for (IOrvaneRenderObject *held : heldCores(from))
                releaseCore(from, held);
        }
    } self;
    self.createCore(&creator, 0);
    ASSERT_TRUE(finishesInTime([&] { creator.setSourceState(SS_Present); }));
    EXPECT_FALSE(creator.hasCores());
}

// Under load: users take a core, give it back and are deleted at once while
// another thread tells states without pause. No call may run into a user
// that gave its take back (under ASan a late call is a use after free).
TEST(OvCoreSharing, UsersDeletedRightAfterGivingBackAreNeverCalledByATellingElsewhere)
{
    CountingCreator creator;
    std::atomic<bool> stop{false};
    std::atomic<int> tellings{0};
    std::thread telling([&] {
        while (!stop) {
            creator.setSourceState(tellings++ % 2 ? SS_Missing : SS_Present);
            std::this_thread::yield();
        }
    });
    CheckingUser::lateCalls = 0;
    while (tellings.load() == 0)
        std::this_thread::yield();
    int inCallAtReturn = 0;
    for (int round = 0; round < 3000; ++round) {
        auto user = std::make_unique<CheckingUser>();
        IOrvaneRenderObject *core = user->createCore(&creator, 0);
        ASSERT_NE(core, nullptr);
        if (round % 3 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(30));
        user->releaseCore(&creator, core);
        if (user->inCall)
            ++inCallAtReturn;
        user->givenBack = true;
    }
    stop = true;
    telling.join();
    EXPECT_EQ(inCallAtReturn, 0) << "a telling still ran in a user whose take had gone back";
    EXPECT_EQ(CheckingUser::lateCalls.load(), 0);
    EXPECT_FALSE(creator.hasCores());
}

TEST(OvCoreSharing, PlayStatesReachTheCreatorAndTheUsersThatStillHoldTheCore)
{
    struct SelfUser : CountingCreator, OvCoreMediaUser
    {
        int notified = 0;
        void notify(IOrvaneRenderObject *, int &) override { ++notified; }
    };
    SelfUser creator;
    RecordingUser holder, gone;
    IOrvaneRenderObject *core = holder.createCore(&creator, 0);
    gone.takeCore(&creator, core, 0);
    creator.takeCore(&creator, core, 0);
    gone.releaseCore(&creator, core);
    auto *foreign = new OvStandInFileRender();

    const auto post = [&](IOrvaneRenderObject *object, int state) {
        OvMsgEngine::instance()->sendMessageTo(OvMediaMessage::CoreState, OvCoreStatePayload(object, state),
                                               &creator, true);
        deliverPosted();
    };
    post(static_cast<IOrvaneFile *>(foreign), PS_OPENED);
    EXPECT_TRUE(creator.states.empty());
    EXPECT_TRUE(holder.notified.empty());

    post(core, PS_PLAYING);
    ASSERT_EQ(creator.states.size(), 1u);
    EXPECT_EQ(creator.states.front().second, int(PS_PLAYING));
    ASSERT_EQ(holder.notified.size(), 1u);
    EXPECT_EQ(holder.notified.front().second, int(PS_PLAYING));
    EXPECT_TRUE(gone.notified.empty());
    EXPECT_EQ(creator.notified, 0) << "the creator is not told as its own user";

    foreign->Release();
    static_cast<OvCoreMediaUser &>(creator).releaseCore(&creator, core);
    holder.releaseAll();
}

TEST(OvCoreSharing, CoreEventsReachUsersAndArePublishedByKind)
{
    CountingCreator creator;
    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&creator, 0);
    auto *foreign = new OvStandInFileRender();
    struct Case
    {
        IOrvaneRenderObject *core;
        int kind;
        int value;
        QList<int> published;
        QString text;
    };
    const Case cases[] = {
        {static_cast<IOrvaneFile *>(foreign), 8, 0, {}, {}},
        {core, 8, 0, {OvMediaMessage::CoreEventNotice}, {}},
        {core, 9, 42, {OvMediaMessage::CoreEventPublished}, QStringLiteral("42")},
        {core, 9, -1, {}, {}},
        {core, 11, -1, {OvMediaMessage::CoreEventEnded}, {}},
        {core, 11, 0, {}, {}},
        {core, 3, -1, {}, {}},
    };
    for (const Case &c : cases) {
        OvBusRecorder bus{OvMediaMessage::CoreEventNotice, OvMediaMessage::CoreEventPublished,
                          OvMediaMessage::CoreEventEnded};
        bool recordGone = false;
        std::shared_ptr<OvCoreEventRecord> record(new OvCoreEventRecord{c.kind, c.core, c.value},
                                                  [&recordGone](OvCoreEventRecord *r) {
                                                      recordGone = true;
                                                      delete r;
                                                  });
        const size_t notifiedBefore = user.notified.size();
        OvMsgEngine::instance()->sendPointerTo(OvMediaMessage::CoreEvent, std::move(record), &creator, true);
        deliverPosted();
        EXPECT_TRUE(recordGone) << c.kind << "," << c.value;
        EXPECT_EQ(bus.ids, c.published) << c.kind << "," << c.value;
        const bool known = c.core == core;
        EXPECT_EQ(user.notified.size(), notifiedBefore + (known ? 1 : 0));
        if (known) {
            EXPECT_EQ(user.notified.back().second, c.kind);
        }
        if (!c.published.isEmpty()) {
            EXPECT_EQ(bus.pointers.value(0), static_cast<void *>(core));
            EXPECT_EQ(bus.texts.value(0), c.text);
        }
    }
    foreign->Release();
    user.releaseAll();
}

namespace {
std::atomic<int> makerAnswers{0};

// A picture-making creator that counts its answers.
class CountingProducer : public CountingCreator, public OvMemoryImageProducer
{
public:
    void pushImage(IOrvaneRenderObject *, MemoryImageRequest *) override { ++pushed; }
    std::atomic<int> pushed{0};
};
} // namespace

// The image makers (the warp manager's) answer only for files no media item
// made: a core an item made goes to its creator alone, and once the item
// handed it back, its requests go to the makers.
TEST(OvCoreSharing, ImageMakersAnswerOnlyForFilesNoItemMade)
{
    makerAnswers = 0;
    OvPlayerHostCallback::setImageMakerAnswer([](IOrvaneFile *, void *, void *) {
        ++makerAnswers;
        return true;
    });
    CountingProducer producer;
    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&producer, 0);
    ASSERT_NE(core, nullptr);
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    ASSERT_NE(file, nullptr);
    MemoryImageRequest request{};
    OvPlayerHostCallback::instance()->OnFileImageRequest(file, &request, nullptr);
    EXPECT_EQ(producer.pushed.load(), 1);
    EXPECT_EQ(makerAnswers.load(), 0) << "the item's own file is not the makers' business";

    user.releaseCore(&producer, core);
    ASSERT_EQ(OvMediaManager::instance()->creatorOfCore(core), nullptr);
    OvPlayerHostCallback::instance()->OnFileImageRequest(file, &request, nullptr);
    EXPECT_EQ(producer.pushed.load(), 1);
    EXPECT_EQ(makerAnswers.load(), 1) << "a file no item holds goes to the makers";
    OvPlayerHostCallback::setImageMakerAnswer(nullptr);
}

TEST(OvCoreSharing, AUserThatOutlivesItsCreatorForgetsItInsteadOfCallingBack)
{
    // As at shut-down, when a program is torn down after the media library.
    RecordingUser user;
    {
        CountingCreator creator;
        user.attach(&creator);
        ASSERT_NE(user.createCore(&creator, 0), nullptr);
        ASSERT_TRUE(user.holds(&creator));
    }
    EXPECT_TRUE(user.followedCreators().isEmpty());
    EXPECT_TRUE(user.releaseAll()) << "gives nothing back to the creator that went";
}

// A user gives a take back on one thread while the creator is destroyed on
// another: the creator's handler of the release is still running when the
// destruction starts, and the destruction waits for the release to return
// instead of freeing what it still works on. The same holds for a user that
// stops following the creator.
TEST(OvCoreSharing, ACreatorDestroyedDuringAReleaseOnAnotherThreadWaitsForItToReturn)
{
    enum class Giving { LastTake, Following };
    for (const Giving giving : {Giving::LastTake, Giving::Following}) {
        SCOPED_TRACE(giving == Giving::LastTake ? "last take" : "following");
        auto *creator = new CountingCreator;
        RecordingUser user;
        IOrvaneRenderObject *core = user.createCore(creator, 0);
        ASSERT_NE(core, nullptr);
        std::promise<void> entered;
        std::promise<void> destroyed;
        const std::shared_future<void> gone = destroyed.get_future().share();
        // Waits for the destruction to end, which it never does while the
        // release runs: the wait runs out, the release goes on.
        std::atomic<bool> goneMeanwhile{false};
        const auto holdOn = [&entered, &goneMeanwhile, gone] {
            entered.set_value();
            goneMeanwhile = gone.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        };
        if (giving == Giving::LastTake) {
            creator->setCoreReleasedHandler([creator, holdOn](IOrvaneRenderObject *released) {
                creator->deleteCoreMedia(released);
                holdOn();
            });
        } else {
            user.attach(creator);
            creator->setIdleHandler([holdOn](OvCoreMediaCreator *) { holdOn(); });
            user.releaseCore(creator, core);
        }
        std::thread releasing([&] {
            if (giving == Giving::LastTake)
                user.releaseCore(creator, core);
            else
                user.detach(creator);
        });
        ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
        delete creator;
        destroyed.set_value();
        releasing.join();
        EXPECT_FALSE(goneMeanwhile) << "the creator was gone while the release still ran in it";
    }
}

TEST(OvCoreSharing, TakesOfTwoCreatorsAreKeptApartAndAllGiveBack)
{
    CountingCreator first, second;
    RecordingUser user;
    IOrvaneRenderObject *a1 = user.createCore(&first, 0);
    IOrvaneRenderObject *b1 = user.createCore(&second, 0);
    IOrvaneRenderObject *a2 = user.createCore(&first, 0);
    user.takeCore(&second, b1, 0);
    ASSERT_TRUE(a1 && b1 && a2);
    EXPECT_EQ(user.heldCores(&first), (QList<IOrvaneRenderObject *>{a1, a2}));
    EXPECT_EQ(user.heldCores(&second), (QList<IOrvaneRenderObject *>{b1, b1}));

    // A core of one creator is not given back to the other.
    const int references = CountingCreator::refCount(a1);
    user.releaseCore(&second, a1);
    EXPECT_EQ(user.heldCores(&first).size(), 2);
    EXPECT_EQ(CountingCreator::refCount(a1), references);
    // One take of a core taken twice goes at a time.
    user.releaseCore(&second, b1);
    EXPECT_EQ(user.heldCores(&second), (QList<IOrvaneRenderObject *>{b1}));
    EXPECT_TRUE(user.holds(&second));

    user.releaseAll();
    EXPECT_FALSE(user.holds(&first));
    EXPECT_FALSE(user.holds(&second));
    EXPECT_EQ(first.deleted, (std::vector<IOrvaneRenderObject *>{a1, a2}));
    EXPECT_EQ(second.deleted, (std::vector<IOrvaneRenderObject *>{b1}));
    for (IOrvaneRenderObject *core : {a1, a2, b1})
        EXPECT_EQ(CountingCreator::refCount(core), 1) << "only the test's own reference is left";
}
