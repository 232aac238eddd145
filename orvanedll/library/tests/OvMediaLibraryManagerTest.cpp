// The media manager: registration and its messages, lookups through the
// registry and the path index, removal all or nothing, trees, clear, jobs
// taken back, batches and the names it hands out.
#include "LibraryTestItems.h"

#include "library/OvLibraryMessages.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaMessages.h"
#include "media/OvPlayListMediaItem.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvStandInFileRender.h"

#include "interfaces/IOrvaneMedia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace LibraryTest;

namespace {

struct MediaManagerTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;

    void SetUp() override { media = addGroup(QStringLiteral("素材"), 1); }

    OvMediaGroup *addGroup(const QString &name, int type, OvMediaNode *parent = nullptr)
    {
        auto *group = new OvMediaGroup(createGuid(), name, type);
        (parent ? parent : manager.root())->addChild(group, -1, false);
        return group;
    }

    template <class Item = TestItem, class... Args>
    std::shared_ptr<Item> add(OvMediaGroup *group, Args &&...args)
    {
        auto item = makeItem<Item>(std::forward<Args>(args)...);
        EXPECT_TRUE(manager.addItem(group, item));
        return item;
    }

    void waitInitialised(TestItem &item)
    {
        ASSERT_TRUE(waitFor([&item] { return item.initState() == IS_Ready; }));
    }
};

} // namespace

TEST_F(MediaManagerTest, RegistrationSendsOneMessageAndTheItemIsFoundByIdAndPath)
{
    OvBusRecorder bus{OvMediaMessage::MediaItemAdded};
    auto clip = add(media, MT_Video, "clip", "/media/show/clip.mp4");
    EXPECT_EQ(bus.ids, QList<int>{OvMediaMessage::MediaItemAdded});
    EXPECT_EQ(bus.pointers.value(0), static_cast<void *>(clip.get()));
    EXPECT_EQ(clip->parent(), media);

    EXPECT_EQ(OvMediaManager::instance(), &manager);
    EXPECT_EQ(manager.itemById(clip->safeId()), clip.get());
    EXPECT_EQ(manager.itemById(createGuid()), nullptr);
    EXPECT_EQ(manager.itemByPath("/media/show/clip.mp4"), clip.get());
    EXPECT_EQ(manager.itemByPath("/media/show/CLIP.mp4"), nullptr);
    EXPECT_TRUE(manager.hasItemWithPath("\\media\\show\\clip.mp4"));
    waitInitialised(*clip);
    EXPECT_EQ(clip->initialisations.load(), 1);

    // The same item twice is refused and announced once.
    EXPECT_FALSE(manager.addItem(media, clip));
    EXPECT_FALSE(manager.addItem(media, nullptr));
    EXPECT_EQ(bus.ids.size(), 1);
    EXPECT_EQ(manager.itemCount(), 1);
}

TEST_F(MediaManagerTest, ANewPathIsFoundThroughTheIndex)
{
    auto clip = add(media, MT_Video, "clip", "/media/a.mp4");
    clip->setPath("/media/b.mp4");
    EXPECT_EQ(manager.itemByPath("/media/a.mp4"), nullptr);
    EXPECT_EQ(manager.itemByPath("/media/b.mp4"), clip.get());
}

TEST_F(MediaManagerTest, RemovalAnnouncesLeavingWithTheItemAsSenderThenLeftGroup)
{
    auto clip = add(media, MT_Video, "clip", "/media/a.mp4");
    waitInitialised(*clip);
    OvBusRecorder bus{OvLibraryMessage::ItemLeftGroup};
    OvBusRecorder fromItem{};
    OvMsgEngine::instance()->subscribe(&fromItem, OvLibraryMessage::ItemLeaving, clip.get());
    // A recorder of both keeps their order.
    OvBusRecorder order{OvLibraryMessage::ItemLeaving, OvLibraryMessage::ItemLeftGroup};

    std::weak_ptr<TestItem> watch = clip;
    OvMediaItemBase *raw = clip.get();
    clip.reset();
    ASSERT_TRUE(manager.removeItem(raw));
    EXPECT_EQ(order.ids, (QList<int>{OvLibraryMessage::ItemLeaving, OvLibraryMessage::ItemLeftGroup}));
    EXPECT_EQ(fromItem.ids, QList<int>{OvLibraryMessage::ItemLeaving});
    // The finished job hands its handle back through the main thread.
    EXPECT_TRUE(waitFor([&watch] { return watch.expired(); }));
    EXPECT_TRUE(media->isEmpty());
    EXPECT_EQ(manager.itemByPath("/media/a.mp4"), nullptr);
    EXPECT_EQ(manager.itemCount(), 0);
}

TEST_F(MediaManagerTest, ItemsRemovedAsTheirRunsEndGoOnTheMainThread)
{
    // Runs that end together hand their handles back in one call; each
    // item still goes on the main thread, after its run.
    constexpr int count = 3;
    std::vector<std::shared_ptr<TestItem>> held;
    std::vector<std::weak_ptr<TestItem>> watched;
    std::vector<OvMediaItemBase *> raw;
    // Shared, so an item that outlives a failed wait counts into live memory.
    const auto offMainThread = std::make_shared<std::atomic<int>>(0);
    QThread *const mainThread = QThread::currentThread();
    for (int i = 0; i < count; ++i) {
        auto item = makeItem<TestItem>(MT_Video, QStringLiteral("held%1").arg(i), QStringLiteral("/media/held%1.mp4").arg(i));
        item->holdInit = true;
        item->onDestroyed = [offMainThread, mainThread] {
            if (QThread::currentThread() != mainThread)
                ++*offMainThread;
        };
        ASSERT_TRUE(manager.addItem(media, item));
        held.push_back(item);
    }
    for (const auto &item : held) {
        // Held runs look hung to the manager: with fewer workers than items,
        // the others start as it finds the running ones stalled.
        ASSERT_TRUE(waitFor([&item] { return item->started.tryAcquire(0); }));
        watched.push_back(item);
        raw.push_back(item.get());
    }
    for (const auto &item : held)
        item->proceed.release();
    held.clear();
    for (OvMediaItemBase *item : raw)
        EXPECT_TRUE(manager.removeItem(item));
    EXPECT_TRUE(waitFor([&watched] {
        for (const auto &item : watched)
            if (!item.expired())
                return false;
        return true;
    }));
    EXPECT_EQ(offMainThread->load(), 0);
    EXPECT_FALSE(manager.initialisationsPending());
    EXPECT_EQ(manager.itemCount(), 0);
}

TEST_F(MediaManagerTest, ARefusedRemovalChangesNothing)
{
    auto played = add(media, MT_Audio, "song", "/media/song.mp3");
    waitInitialised(*played);
    MediaTestUser user;
    user.attach(played.get());
    TestItem stranger(MT_Video, "stranger");
    media->addChild(&stranger, -1, false);

    OvBusRecorder bus{OvLibraryMessage::ItemLeaving, OvLibraryMessage::ItemLeftGroup};
    struct Case
    {
        const char *why;
        OvMediaItemBase *item;
    };
    for (const Case &refused : {Case{"has a user", played.get()}, Case{"not registered", &stranger},
                                Case{"null", nullptr}}) {
        SCOPED_TRACE(refused.why);
        EXPECT_FALSE(manager.removeItem(refused.item));
        if (refused.item) {
            EXPECT_EQ(refused.item->parent(), media);
            EXPECT_FALSE(refused.item->isRemoved());
            EXPECT_EQ(OvSafeObject::castGet<OvMediaItemBase>(refused.item->safeId()), refused.item);
        }
    }
    // The lock held by a reader refuses too.
    played->lockForRead();
    EXPECT_FALSE(manager.removeItem(played.get()));
    played->unlock();
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_EQ(manager.itemById(played->safeId()), played.get());

    user.detach(played.get());
    EXPECT_TRUE(manager.removeItem(played.get()));
    media->removeChild(&stranger, false);
}

TEST_F(MediaManagerTest, AQueuedInitialisationIsTakenBackAndNeverRuns)
{
    // Held initialisations fill the workers.
    std::vector<std::shared_ptr<TestItem>> busy;
    for (int i = 0; i < manager.initialisationWorkers(); ++i) {
        auto item = makeItem(MT_Video, QString("busy%1").arg(i));
        item->holdInit = true;
        ASSERT_TRUE(manager.addItem(media, item));
        ASSERT_TRUE(item->started.tryAcquire(kWaitMs));
        busy.push_back(item);
    }
    auto queued = add(media, MT_Video, "queued");
    std::weak_ptr<TestItem> watch = queued;
    OvMediaItemBase *raw = queued.get();
    queued.reset();
    ASSERT_TRUE(manager.removeItem(raw));
    EXPECT_TRUE(watch.expired());  // the job gave its handle back untouched

    for (auto &item : busy)
        item->proceed.release();
    for (auto &item : busy)
        waitInitialised(*item);
}

// As many initialisations run at once as there are usable processors
// besides the main thread's (one to four); when all of them hang, as on a share that does not answer, one
// more worker starts for the items behind them.
TEST_F(MediaManagerTest, InitialisationsThatHangDoNotHoldUpTheOthers)
{
    const int workers = manager.initialisationWorkers();
    EXPECT_GE(workers, 1);
    EXPECT_LE(workers, 4);
    std::vector<std::shared_ptr<TestItem>> hung;
    for (int i = 0; i < workers; ++i) {
        auto item = makeItem(MT_Video, QString("hung%1").arg(i));
        item->holdInit = true;
        ASSERT_TRUE(manager.addItem(media, item));
        ASSERT_TRUE(item->started.tryAcquire(kWaitMs));
        hung.push_back(item);
    }
    std::vector<std::shared_ptr<TestItem>> behind;
    for (int i = 0; i < 3; ++i)
        behind.push_back(add(media, MT_Video, QString("behind%1").arg(i)));
    for (auto &item : behind)
        waitInitialised(*item);
    for (auto &item : hung)
        EXPECT_EQ(item->initState(), IS_Initialising) << "the hung runs are still held";

    for (auto &item : hung)
        item->proceed.release();
    for (auto &item : hung)
        waitInitialised(*item);
}

TEST_F(MediaManagerTest, RemovingAnItemThatInitialisesWaitsForItsEnd)
{
    auto item = makeItem(MT_Video, "slow");
    item->holdInit = true;
    ASSERT_TRUE(manager.addItem(media, item));
    ASSERT_TRUE(item->started.tryAcquire(kWaitMs));
    // Let it go from inside the removal's wait.
    QTimer::singleShot(0, &manager, [&item] { item->proceed.release(); });
    ASSERT_TRUE(manager.removeItem(item.get()));
    EXPECT_EQ(item->initState(), IS_Ready);
}

TEST_F(MediaManagerTest, ARemoveRequestOnTheBusRemovesThatItem)
{
    auto clip = add(media, MT_Video, "clip");
    waitInitialised(*clip);
    OvMsgEngine::instance()->sendMessage(OvLibraryMessage::RemoveItemById, clip->safeId(), false);
    OvMsgEngine::instance()->sendMessage(OvLibraryMessage::RemoveItemById, createGuid(), false);
    EXPECT_EQ(manager.itemCount(), 0);
}

TEST_F(MediaManagerTest, DeletingAnItemInAPlayListLetsTheListGoOfItAndKeepsTheList)
{
    auto clip = add(media, MT_Video, "clip");
    auto other = add(media, MT_Video, "other");
    waitInitialised(*clip);
    waitInitialised(*other);
    std::shared_ptr<OvPlayListMediaItem> list(
        OvPlayListMediaItem::create(nullptr, createGuid(), "list", {{clip->safeId()}, {other->safeId()}}));
    ASSERT_TRUE(manager.addItem(media, list));
    ASSERT_EQ(list->followedCreators().size(), 2);
    ASSERT_TRUE(clip->hasUsers());
    const QString clipId = clip->safeId();
    std::weak_ptr<TestItem> watch = clip;
    clip.reset();

    OvMsgEngine::instance()->sendMessage(OvLibraryMessage::RemoveItemById, clipId, false);
    EXPECT_EQ(manager.itemById(clipId), nullptr);
    // The list follows only what is left, so nothing of it points at the
    // deleted item once that item is freed.
    EXPECT_TRUE(waitFor([&watch] { return watch.expired(); }));
    EXPECT_EQ(list->followedCreators(), QList<OvCoreMediaCreator *>{other.get()});
    EXPECT_EQ(manager.itemById(list->safeId()), list.get());
    EXPECT_TRUE(list->hasLiveEntry());
    EXPECT_EQ(manager.itemById(other->safeId()), other.get());
    EXPECT_TRUE(other->hasUsers());
}

TEST_F(MediaManagerTest, DeletingAnItemThatIsPlayedChangesNothing)
{
    // Its cores are stand-ins a player takes.
    struct PlayedItem : TestItem
    {
        PlayedItem() : TestItem(MT_Video, QStringLiteral("played")) {}
        ~PlayedItem() override { releaseAllCores(); }
        IOrvaneRenderObject *createCoreMedia(int) override
        {
            return static_cast<IOrvaneFile *>(new OvStandInFileRender());
        }
        bool deleteCoreMedia(IOrvaneRenderObject *core) override { return core->Release(), true; }
    };
    auto played = add<PlayedItem>(media);
    waitInitialised(*played);
    std::shared_ptr<OvPlayListMediaItem> list(
        OvPlayListMediaItem::create(nullptr, createGuid(), "list", {{played->safeId()}}));
    ASSERT_TRUE(manager.addItem(media, list));
    MediaTestUser player;
    ASSERT_NE(player.createCore(played.get(), 0), nullptr);

    EXPECT_FALSE(manager.deleteItem(played.get()));
    EXPECT_EQ(manager.itemById(played->safeId()), played.get());
    EXPECT_EQ(list->followedCreators(), QList<OvCoreMediaCreator *>{played.get()});
    EXPECT_FALSE(manager.deleteItem(nullptr));

    // Once the player lets go, the delete goes through.
    player.releaseAll();
    EXPECT_TRUE(manager.deleteItem(played.get()));
    EXPECT_TRUE(list->followedCreators().isEmpty());
    EXPECT_EQ(manager.itemById(list->safeId()), list.get());
}

TEST_F(MediaManagerTest, ATreeWithAnItemInUseStaysAndAnEmptiedTreeGoes)
{
    OvMediaGroup *folder = addGroup("folder", 1, media);
    auto a = add(folder, MT_Video, "a");
    auto b = add(folder, MT_Video, "b");
    waitInitialised(*a);
    waitInitialised(*b);
    MediaTestUser user;
    user.attach(b.get());
    OvBusRecorder bus{OvLibraryMessage::GroupDeleting};

    EXPECT_FALSE(manager.removeNodeTree(media));
    EXPECT_EQ(folder->children(), QList<OvMediaNode *>{b.get()});
    EXPECT_EQ(media->children(), QList<OvMediaNode *>{folder});
    EXPECT_TRUE(bus.ids.isEmpty());

    user.detach(b.get());
    manager.setActiveGroup(media);
    EXPECT_TRUE(manager.removeNodeTree(media));
    EXPECT_EQ(bus.ids, (QList<int>{OvLibraryMessage::GroupDeleting, OvLibraryMessage::GroupDeleting}));
    EXPECT_EQ(manager.activeGroup(), nullptr);
    EXPECT_TRUE(manager.topGroups().isEmpty());
    EXPECT_EQ(manager.itemCount(), 0);
}

TEST_F(MediaManagerTest, ClearEmptiesTheLibrariesKeepsTheRootAndPostsTheKeyChange)
{
    OvMediaGroup *prePlans = addGroup("预案", OvMediaLibraryManager::prePlansGroupType);
    add<TestPrePlan>(addGroup("show", 1, prePlans), "opening");
    add(media, MT_PlayList, "list");
    auto held = add(media, MT_Picture, "still");
    waitInitialised(*held);
    MediaTestUser user;
    user.attach(held.get());
    OvBusRecorder bus{OvLibraryMessage::KvKeysChanged};

    manager.clear();
    ASSERT_TRUE(waitFor([&bus] { return bus.ids.size() == 1; }));
    // The item in use is forgotten, not asked about.
    EXPECT_EQ(manager.itemCount(), 0);
    EXPECT_EQ(manager.groupOfType(OvMediaLibraryManager::prePlansGroupType), nullptr);
    EXPECT_EQ(manager.root()->name(), "MediaRoot");
    EXPECT_EQ(manager.root()->groupType(), OvMediaLibraryManager::rootGroupType);
    user.detach(held.get());
    held->parent()->removeChild(held.get(), false);
}

// Notes whether each item that left its group was out of it when it said
// so.
class LeftGroupRecorder : public OvBusRecorder
{
public:
    LeftGroupRecorder()
        : OvBusRecorder{OvLibraryMessage::ItemLeftGroup}
    {
    }
    int stillInAGroup = 0;

protected:
    void customEvent(QEvent *event) override
    {
        OvBusRecorder::customEvent(event);
        if (auto *item = static_cast<OvMediaItemBase *>(pointers.last()); item && item->parent())
            ++stillInAGroup;
    }
};

// A library of thousands of files in one group, with a play list among them
// and a sub-group holding a pre-plan: the clear takes every item out of its
// group, the indexes and the watcher, says so once per item (the pre-plan
// and the play list first, the files in the order the group shows them) and
// deletes every group.
TEST_F(MediaManagerTest, ClearOfOneLargeGroupLeavesNoItemIndexOrWatchBehind)
{
    constexpr int files = 3000;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OvMediaGroup *sub = addGroup("show", 1, media);
    std::vector<std::shared_ptr<TestItem>> items;
    std::vector<std::shared_ptr<TestItem>> clips;
    for (int i = 0; i < files; ++i) {
        const QString path = folder.filePath(QStringLiteral("clip%1.mp4").arg(i));
        ASSERT_TRUE(writeFile(path));
        clips.push_back(add(media, MT_Video, QStringLiteral("clip%1").arg(i), path));
        items.push_back(clips.back());
        if (i == files / 2)
            items.push_back(add(media, MT_PlayList, "list"));
    }
    const auto cue = add<TestPrePlan>(sub, "opening");
    items.push_back(cue);
    ASSERT_TRUE(waitFor([this] { return !manager.initialisationsPending(); }));
    ASSERT_FALSE(manager.watcher()->watchedDirectories().isEmpty());
    ASSERT_EQ(manager.itemByPath(clips.front()->path()), clips.front().get());
    QList<void *> shownOrder;
    for (OvMediaNode *child : media->children())
        if (child->kind() == OvMediaNode::MediaItemNode && static_cast<OvMediaItemBase *>(child)->mediaType() == MT_Video)
            shownOrder.append(static_cast<OvMediaItemBase *>(child));

    OvBusRecorder leaving{OvLibraryMessage::ItemLeaving};
    LeftGroupRecorder left;
    OvBusRecorder groups{OvLibraryMessage::GroupDeleting};
    manager.clear();

    EXPECT_EQ(manager.itemCount(), 0);
    EXPECT_TRUE(manager.topGroups().isEmpty());
    EXPECT_TRUE(manager.root()->isEmpty());
    EXPECT_TRUE(manager.watcher()->watchedDirectories().isEmpty());
    int stayed = 0;
    for (const auto &item : items) {
        const bool gone = !item->parent() && item->isRemoved() && !manager.itemById(item->safeId()) &&
                          (item->path().isEmpty() || (!manager.hasItemWithPath(item->path()) &&
                                                      manager.watcher()->useCount(item->path()) == 0));
        stayed += !gone;
    }
    EXPECT_EQ(stayed, 0);

    ASSERT_EQ(leaving.ids.size(), int(items.size()));
    ASSERT_EQ(left.ids.size(), int(items.size()));
    EXPECT_EQ(left.stillInAGroup, 0);
    EXPECT_EQ(leaving.pointers, left.pointers);
    EXPECT_EQ(left.pointers.value(0), static_cast<void *>(static_cast<OvMediaItemBase *>(cue.get())));
    EXPECT_EQ(left.pointers.value(1), static_cast<void *>(items.at(files / 2 + 1).get()));
    EXPECT_EQ(left.pointers.mid(2), shownOrder);
    EXPECT_EQ(groups.pointers, (QList<void *>{static_cast<OvMediaNode *>(sub), static_cast<OvMediaNode *>(media)}));

    // The next project's library fills the room the first one left: each
    // new item is found by GUID and by path, none of the first.
    OvMediaGroup *next = addGroup("next", 1);
    std::vector<std::shared_ptr<TestItem>> nextClips;
    for (int i = 0; i < files; ++i)
        nextClips.push_back(add(next, MT_Video, QStringLiteral("next%1").arg(i),
                                folder.filePath(QStringLiteral("next%1.mp4").arg(i))));
    ASSERT_EQ(manager.itemCount(), files);
    int found = 0;
    for (const auto &clip : nextClips)
        found += manager.itemById(clip->safeId()) == clip.get() && manager.itemByPath(clip->path()) == clip.get();
    EXPECT_EQ(found, files);
    EXPECT_EQ(manager.itemById(clips.front()->safeId()), nullptr);
    EXPECT_FALSE(manager.hasItemWithPath(clips.front()->path()));
}

// A project closed while additions still wait for a worker (here a batch
// that has not let any start) drops those initialisations: the close ends
// at once instead of waiting out each item's time-out.
TEST_F(MediaManagerTest, ClearDropsQueuedInitialisationsWithoutWaitingForThem)
{
    manager.beginBatch();
    std::vector<std::weak_ptr<TestItem>> queued;
    for (int i = 0; i < 3; ++i)
        queued.push_back(add(media, MT_Video, QString("queued%1").arg(i)));
    QElapsedTimer clock;
    clock.start();
    manager.clear();
    EXPECT_LT(clock.elapsed(), OvMediaLibraryManager::removeWaitMs / 2);
    EXPECT_EQ(manager.itemCount(), 0);
    for (const auto &item : queued)
        EXPECT_TRUE(item.expired()) << "a dropped job keeps no item";
    manager.endBatch();
}

// The items added during a batch join the queue together when it ends; one
// removed meanwhile never runs, and one queued twice runs once.
TEST_F(MediaManagerTest, ABatchsItemsStartWhenItEndsAndOneRemovedMeanwhileNeverRuns)
{
    manager.beginBatch();
    std::vector<std::shared_ptr<TestItem>> kept;
    for (int i = 0; i < 3; ++i)
        kept.push_back(add(media, MT_Video, QString("kept%1").arg(i)));
    auto removed = add(media, MT_Video, "removed");
    manager.startJob(kept.front().get());
    EXPECT_TRUE(manager.initialisationsPending());
    std::weak_ptr<TestItem> watch = removed;
    OvMediaItemBase *raw = removed.get();
    removed.reset();
    ASSERT_TRUE(manager.removeItem(raw));
    EXPECT_TRUE(watch.expired()) << "the batch gave the removed item's handle back";
    for (const auto &item : kept)
        EXPECT_EQ(item->initialisations.load(), 0) << "nothing runs before the batch ends";

    manager.endBatch();
    ASSERT_TRUE(waitFor([this] { return !manager.initialisationsPending(); }));
    for (const auto &item : kept) {
        waitInitialised(*item);
        EXPECT_EQ(item->initialisations.load(), 1);
    }
}

// Items added in a long loop reach the workers many at a time, the last
// ones when the event loop runs; each initialises once, and one removed
// straight after its addition is given back without being waited for.
TEST_F(MediaManagerTest, EveryItemOfALongLoopInitialisesOnceAndOneRemovedAtOnceIsGivenBack)
{
    constexpr int count = 1500;
    std::vector<std::shared_ptr<TestItem>> kept;
    for (int i = 0; i < count; ++i)
        kept.push_back(add(media, MT_Video, QString("loop%1").arg(i), QString("/media/loop/clip%1.mp4").arg(i)));
    auto removed = add(media, MT_Video, "removed");
    std::weak_ptr<TestItem> watch = removed;
    OvMediaItemBase *raw = removed.get();
    removed.reset();
    ASSERT_TRUE(manager.removeItem(raw));
    EXPECT_TRUE(waitFor([&watch] { return watch.expired(); }));

    ASSERT_TRUE(waitFor([this] { return !manager.initialisationsPending(); }));
    for (const auto &item : kept) {
        waitInitialised(*item);
        ASSERT_EQ(item->initialisations.load(), 1) << qPrintable(item->name());
    }
    EXPECT_EQ(manager.itemCount(), count);
    EXPECT_EQ(manager.itemByPath("/media/loop/clip0.mp4"), kept.front().get());
}

TEST_F(MediaManagerTest, BatchesNestAndAnUnmatchedEndStillEnds)
{
    OvBusRecorder bus{OvLibraryMessage::BatchBegins, OvLibraryMessage::BatchEnds};
    manager.beginBatch();
    manager.beginBatch();
    EXPECT_TRUE(manager.isBatching());
    manager.endBatch();
    manager.endBatch();
    EXPECT_FALSE(manager.isBatching());
    manager.endBatch();
    EXPECT_EQ(bus.ids, (QList<int>{OvLibraryMessage::BatchBegins, OvLibraryMessage::BatchEnds,
                                   OvLibraryMessage::BatchEnds}));
}

TEST_F(MediaManagerTest, LookupsByTypeLeaveOutTheTemporaryLibrary)
{
    OvMediaGroup *prePlans = addGroup("预案", OvMediaLibraryManager::prePlansGroupType);
    OvMediaGroup *temporary = addGroup("临时", OvMediaLibraryManager::temporaryGroupType);
    OvMediaGroup *show = addGroup("show", 1, prePlans);
    OvMediaGroup *act = addGroup("act", 1, show);
    auto kept = add<TestPrePlan>(show, "opening");
    add<TestPrePlan>(temporary, "default");
    add(media, MT_Video, "clip");

    EXPECT_EQ(manager.mediaItemsOfType(MT_PrePlan), QList<OvMediaItemBase *>{kept.get()});
    EXPECT_EQ(manager.mediaItemsOfType(MT_PrePlan | MT_Video).size(), 2);
    EXPECT_EQ(manager.groupOfType(OvMediaLibraryManager::temporaryGroupType), temporary);
    EXPECT_EQ(manager.groupByName("预案"), prePlans);
    EXPECT_FALSE(manager.hasGroupNamed("nothing"));
    EXPECT_EQ(manager.topGroups(), (QList<OvMediaGroup *>{media, prePlans, temporary}));
    EXPECT_EQ(manager.allPrePlanGroups(), (QList<OvMediaGroup *>{show, act}));
    const auto labelled = manager.prePlanGroups();
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.first().first, "show-opening");
    EXPECT_EQ(labelled.first().second, kept.get());
}

TEST_F(MediaManagerTest, TheNextPlayListNameFillsTheFirstGap)
{
    const QString stem = QStringLiteral("播放列表");
    EXPECT_EQ(manager.nextPlayListName(), stem + "1");
    OvMediaGroup *lists = addGroup("lists", OvMediaLibraryManager::playListsGroupType);
    add(lists, MT_PlayList, stem + "1");
    add(lists, MT_PlayList, stem + "3");
    EXPECT_EQ(manager.nextPlayListName(), stem + "2");
}

TEST_F(MediaManagerTest, TheKvPictureModeFollowsTheMainKvGroupAndTheRunTimeSetting)
{
    OvMediaGroup *prePlans = addGroup("预案", OvMediaLibraryManager::prePlansGroupType);
    auto *mainKv = new OvMediaGroup(OvMediaKinds::mainKvGroupId(), "KV", 1);
    prePlans->addChild(mainKv, -1, false);
    EXPECT_TRUE(manager.hasMainKvGroup());
    EXPECT_EQ(manager.kvPicMode(), 0);
    manager.setActiveGroup(media);
    EXPECT_EQ(manager.kvPicMode(), 0);
    manager.setActiveGroup(mainKv);
    OvConfiger::instance()->setConfigValue("RT_PIC_KV", false);
    EXPECT_EQ(manager.kvPicMode(), 1);
    OvConfiger::instance()->setConfigValue("RT_PIC_KV", true);
    EXPECT_EQ(manager.kvPicMode(), 2);
    OvConfiger::instance()->removeConfigValue("RT_PIC_KV");
}
