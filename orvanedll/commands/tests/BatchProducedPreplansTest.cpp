// Producing pre-plans in a batch on the real stage: each media item in turn
// replaces the file the previous one made, the station saves the stage as
// a pre-plan named after the media (before its last dot, a free name when
// a pre-plan has it), and the production is bracketed by 1709 and 1710;
// without its source or group nothing begins.
#include "CoreProgramFixture.h"
#include "RenderPacedByWindow.h"

#include "commands/UserCommandBatchProducedPreplans.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramManager.h"
#include "stage/IStageRegistry.h"
#include "stage/OvStageManager.h"

#include "support/OvBusRecorder.h"
#include "support/OvKeptProjectImages.h"
#include "support/OvWaitUntil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace CommandsTest;
using CmdImpl::UserCommand::BatchProducedPreplans;

namespace {

// The test's real stage as the current one.
class OneStageRegistry : public IStageRegistry
{
public:
    explicit OneStageRegistry(OvStageItem *stage) : m_stage(stage) {}
    void prepareStages() override {}
    void releaseStages() override {}
    OvStageItem *createStage(const QString &, const QString &) override { return nullptr; }
    void removeStage(const QString &) override {}
    void removeStage(OvStageItem *) override {}
    int invokeImplementation6(void *, void *, void *) override { return 0; }
    OvStageItem *stage(const QString &id) override { return id == m_stage->guid() ? m_stage : nullptr; }
    QList<OvStageItem *> stages(const std::function<bool(OvStageItem *)> &) override { return {m_stage}; }
    void setCurrentStage(OvStageItem *) override {}
    OvStageItem *currentStage() override { return m_stage; }

private:
    OvStageItem *m_stage;
};

QStringList resourcesIn(const OvDataPack &pack)
{
    QStringList ids;
    if (pack.name() == QLatin1String("file"))
        ids << pack.valueText(QStringLiteral("resourceid"));
    for (const OvDataPack &child : pack.children())
        ids << resourcesIn(child);
    return ids;
}

struct BatchTest : RegisteredTwoClipTest
{
    void SetUp() override
    {
        RegisteredTwoClipTest::SetUp();
        if (!player)
            return;
        BatchProducedPreplans::stoppedWaitMs = 300;
        stage->setCurrentCanvas(stage->canvasInStage(false).value(0));
        ASSERT_EQ(stage->currentProgram(), program.get());
        OvStageManager::instance()->setImplementation(QSharedPointer<IStageRegistry>(new OneStageRegistry(stage.get())));
        const QString clip = dir.filePath(QStringLiteral("third.take.mp4"));
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("numbered1.mp4")), clip));
        third = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), clip);
        ASSERT_TRUE(third->initialize());
        library = std::make_unique<OvMediaLibraryManager>();
        OvMediaGroup *root = library->createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        cues = library->createGroup(createGuid(), QStringLiteral("cues"), 8, root, -1, false, true);
    }
    void TearDown() override
    {
        BatchProducedPreplans::stoppedWaitMs = 5000;
        OvStageManager::instance()->setImplementation(nullptr);
        // The program's files use the third media: they go first.
        if (program)
            program->close();
        program.reset();
        library.reset();
        third.reset();
        RegisteredTwoClipTest::TearDown();
    }
    QList<OvPrePlanMediaItem *> prePlans() const
    {
        QList<OvPrePlanMediaItem *> found;
        for (OvMediaNode *node : cues->children())
            if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(node))
                found << prePlan;
        return found;
    }

    std::unique_ptr<OvFileMediaItem> third;
    std::unique_ptr<OvMediaLibraryManager> library;
    OvMediaGroup *cues = nullptr;
};

} // namespace

TEST_F(BatchTest, EachMediaReplacesTheLastMadeFileAndIsSavedAsANamedPreplan)
{
    // A pre-plan already has the first clip's name.
    OvPrePlanMediaItem *taken = OvPrePlanMediaItem::makeFromStage(stage.get(), QStringLiteral("numbered0"), cues, 0, 0,
                                                                  0, createGuid());
    ASSERT_NE(taken, nullptr);
    const QStringList guids{createGuid(), createGuid(), createGuid()};
    const QStringList steps{media[1]->safeId(), third->safeId(), media[0]->safeId()};
    const QString source = files[0]->guid();
    auto batch = std::make_shared<BatchProducedPreplans>(guids, steps, source, cues->safeId());
    const QStringList made = batch->fileGuids();
    ASSERT_EQ(made.size(), 3);

    OvBusRecorder bus({1709, 1710});
    ASSERT_TRUE(OvCMD::executeCommand(batch).executed);
    InvokerHelper::waitUntil(2000, [&] { return bus.ids.contains(1710); });
    EXPECT_EQ(bus.ids, (QList<int>{1709, 1710}));

    const QList<OvPrePlanMediaItem *> all = prePlans();
    ASSERT_EQ(all.size(), 4) << "one pre-plan per media item";
    QStringList names;
    for (int step = 0; step < 3; ++step) {
        OvPrePlanMediaItem *prePlan = all.at(step + 1);
        EXPECT_EQ(prePlan->guid(), guids[step]);
        names << prePlan->name();
        // The stage as it was after this step: the step's media in the
        // first clip's place, the second clip beside it.
        QStringList shown = resourcesIn(prePlan->programPack());
        QStringList expected{steps[step], media[1]->safeId()};
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected) << "step " << step;
    }
    EXPECT_EQ(names.mid(0, 2), (QStringList{QStringLiteral("numbered1"), QStringLiteral("third.take")}));
    EXPECT_NE(names[2], QStringLiteral("numbered0")) << "the name a pre-plan has is not taken twice";
    EXPECT_FALSE(names[2].isEmpty());

    // The last step's file holds the place; the earlier ones went.
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(source), nullptr);
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(made[0]), nullptr);
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(made[1]), nullptr);
    OvProgramFileItem *last = OvSafeObject::castGet<OvProgramFileItem>(made[2]);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->program(), program.get());
    EXPECT_EQ(last->mediaItem(), media[0].get());
}

// Each pre-plan of the batch takes the picture of the stage as that step
// left it, before the next step changes it, and the window's event loop
// turns while each is taken: with the render thread drawing only while the
// loop turns, every picture still comes, and shows its own step's clip.
TEST_F(BatchTest, EachPreplanOfTheBatchTakesThePictureOfItsOwnStepWhileTheWindowTurns)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    QTemporaryDir data;
    OvFolderProjectImages project;
    project.folder = data.path();
    const QList<QRgb> colours{qRgb(220, 40, 40), qRgb(40, 200, 60), qRgb(50, 70, 230)};
    QVector<MediaTest::MediaJob> jobs;
    for (int step = 0; step < colours.size(); ++step)
        jobs.append({dir.filePath(QStringLiteral("colour%1.mp4").arg(step)),
                     {"-f", "lavfi", "-i",
                      QStringLiteral("color=c=0x%1:s=%2x%3:r=25:d=2")
                          .arg(colours[step] & 0xffffff, 6, 16, QLatin1Char('0'))
                          .arg(kClipWidth)
                          .arg(kClipHeight)},
                     {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}});
    ASSERT_TRUE(MediaTest::makeMediaOnce(jobs));
    std::vector<std::unique_ptr<OvFileMediaItem>> coloured;
    QStringList steps;
    for (const MediaTest::MediaJob &job : jobs) {
        coloured.push_back(std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), job.path));
        ASSERT_TRUE(coloured.back()->initialize());
        steps << coloured.back()->safeId();
    }
    const QStringList guids{createGuid(), createGuid(), createGuid()};
    auto batch = std::make_shared<BatchProducedPreplans>(guids, steps, files[0]->guid(), cues->safeId());
    {
        // Paced while a picture of the stage is being taken, into a file of
        // the project's folder made before it is asked for.
        const QString folder = data.path();
        RenderPacedByWindow paced(player, [folder] {
            return !QDir(folder).entryList({QStringLiteral("__prepan-*.jpg")}, QDir::Files).isEmpty();
        });
        ASSERT_TRUE(paced.isAttached());
        ASSERT_TRUE(OvCMD::executeCommand(batch).executed);
        EXPECT_GT(paced.noticesLetThrough(), 0);
    }
    ASSERT_EQ(prePlans().size(), 3);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const QImage picture = project.kept.value(guids[step]).toImage();
        ASSERT_EQ(picture.size(), QSize(320, 240)) << "the picture came";
        // The step's clip in the first clip's place, on the stage's left half.
        const QRgb seen = picture.pixel(picture.width() / 4, picture.height() / 2);
        EXPECT_TRUE(OvTest::nearColour(seen, colours[step])) << std::hex << seen << " for " << colours[step];
    }
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return QDir(data.path()).entryList(QDir::Files).isEmpty(); }))
        << "no picture file is left";
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
}

TEST_F(BatchTest, WithoutItsSourceOrGroupNothingBegins)
{
    OvBusRecorder bus({1709, 1710});
    for (const auto &[source, group] : {std::pair{createGuid(), cues->safeId()}, std::pair{files[0]->guid(), createGuid()}})
        ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<BatchProducedPreplans>(
                                              QStringList{createGuid()}, QStringList{third->safeId()}, source, group))
                        .executed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_TRUE(prePlans().isEmpty());
    EXPECT_NE(OvSafeObject::castGet<OvProgramFileItem>(files[0]->guid()), nullptr);
}

TEST_F(BatchTest, AMediaThatMakesNothingEndsTheBatchWithItsEndMessage)
{
    // A media item that is gone is passed over; an empty list ends at once.
    OvBusRecorder bus({1709, 1710});
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<BatchProducedPreplans>(QStringList{}, QStringList{},
                                                                              files[0]->guid(), cues->safeId()))
                    .executed);
    InvokerHelper::waitUntil(2000, [&] { return bus.ids.contains(1710); });
    EXPECT_EQ(bus.ids, (QList<int>{1709, 1710}));
    EXPECT_TRUE(prePlans().isEmpty());
}

TEST_F(BatchTest, AStationThatReceivesTheBatchReplacesButSavesNoPreplan)
{
    const auto sent = std::make_shared<BatchProducedPreplans>(QStringList{createGuid()}, QStringList{third->safeId()},
                                                              files[0]->guid(), cues->safeId());
    ASSERT_TRUE(runAsReceived(sent, {QStringLiteral("127.0.0.1"), 2, true}));
    InvokerHelper::waitUntil(5000, [&] { return OvSafeObject::castGet<OvProgramFileItem>(sent->fileGuids()[0]); });
    OvProgramFileItem *made = OvSafeObject::castGet<OvProgramFileItem>(sent->fileGuids()[0]);
    ASSERT_NE(made, nullptr) << "the file under the issuing station's GUID";
    EXPECT_EQ(made->mediaItem(), third.get());
    EXPECT_TRUE(prePlans().isEmpty()) << "the issuing station saves the pre-plans";
}
