// The pre-plan cache commands on the real cacher: a pre-plan is cached, and
// made the one in use when asked, unless a media item of it has 7680 x 4320
// pixels or more; the refusal is told to the operator only for an in-use
// caching on a station outside a network or in the master or slave role.
// A peer's commands drop one cached pre-plan or every one.
#include "LibraryCommandsTestSupport.h"

#include "../../library/tests/CacherTestPacks.h"
#include "../../library/tests/LibraryTestItems.h"

#include "commands/PreplanCachePrePlan.h"
#include "commands/PreplanClearCache.h"
#include "commands/PreplanPreOpen.h"
#include "commands/PreplanPushOut.h"
#include "commands/PreplanRemoveCache.h"

#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"

#include "OvHostProgramRegistry.h"

#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvStandInFileRender.h"
#include "support/OvWaitUntil.h"

#include <QLabel>

namespace PreplanCacheCommandsTest {

using namespace CmdImpl::Preplan;
using LibraryCommandsTest::LibraryTest;

// A clip whose cores are stand-ins that count as loaded.
class Clip : public ::LibraryTest::TestItem
{
public:
    Clip(int width, int height) : TestItem(MT_Video, QStringLiteral("clip"))
    {
        record()->width = width;
        record()->height = height;
    }
    ~Clip() override { releaseAllCores(); }
    IOrvaneRenderObject *createCoreMedia(int) override
    {
        return ++made, static_cast<IOrvaneFile *>(new OvStandInFileRender());
    }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return core->Release(), true; }
    std::atomic<int> made{0};
};

struct CacheTest : ::LibraryCommandsTest::LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        cues = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
    }
    void TearDown() override
    {
        cacher()->clearCacheAndWait();
        cacher()->setManualPrePlan(nullptr);
    }
    static OvPrePlanCacher *cacher() { return OvPrePlanCacher::instance(); }
    OvPrePlanMediaItem *prePlanOf(int width, int height)
    {
        auto clip = std::make_shared<Clip>(width, height);
        EXPECT_TRUE(manager.addItem(media, clip));
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), ::LibraryTest::programWith({{createGuid(), clip->safeId()}}),
                                                         QStringLiteral("cue"), cues, PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(cues, item));
        return item.get();
    }
    static bool settled() { return ::LibraryTest::waitFor([] { return !cacher()->isBusy(); }); }
    static OvDataPack guidPack(const OvPrePlanMediaItem *prePlan)
    {
        OvDataPack pack;
        pack.setValue(OvDataPack::positionalKey(0), prePlan->guid());
        return pack;
    }

    OvMediaGroup *cues = nullptr;
};

TEST_F(CacheTest, OnlyPrePlansBelowEightKAreCached)
{
    OvPrePlanMediaItem *fits = prePlanOf(7680, 4319);
    OvPrePlanMediaItem *tooLarge = prePlanOf(7680, 4320);
    OvPrePlanMediaItem *huge = prePlanOf(65536, 65536);    // the pixel count passes 32 bits
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CachePrePlan>(fits, false, false)).executed);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CachePrePlan>(tooLarge, false, false)).executed);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CachePrePlan>(huge, false, false)).executed);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(cacher()->isCachedOrCaching(fits));
    EXPECT_FALSE(cacher()->isCachedOrCaching(tooLarge));
    EXPECT_FALSE(cacher()->isCachedOrCaching(huge));
    EXPECT_EQ(cacher()->manualPrePlan(), nullptr);

    // Cached already: no second caching, but it becomes the one in use.
    ASSERT_TRUE(runAsPeer(std::make_shared<CachePrePlan>(fits, true, false)));
    ASSERT_TRUE(settled());
    EXPECT_EQ(cacher()->manualPrePlan(), fits);
    EXPECT_TRUE(cacher()->isCachedOrCaching(fits));
}

TEST_F(CacheTest, TheRefusalIsToldOnlyForAnInUseCachingWhereTheOperatorIsMeantToSeeIt)
{
    OvPrePlanMediaItem *tooLarge = prePlanOf(7680, 4320);
    struct Case
    {
        const char *what;
        bool core;
        int role;
        bool inUse;
        bool told;
    } cases[] = {
        {"no network, in use", false, 16, true, true},      {"no network, not in use", false, 2, false, false},
        {"master in a network", true, 2, true, true},        {"slave in a network", true, 8, true, true},
        {"display in a network", true, 16, true, false},     {"backup in a network", true, 4, true, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        OvRecordingStationNetwork network;
        network.coreLoaded = test.core;
        network.role = test.role;
        QString text;
        OvDialogAutoAnswer answers;
        answers.setTimeout(5000);
        if (test.told)
            answers.run([&text](QWidget *dialog) {
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    text += label->text();
                dialog->close();
            });
        ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CachePrePlan>(tooLarge, test.inUse, false)).executed);
        EXPECT_EQ(answers.answered(), test.told ? 1 : 0);
        EXPECT_EQ(answers.timedOut(), 0);
        if (test.told) {
            EXPECT_TRUE(text.contains(QStringLiteral("8k及以上大分辨率素材"))) << qPrintable(text);
        }
        EXPECT_FALSE(cacher()->isCachedOrCaching(tooLarge));
        EXPECT_EQ(cacher()->manualPrePlan(), nullptr);
    }
}

TEST_F(CacheTest, PeersDropOneCachedPrePlanOrEveryOne)
{
    OvPrePlanMediaItem *first = prePlanOf(1920, 1080);
    OvPrePlanMediaItem *second = prePlanOf(1280, 720);
    OvPrePlanMediaItem *never = prePlanOf(640, 480);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CachePrePlan>(first, true, false)).executed);
    ASSERT_TRUE(settled());

    const OvCMD::CommandPtr removeNever = OvCMD::createCommand(RemoveCache::typeId, guidPack(never));
    ASSERT_TRUE(runAsPeer(removeNever));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(cacher()->isCachedOrCaching(first)) << "nothing changes";
    EXPECT_EQ(cacher()->manualPrePlan(), first);

    ASSERT_TRUE(runAsPeer(OvCMD::createCommand(RemoveCache::typeId, guidPack(first))));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(cacher()->isCachedOrCaching(first));
    EXPECT_EQ(cacher()->manualPrePlan(), nullptr) << "the pre-plan in use was dropped";

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CachePrePlan>(second, false, false)).executed);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(cacher()->isCachedOrCaching(second));

    ASSERT_TRUE(runAsPeer(OvCMD::createCommand(ClearCache::typeId, OvDataPack())));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(cacher()->isCachedOrCaching(second));
    ASSERT_TRUE(runAsPeer(OvCMD::createCommand(ClearCache::typeId, OvDataPack()))) << "nothing cached: still fine";
}

struct RegisteredStages : OvStages
{
    RegisteredStages() { install(this); }
    ~RegisteredStages() override { install(nullptr); }
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
};

// A pre-plan of one program whose layer places the clips in this order.
OvPrePlanMediaItem *prePlanPlacing(const QList<Clip *> &clips, OvMediaGroup *group, QStringList *fileGuids)
{
    OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Cue"), {createGuid()});
    OvDataPack layer = program.firstChild().firstChild();
    for (Clip *clip : clips) {
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.resourceid = clip->safeId();
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        record.toPack(file);
        layer.appendChild(file);
        fileGuids->append(record.guid);
    }
    return OvPrePlanMediaItem::makeFromProgramPacks(createGuid(), {program}, QStringLiteral("Cue"), 2, 0, group, false);
}

TEST_F(CacheTest, AWorkingCopyOpenedOnTheOutputTakesTheCoresCachedForItsSource)
{
    OvProgramManager *programs = OvProgramManager::instance();
    programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
    RegisteredStages stages;
    OvStageItem real{OvStageItem::realOutputGuid, QStringLiteral("Real")};
    OvSwitchDetector::instance();
    manager.makeDefaultGroups(false);
    auto clip = std::make_shared<Clip>(1920, 1080);
    auto other = std::make_shared<Clip>(1280, 720);
    ASSERT_TRUE(manager.addItem(media, clip) && manager.addItem(media, other));
    QStringList sourceFiles;
    OvPrePlanMediaItem *cue = prePlanPlacing({clip.get(), other.get(), clip.get()}, cues, &sourceFiles);
    ASSERT_NE(cue, nullptr);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CachePrePlan>(cue, false, false)).executed);
    ASSERT_TRUE(settled());
    ASSERT_EQ(clip->made + other->made, 3);
    QList<IOrvaneMedia *> cached;
    for (const QString &file : sourceFiles)
        cached << cacher()->cachedCore(cue->guid(), file);
    ASSERT_FALSE(cached.contains(nullptr));

    // The copy's files have GUIDs of their own; each takes the core cached
    // for the source's file in its place, and nothing is opened again.
    auto open = std::make_shared<PreOpen>(cue, createGuid(), QMap<QString, QString>(), &real);
    open->setSyncFlags(0);
    ASSERT_TRUE(OvCMD::executeCommand(open).executed);
    ASSERT_NE(open->result(), nullptr);
    const QList<OvProgramItem *> incoming = open->result()->programs(false);
    ASSERT_EQ(incoming.size(), 1);
    const QList<std::shared_ptr<OvProgramFileItem>> files = incoming.first()->getLayer(0)->fileList();
    ASSERT_EQ(files.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(files.at(i)->guid(), sourceFiles.at(i));
        EXPECT_EQ(files.at(i)->coreObj(), cached.at(i)) << "file " << i;
    }
    EXPECT_EQ(clip->made + other->made, 3);
    EXPECT_TRUE(settled());
    EXPECT_FALSE(cacher()->hasEntry(cue->guid())) << "the output used the source's cache up";

    OvBusRecorder bus{PushOut::switchEndMessage};
    auto push = std::make_shared<PushOut>(open->result(), false, 0, 0, 0);
    push->setSyncFlags(0);
    OvCMD::executeCommand(push);
    EXPECT_TRUE(OvTest::turnEventsUntil([&bus] { return !bus.ids.isEmpty(); }));
    for (OvProgramItem *program : programs->programs())
        program->close();
    EXPECT_TRUE(OvTest::turnEventsUntil([] { return OvSwitchDetector::instance()->isIdle(); }));
    programs->setRegistry(nullptr);
}

} // namespace PreplanCacheCommandsTest
