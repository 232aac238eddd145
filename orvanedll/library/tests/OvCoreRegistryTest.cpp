// The media manager's core registry and stage selections: one entry per
// core, the item kept while one of its cores is registered, no deadlock
// between the item registry and the core registry, and the "isusing" flag
// following the real stage.
#include "LibraryTestItems.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "invoker/InvokerHelper.h"
#include "support/OvBusRecorder.h"

#include <gtest/gtest.h>

#include <thread>

using namespace LibraryTest;

namespace {

struct CoreRegistryTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *media = new OvMediaGroup(createGuid(), "media", 1);

    void SetUp() override { manager.root()->addChild(media, -1, false); }

    template <class Item = TestItem, class... Args>
    std::shared_ptr<Item> add(OvMediaGroup *group, Args &&...args)
    {
        auto item = makeItem<Item>(std::forward<Args>(args)...);
        EXPECT_TRUE(manager.addItem(group, item));
        EXPECT_TRUE(waitFor([&item] { return item->initState() == IS_Ready; }));
        return item;
    }
};

} // namespace

TEST_F(CoreRegistryTest, ACoreRegisteredTwiceIsListedAndAnnouncedOnce)
{
    auto clip = add(media, MT_Video, "clip");
    int anchor = 0;
    IOrvaneRenderObject *core = fakeCore(anchor);
    OvBusRecorder bus{OvLibraryMessage::CoreRegistered, OvLibraryMessage::CoreUnregistered};

    manager.registerCore(core, clip.get());
    manager.registerCore(core, clip.get());
    ASSERT_TRUE(waitFor([&bus] { return !bus.ids.isEmpty(); }));
    EXPECT_EQ(manager.registeredCores(), QList<IOrvaneRenderObject *>{core});
    EXPECT_EQ(manager.coreOwner(core).get(), clip.get());
    EXPECT_EQ(manager.creatorOfCore(core), clip.get());

    manager.unregisterCore(core);
    manager.unregisterCore(core);
    ASSERT_TRUE(waitFor([&bus] { return bus.ids.size() >= 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids, (QList<int>{OvLibraryMessage::CoreRegistered, OvLibraryMessage::CoreUnregistered}));
    EXPECT_EQ(bus.pointers, (QList<void *>{core, core}));
    EXPECT_TRUE(manager.registeredCores().isEmpty());
}

// A core registered with the built-in registry before a library manager was
// installed is given back through the library, which does not know it: the
// built-in entry stays behind and its creator ends. A new core at the same
// address then belongs to the creator that registers it, so the player
// core's requests for it reach that creator.
TEST(CoreRegistryBeforeALibrary, ACoreAtTheAddressOfAnEndedCreatorsCoreGoesToItsNewCreator)
{
    useTemporarySettings();
    OvMediaManager *builtIn = OvMediaManager::instance();
    int anchor = 0;
    IOrvaneRenderObject *core = fakeCore(anchor);
    auto ended = std::make_unique<TestItem>(MT_Video, "ended");
    builtIn->registerCore(core, ended.get());
    {
        OvMediaLibraryManager library;
        ASSERT_EQ(OvMediaManager::instance(), &library);
        OvMediaManager::instance()->unregisterCore(core);
    }
    ASSERT_EQ(OvMediaManager::instance(), builtIn);
    ended.reset();
    EXPECT_EQ(builtIn->creatorOfCore(core), nullptr);

    TestItem next(MT_Video, "next");
    builtIn->registerCore(core, &next);
    EXPECT_EQ(builtIn->creatorOfCore(core), &next);
    OvCoreMediaCreator *called = nullptr;
    EXPECT_TRUE(builtIn->callCreatorOfCore(core, [&called](OvCoreMediaCreator *creator) { called = creator; }));
    EXPECT_EQ(called, &next);
    TestItem other(MT_Video, "other");
    builtIn->registerCore(core, &other);
    EXPECT_EQ(builtIn->creatorOfCore(core), &next) << "a live creator keeps its core";
    builtIn->unregisterCore(core);
    EXPECT_EQ(builtIn->creatorOfCore(core), nullptr);
}

TEST_F(CoreRegistryTest, ACoreOfAnUnregisteredItemIsListedWithoutAHandle)
{
    TestItem stranger(MT_Video, "stranger");
    int anchor = 0;
    manager.registerCore(fakeCore(anchor), &stranger);
    EXPECT_EQ(manager.registeredCores().size(), 1);
    EXPECT_EQ(manager.coreOwner(fakeCore(anchor)), nullptr);
    manager.unregisterCore(fakeCore(anchor));
}

TEST_F(CoreRegistryTest, ARegisteredCoreKeepsItsRemovedItemUntilItGoes)
{
    auto clip = add(media, MT_Video, "clip");
    int first = 0, second = 0;
    TestItem other(MT_Video, "other");
    manager.registerCore(fakeCore(first), clip.get());
    manager.registerCore(fakeCore(second), &other);
    // The last handle goes inside unregisterCore, and the dying item gives
    // back a core: the core registry is entered again from there.
    bool destroyed = false;
    clip->onDestroyed = [this, &second, &destroyed] {
        manager.unregisterCore(fakeCore(second));
        destroyed = true;
    };
    std::weak_ptr<TestItem> watch = clip;
    OvMediaItemBase *raw = clip.get();
    clip.reset();
    ASSERT_TRUE(manager.removeItem(raw));
    ASSERT_TRUE(waitFor([&watch] { return watch.use_count() == 1; }));
    EXPECT_FALSE(destroyed);

    manager.unregisterCore(fakeCore(first));
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(manager.registeredCores().isEmpty());
}

TEST_F(CoreRegistryTest, RegisteringFromPoolThreadsWhileItemsComeAndGoNeverDeadlocks)
{
    constexpr int kRounds = 200;
    std::vector<std::shared_ptr<TestItem>> items;
    for (int i = 0; i < 8; ++i)
        items.push_back(add(media, MT_Video, QString("clip%1").arg(i)));
    std::atomic<bool> stop{false};
    std::vector<int> anchors(4 * kRounds);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; !stop && round < kRounds; ++round) {
                IOrvaneRenderObject *core = fakeCore(anchors[t * kRounds + round]);
                OvMediaManager::instance()->registerCore(core, items[(t + round) % items.size()].get());
                OvMediaManager::instance()->unregisterCore(core);
            }
        });
    // Meanwhile the main thread removes and adds items of the same registry.
    for (int round = 0; round < 50; ++round) {
        auto extra = makeItem(MT_Audio, "extra");
        ASSERT_TRUE(manager.addItem(media, extra));
        ASSERT_TRUE(waitFor([&extra] { return extra->initState() == IS_Ready; }));
        ASSERT_TRUE(manager.removeItem(extra.get()));
    }
    stop = true;
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_TRUE(manager.registeredCores().isEmpty());
}

TEST_F(CoreRegistryTest, TheRealStageMovesTheUsingFlagAndForgetsTheKv)
{
    auto *temporary = new OvMediaGroup(createGuid(), "temporary", OvMediaLibraryManager::temporaryGroupType);
    manager.root()->addChild(temporary, -1, false);
    auto first = add<TestPrePlan>(media, "first");
    auto second = add<TestPrePlan>(media, "second");
    auto scratch = add<TestPrePlan>(temporary, "scratch");
    auto kv = add<TestPrePlan>(media, "kv");

    manager.setRealPrePlan(first.get());
    manager.setRealKv(kv.get());
    manager.setRealPrePlan(scratch.get());  // the temporary library's: ignored
    EXPECT_EQ(manager.realPrePlan(), first.get());
    EXPECT_TRUE(first->isUsing());
    EXPECT_EQ(manager.realKv(), kv.get());

    manager.setRealPrePlan(second.get());
    EXPECT_FALSE(first->isUsing());
    EXPECT_TRUE(second->isUsing());
    EXPECT_EQ(manager.realKv(), nullptr);

    manager.setPreeditKv(kv.get());
    manager.setPreeditPrePlan(first.get());
    EXPECT_EQ(manager.preeditPrePlan(), first.get());
    EXPECT_EQ(manager.preeditKv(), nullptr);

    // Removing a pre-plan clears the selections that name it.
    ASSERT_TRUE(manager.removeItem(second.get()));
    ASSERT_TRUE(manager.removeItem(first.get()));
    EXPECT_EQ(manager.realPrePlan(), nullptr);
    EXPECT_EQ(manager.preeditPrePlan(), nullptr);
}
