// The pre-plan cacher: the order of its jobs and the pre-plan's cache
// states, clones sharing one core, files that go on from their progress left
// closed, a second pre-plan cancelling the first or taking over its open
// cores, the release of a pre-plan that leaves the library, refused
// oversized media and the report for the sync pack.
#include "CacherTestPacks.h"
#include "LibraryTestItems.h"
#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/st_MediaInfoStru.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramFileItem.h"
#include "support/OvStandInFileRender.h"

#include "interfaces/IOrvaneMedia.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

// A media item whose cores are stand-ins that count as loaded.
class CoreItem : public TestItem
{
public:
    CoreItem() : TestItem(MT_Video, QStringLiteral("clip")) {}
    ~CoreItem() override { releaseAllCores(); }
    IOrvaneRenderObject *createCoreMedia(int) override { return ++made, static_cast<IOrvaneFile *>(new OvStandInFileRender()); }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return ++deleted, core->Release(), true; }

    std::atomic<int> made{0};
    std::atomic<int> deleted{0};
};

struct Handled
{
    int action;
    QString prePlan;
    bool complete;
    bool operator==(const Handled &o) const
    {
        return action == o.action && prePlan == o.prePlan && complete == o.complete;
    }
};

struct PrePlanCacherTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    void SetUp() override
    {
        media = new OvMediaGroup(createGuid(), QStringLiteral("media"), 1);
        cues = new OvMediaGroup(createGuid(), QStringLiteral("cues"), 8);
        manager.root()->addChild(media, -1, false);
        manager.root()->addChild(cues, -1, false);
        QObject::connect(&cacher, &OvPrePlanCacher::jobHandled, [this](int action, const QString &id, bool complete) {
            handled.append({action, id, complete});
        });
    }

    std::shared_ptr<CoreItem> addMedia()
    {
        auto item = std::make_shared<CoreItem>();
        EXPECT_TRUE(manager.addItem(media, item));
        return item;
    }

    std::shared_ptr<OvPrePlanMediaItem> addPrePlan(const QList<FileSpec> &files)
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), programWith(files), QStringLiteral("cue"),
                                                         cues, PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(cues, item));
        return item;
    }

    bool settle()
    {
        return waitFor([this] { return !cacher.isBusy(); });
    }

    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    OvMediaGroup *cues = nullptr;
    QList<Handled> handled;
    OvPrePlanCacher cacher;
};

} // namespace

TEST_F(PrePlanCacherTest, OpensGroupByGroupThenFinishesAndClonesShareTheirCore)
{
    auto clip = addMedia();
    auto other = addMedia();
    auto ongoing = addMedia();
    auto cue = addPrePlan({{"{f1}", clip->safeId(), "{clone-x}"},
                           {"{f2}", clip->safeId(), "{clone-x}"},
                           {"{f3}", other->safeId()},
                           {"{f4}", ongoing->safeId(), "{nullptr_guid}", true}});
    QSignalSpy states(cue.get(), &OvPrePlanMediaItem::cacheStateChanged);

    cacher.cachePrePlan(cue.get());
    EXPECT_EQ(cue->cacheState(), PCS_Caching);
    EXPECT_TRUE(cacher.isCachedOrCaching(cue.get()));
    // The release of the earlier caches runs first; the count leaves it out.
    EXPECT_EQ(cacher.pendingJobCount(), 3);
    ASSERT_TRUE(settle());

    const QList<Handled> expected = {{PCA_ReleaseAll, QString(), true},
                                     {PCA_Open, cue->guid(), false},
                                     {PCA_Open, cue->guid(), false},
                                     {PCA_Finish, cue->guid(), true}};
    EXPECT_EQ(handled, expected);
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states.at(0).first().toInt(), PCS_Caching);
    EXPECT_EQ(states.at(1).first().toInt(), PCS_Cached);

    IOrvaneMedia *first = cacher.cachedCore(cue->guid(), "{f1}");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cacher.cachedCore(cue->guid(), "{f2}"), first);
    EXPECT_NE(cacher.cachedCore(cue->guid(), "{f3}"), nullptr);
    EXPECT_EQ(cacher.cachedCore(cue->guid(), "{f4}"), nullptr);
    EXPECT_EQ(clip->made, 1);
    EXPECT_EQ(ongoing->made, 0);

    // Cached and not being released: asking again changes nothing.
    cacher.cachePrePlan(cue.get());
    EXPECT_EQ(cacher.pendingJobCount(), 0);

    cacher.removeCache(cue.get());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(cacher.hasEntry(cue->guid()));
    EXPECT_EQ(cue->cacheState(), PCS_None);
    EXPECT_EQ(clip->deleted, 1);   // the cacher was the core's only user
}

TEST_F(PrePlanCacherTest, CachingAnotherPrePlanWhileOneIsCachingCancelsIt)
{
    auto clip = addMedia();
    auto a = addPrePlan({{"{a1}", clip->safeId()}, {"{a2}", clip->safeId()}});
    auto b = addPrePlan({{"{b1}", clip->safeId()}});
    cacher.cachePrePlan(a.get());
    cacher.cachePrePlan(b.get());

    // A's openings are dropped and its end comes back as cancelled.
    QList<Handled> queued;
    for (const st_PreplanCacheActionInfoStru &job : cacher.queuedJobs())
        queued.append({job.action, job.prePlanId, job.bComplete});
    const QList<Handled> expected = {{PCA_Finish, a->guid(), false},
                                     {PCA_ReleaseAll, QString(), true},
                                     {PCA_Open, b->guid(), false},
                                     {PCA_Finish, b->guid(), true}};
    EXPECT_EQ(queued, expected);

    ASSERT_TRUE(settle());
    EXPECT_EQ(a->cacheState(), PCS_None);
    EXPECT_FALSE(cacher.hasEntry(a->guid()));
    EXPECT_EQ(b->cacheState(), PCS_Cached);
    EXPECT_NE(cacher.cachedCore(b->guid(), "{b1}"), nullptr);
}

TEST_F(PrePlanCacherTest, TheNextPrePlanTakesOverTheOpenCoresOfTheLast)
{
    auto shared = addMedia();
    auto onlyA = addMedia();
    auto a = addPrePlan({{"{a1}", shared->safeId()}, {"{a2}", onlyA->safeId()}});
    auto b = addPrePlan({{"{b1}", shared->safeId()}});
    cacher.cachePrePlan(a.get());
    ASSERT_TRUE(settle());
    IOrvaneMedia *open = cacher.cachedCore(a->guid(), "{a1}");
    ASSERT_NE(open, nullptr);

    cacher.cachePrePlan(b.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(cacher.cachedCore(b->guid(), "{b1}"), open);
    EXPECT_EQ(shared->made, 1);
    EXPECT_EQ(shared->deleted, 0);   // never closed on the way
    EXPECT_EQ(onlyA->deleted, 1);    // A's other core went back
    EXPECT_EQ(a->cacheState(), PCS_None);
    EXPECT_EQ(b->cacheState(), PCS_Cached);
}

TEST_F(PrePlanCacherTest, APrePlanLeavingTheLibraryGivesItsCacheBack)
{
    auto clip = addMedia();
    auto cue = addPrePlan({{"{f1}", clip->safeId()}});
    cacher.cachePrePlan(cue.get());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(cacher.hasEntry(cue->guid()));

    OvMsgEngine::instance()->sendPointer(cue.get(), OvLibraryMessage::ItemLeaving, cue.get(), false);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(cacher.hasEntry(cue->guid()));
    EXPECT_EQ(clip->deleted, 1);
}

TEST_F(PrePlanCacherTest, RemovingAPrePlanWithoutACacheQueuesNothing)
{
    auto cue = addPrePlan({});
    cacher.removeCache(cue.get());
    EXPECT_EQ(cacher.pendingJobCount(), 0);
    EXPECT_TRUE(cacher.queuedJobs().isEmpty());
}

TEST_F(PrePlanCacherTest, OversizedMediaIsRefused)
{
    struct Case
    {
        int width;
        int height;
        bool oversized;
    };
    for (const Case &c : {Case{7680, 4320, true}, Case{7679, 4320, false}, Case{16000, 9000, true}}) {
        auto clip = addMedia();
        clip->record()->width = c.width;
        clip->record()->height = c.height;
        auto cue = addPrePlan({{createGuid(), clip->safeId()}});
        EXPECT_EQ(OvPrePlanCacher::hasOversizedMedia(cue.get()), c.oversized) << c.width << "x" << c.height;
    }
}

TEST_F(PrePlanCacherTest, TheReportNamesEachCacheAndTheManualOne)
{
    const OvDataPack empty = cacher.cacheReportPack();
    EXPECT_EQ(empty.name(), QStringLiteral("runtime_PrePlanCaches"));
    EXPECT_EQ(empty.childCount(), 0);

    auto clip = addMedia();
    auto cue = addPrePlan({{"{f1}", clip->safeId()}});
    cacher.setManualPrePlan(cue.get());
    cacher.cachePrePlan(cue.get());
    ASSERT_TRUE(settle());
    const OvDataPack report = cacher.cacheReportPack();
    ASSERT_EQ(report.childCount(), 1);
    EXPECT_EQ(report.firstChild().name(), QStringLiteral("runtime_OneCache"));
    EXPECT_EQ(report.firstChild().value("runtime_cachePreplanId").toString(), cue->guid());
    EXPECT_TRUE(report.firstChild().value("runtime_bManualCache").toBool());

    cacher.removeCache(cue.get());
    EXPECT_EQ(cacher.manualPrePlan(), nullptr);
}

TEST_F(PrePlanCacherTest, AFiredPrePlansFilesTakeTheCoresOpenedForThem)
{
    auto clip = addMedia();
    auto cue = addPrePlan({{"{f1}", clip->safeId()}});
    cacher.cachePrePlan(cue.get());
    ASSERT_TRUE(settle());
    const QList<st_ProgramFileInfoStru> files = OvPrePlanCacher::programFiles(cue.get());
    ASSERT_EQ(files.size(), 1);

    const std::shared_ptr<OvProgramFileItem> fired = OvProgramFileKinds::makeFromRecord(files.first(), nullptr, true);
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->coreObj(), cacher.cachedCore(cue->guid(), "{f1}"));
    EXPECT_EQ(clip->made, 1) << "nothing opened again";

    // A record of another media item is not given the cached core.
    st_ProgramFileInfoStru stranger = files.first();
    stranger.resourceid = addMedia()->safeId();
    EXPECT_EQ(cacher.openCoreFor(stranger), nullptr);
}
