// The thumbnail of a pre-plan, taken by the real player core from the canvas
// of the stage the pre-plan shows on: only while it shows there, through a
// file of its own that does not stay behind.
#include "LibraryTestItems.h"
#include "PrePlanTestSupport.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"

#include "support/OvBusRecorder.h"
#include "support/OvFixedCanvas.h"

#include "interfaces/IOrvaneRenderTarget.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

class CoreStage : public OvStageItem
{
public:
    CoreStage(const QString &guid, IOrvaneRenderTarget *target) : m_guid(guid), m_canvas(target, QStringLiteral("Canvas"), this) {}
    QString guid() const override { return m_guid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return &m_canvas; }
    void endPerform(OvProgramItem *) override {}

private:
    QString m_guid;
    OvTest::FixedCanvas m_canvas;
};

struct PrePlanThumbnailTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *cues = nullptr;
    OpenProject project;
    RealPlayer loader;
    IVideoPlayerCOM *player = nullptr;
    IOrvaneRenderTarget *target = nullptr;
    std::vector<std::unique_ptr<OvProgramItem>> programs;

    void SetUp() override
    {
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        ASSERT_EQ(player->CreateRenderTarget(&target), S_OK);
        target->BindCanvas();
        target->SetSize(640, 360);
        ASSERT_TRUE(waitFor([this] {
            int32_t width = 0;
            int32_t height = 0;
            target->GetSize(&width, &height);
            return width == 640 && height == 360;
        })) << "the canvas takes its size";
        cues = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
        manager.root()->addChild(cues, -1, false);
        OvProjectImages::install(&project);
        OvVideoPlayerLoader::install(&loader);
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    }
    void TearDown() override
    {
        programs.clear();
        if (target)
            player->RemoveRenderTarget(target);
        OvVideoPlayerLoader::install(nullptr);
        OvProjectImages::install(nullptr);
    }

    std::shared_ptr<OvPrePlanMediaItem> prePlanShownOn(OvStageItem *stage)
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), QStringLiteral("A"), cues,
                                                         PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(cues, item));
        programs.push_back(std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("p")));
        programs.back()->setFromPreplan(item->guid(), 0);
        programs.back()->open(stage, true);
        return item;
    }
};

} // namespace

TEST_F(PrePlanThumbnailTest, APrePlanOnTheCurrentStageGetsAPictureOfItKeptWithTheProject)
{
    CoreStage preedit(OvStageItem::preeditGuid, target);
    auto cue = prePlanShownOn(&preedit);
    // A file of that old fixed name is somebody else's: it stays as it is.
    const QString foreign = project.folder.filePath(QStringLiteral("__prepan.jpg"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not ours");
    }
    const qint64 blankKey = cue->thumbnail().cacheKey();
    OvBusRecorder taken{OvPrePlanMediaItem::thumbnailTakenMessage};

    cue->requestThumbnail();
    EXPECT_FALSE(project.kept.contains(cue->guid())) << "the picture comes later: the window does not wait for it";
    ASSERT_TRUE(waitFor([&] { return project.kept.contains(cue->guid()); })) << "the player core captured the stage";
    EXPECT_EQ(project.kept.value(cue->guid()).size(), QSize(320, 240));
    EXPECT_NE(cue->thumbnail().cacheKey(), blankKey);
    EXPECT_EQ(cue->thumbnail().size(), QSize(320, 240));
    EXPECT_EQ(taken.pointers, QList<void *>{cue.get()});
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not ours"));
    EXPECT_EQ(QDir(project.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("__prepan.jpg")})
        << "the picture's own file is gone";
}

TEST_F(PrePlanThumbnailTest, APrePlanNotOnTheCurrentStageKeepsItsThumbnail)
{
    CoreStage output(OvStageItem::realOutputGuid, target);
    auto elsewhere = prePlanShownOn(&output);
    auto idle = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), QStringLiteral("B"), cues,
                                                     PPCT_PrePlan);
    ASSERT_TRUE(manager.addItem(cues, idle));
    const qint64 before = elsewhere->thumbnail().cacheKey();

    elsewhere->requestThumbnail();
    idle->requestThumbnail();
    EXPECT_TRUE(project.kept.isEmpty());
    EXPECT_EQ(elsewhere->thumbnail().cacheKey(), before);

    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
    elsewhere->requestThumbnail();
    EXPECT_TRUE(waitFor([&] { return project.kept.contains(elsewhere->guid()); }))
        << "with the output current it is shown there";
}

namespace {
QStringList picturesIn(const QDir &folder)
{
    return folder.entryList({QStringLiteral("__prepan-*")}, QDir::Files);
}
} // namespace

TEST_F(PrePlanThumbnailTest, OnlyTheNewestPictureAskedIsTakenAndNoneStaysOnDisk)
{
    CoreStage preedit(OvStageItem::preeditGuid, target);
    auto cue = prePlanShownOn(&preedit);
    OvBusRecorder taken{OvPrePlanMediaItem::thumbnailTakenMessage};
    cue->requestThumbnail();
    cue->requestThumbnail();
    const QDir folder(project.folder.path());
    ASSERT_TRUE(waitFor([&] { return project.kept.contains(cue->guid()) && picturesIn(folder).isEmpty(); }))
        << qPrintable(picturesIn(folder).join(QLatin1Char(' ')));
    EXPECT_EQ(taken.pointers, QList<void *>{cue.get()}) << "the older picture is dropped";
}

TEST_F(PrePlanThumbnailTest, APictureArrivingAfterItsProjectClosedIsDropped)
{
    CoreStage preedit(OvStageItem::preeditGuid, target);
    auto cue = prePlanShownOn(&preedit);
    const qint64 before = cue->thumbnail().cacheKey();
    cue->requestThumbnail();
    OvProjectImages::install(nullptr);
    const QDir folder(project.folder.path());
    ASSERT_TRUE(waitFor([&] { return picturesIn(folder).isEmpty(); })) << "its file goes all the same";
    EXPECT_TRUE(project.kept.isEmpty());
    EXPECT_EQ(cue->thumbnail().cacheKey(), before);
}
