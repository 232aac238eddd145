// Replacing media in programs on the real player core: the files that share
// one core of the old media go to one batch replacement with one id map, the
// map fixes new ids, the new files take the old places and carry the play
// state (paused in the pre-edit stage's current program), and the old files
// leave only once their replacements exist.
#include "../../media/tests/CanvasReadBack.h"
#include "CoreStage.h"
#include "OvHostProgramRegistry.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvBatchReplaceCommands.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStages.h"
#include "stage/OvPointRectGeometry.h"
#include "support/OvWaitUntil.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "stage/OvSwitchEffectLength.h"

namespace {

// The pre-edit stage as the stage area reports it.
class OneStage : public OvStages
{
public:
    OvStageItem *stage(const QString &guid) const override { return guid == OvStageItem::preeditGuid ? shown : nullptr; }
    OvStageItem *shown = nullptr;
};

// A core stage whose current program and shown programs the test chooses.
class EditedStage : public ProgramTest::CoreStage
{
public:
    using CoreStage::CoreStage;
    OvProgramItem *currentProgram() const override { return edited; }
    QList<OvProgramItem *> programsInStage() const override { return shown; }
    OvProgramItem *edited = nullptr;
    QList<OvProgramItem *> shown;
};

// The batch commands of this station, with what they were asked.
class RecordingBatch : public OvBatchReplaceCommands
{
public:
    QList<OvProgramFileItem *> batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records, OvMediaItemBase *media,
                                                 int mode, bool withClones, bool clonesIncluded, bool takeModes) override
    {
        batches.append(records);
        return OvBatchReplaceCommands::batchReplaceBegin(records, media, mode, withClones, clonesIncluded, takeModes);
    }
    void playPause(const QString &fileGuid, bool play, qint64 clock) override
    {
        plays.append(play);
        OvBatchReplaceCommands::playPause(fileGuid, play, clock);
    }
    OvProgramFileItem *clone(const QString &newGuid, OvProgramFileItem *source, const PointRect &area,
                             OvProgramLayerItem *layer) override
    {
        clonedFrom.append(source->guid());
        return OvBatchReplaceCommands::clone(newGuid, source, area, layer);
    }
    void replaceEnd(const QString &oldGuid, OvProgramFileItem *made, qint64 clock) override
    {
        endedFor.append(oldGuid);
        OvBatchReplaceCommands::replaceEnd(oldGuid, made, clock);
    }
    QList<QList<st_ProgramFileReplaceStru>> batches;
    QList<bool> plays;
    QStringList clonedFrom, endedFor;
};

// The replacement of the first record is never made.
class DroppingBatch : public RecordingBatch
{
public:
    QList<OvProgramFileItem *> batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records, OvMediaItemBase *media,
                                                 int mode, bool withClones, bool clonesIncluded, bool takeModes) override
    {
        QList<OvProgramFileItem *> made = RecordingBatch::batchReplaceBegin(records, media, mode, withClones, clonesIncluded, takeModes);
        if (!made.isEmpty()) {
            OvProgramFileItem *first = made.takeFirst();
            OvProgramManager::instance()->removeReplaced(first);
        }
        return made;
    }
};

struct ProgramReplaceTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        MediaTest::CoreReadBackTest::SetUp();
        if (!player)
            return;
        manager = OvProgramManager::instance();
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        stage = std::make_unique<EditedStage>(player, 160, 90);
        stages.shown = stage.get();
        OvStages::install(&stages);
        OvBatchReplaceCommands::install(&batch);
        const QString red = colourClip(QStringLiteral("red.mp4"), "0xff0000", 8);
        const QString green = colourClip(QStringLiteral("green.mp4"), "0x00ff00", 8);
        oldMedia = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), red);
        newMedia = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), green);
        ASSERT_TRUE(oldMedia->initialize());
        ASSERT_TRUE(newMedia->initialize());
        program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("edited"), {}));
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(stage.get(), true);
        layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    }
    void TearDown() override
    {
        if (!player)
            return;
        OvBatchReplaceCommands::install(nullptr);
        OvStages::install(nullptr);
        manager->removeProgram(program);
        stage.reset();
        MediaTest::CoreReadBackTest::TearDown();
    }
    // A file of the media at the place; with `sharing`, on that file's core.
    OvProgramFileItem *place(OvMediaItemBase *media, const QString &guid, OvProgramFileItem *sharing = nullptr)
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(guid, media);
        record.position = OvPointRectGeometry::rectAt(0, 0, 160, 90);
        record.cloneID = QStringLiteral("{clone}");
        auto file = OvProgramFileKinds::makeFile(record, media, sharing ? sharing->renderCore() : nullptr);
        EXPECT_TRUE(program->addProgFile(layer.get(), file, true));
        return file.get();
    }
    QStringList resourceIds() const
    {
        QStringList ids;
        for (const auto &file : layer->fileList())
            ids.append(file->record().resourceid);
        return ids;
    }

    OvProgramManager *manager = nullptr;
    std::unique_ptr<EditedStage> stage;
    OneStage stages;
    RecordingBatch batch;
    std::unique_ptr<OvFileMediaItem> oldMedia, newMedia;
    OvProgramItem *program = nullptr;
    OvProgramItem::LayerPtr layer;
};

} // namespace

TEST_F(ProgramReplaceTest, FilesSharingACoreGoToOneBatchWithOneMapAndTheMapFixesIds)
{
    OvProgramFileItem *first = place(oldMedia.get(), QStringLiteral("{first}"));
    place(oldMedia.get(), QStringLiteral("{second}"), first);
    ASSERT_EQ(layer->fileList().at(1)->renderCore(), first->renderCore()) << "the two files share one core";

    EXPECT_TRUE(manager->replaceMediaInPrograms(oldMedia.get(), newMedia.get(), {{"{first}", "{first-new}"}}));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !batch.batches.isEmpty(); }, 10000));
    ASSERT_EQ(batch.batches.size(), 1) << "one batch for the one core";
    EXPECT_EQ(batch.batches.first().size(), 2);
    QStringList newIds;
    for (const auto &file : layer->fileList())
        newIds.append(file->guid());
    EXPECT_EQ(resourceIds(), (QStringList{newMedia->safeId(), newMedia->safeId()}));
    EXPECT_EQ(newIds.value(0), QStringLiteral("{first-new}"));
    EXPECT_FALSE(newIds.contains(QStringLiteral("{second}")));
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(QStringLiteral("{first}")), nullptr) << "the old files left";
}

TEST_F(ProgramReplaceTest, APlayingFileIsReplacedPausedOnlyInThePreeditStagesCurrentProgram)
{
    OvProgramFileItem *edited = place(oldMedia.get(), createGuid());
    OvProgramFileItem *elsewhere = place(oldMedia.get(), createGuid());
    ASSERT_NE(edited->renderCore(), elsewhere->renderCore());
    ASSERT_EQ(program->play(0), S_OK);
    const auto playing = [](OvProgramFileItem *file) {
        int32_t state = 0;
        return SUCCEEDED(file->coreObj()->GetPlayStatus(&state)) && state == PS_PLAYING;
    };
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return playing(edited) && playing(elsewhere); }, 20000));

    stage->edited = program;
    ASSERT_TRUE(manager->batchReplaceMedia({}, {edited}, newMedia.get(), 0, false));
    EXPECT_EQ(batch.plays, QList<bool>{false}) << "the program being edited shows it paused";

    stage->edited = nullptr;
    batch.plays.clear();
    ASSERT_TRUE(manager->batchReplaceMedia({}, {elsewhere}, newMedia.get(), 0, false));
    EXPECT_EQ(batch.plays, QList<bool>{true}) << "elsewhere it plays on";
}

TEST_F(ProgramReplaceTest, AnOldFileWhoseReplacementWasNotMadeKeepsItsPlace)
{
    DroppingBatch dropping;
    OvBatchReplaceCommands::install(&dropping);
    OvProgramFileItem *first = place(oldMedia.get(), QStringLiteral("{kept}"));
    place(oldMedia.get(), QStringLiteral("{gone}"), first);
    manager->batchReplaceMedia({}, {first}, newMedia.get(), 0, true);
    EXPECT_NE(OvSafeObject::castGet<OvProgramFileItem>(QStringLiteral("{kept}")), nullptr)
        << "no replacement, no removal";
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(QStringLiteral("{gone}")), nullptr) << "its clone was replaced";
    EXPECT_EQ(resourceIds(), (QStringList{oldMedia->safeId(), newMedia->safeId()}));
}

TEST_F(ProgramReplaceTest, ADroppedMediaReplacesTheFileWithNoFadeAndLeavesTheStoredLengthAlone)
{
    class LengthSeen : public RecordingBatch
    {
    public:
        OvProgramFileItem *replaceBegin(const QString &newGuid, OvProgramFileItem *old, OvMediaItemBase *media,
                                        const PointRect &area, bool carried, IOrvaneRenderObject *core,
                                        bool takeAll, bool keepCloneId) override
        {
            seen = OvSwitchEffectLength::current();
            return RecordingBatch::replaceBegin(newGuid, old, media, area, carried, core, takeAll, keepCloneId);
        }
        qint64 seen = -1;
    } lengths;
    OvBatchReplaceCommands::install(&lengths);
    OvConfiger::instance()->setConfigValue(QStringLiteral("SwitchEffLen"), 750);
    OvProgramFileItem *file = place(oldMedia.get(), createGuid());
    EXPECT_TRUE(manager->replaceFileMedia(file, newMedia.get(), true));
    EXPECT_EQ(lengths.seen, 0) << "no fade while the file is replaced";
    EXPECT_EQ(OvSwitchEffectLength::current(), 750);
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("SwitchEffLen")), 750);
    EXPECT_EQ(resourceIds(), QStringList{newMedia->safeId()});
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SwitchEffLen"));
}

TEST_F(ProgramReplaceTest, ADroppedMediaShownInTheProgramReplacesTheFileByACloneWithTheFilesSettings)
{
    OvProgramFileItem *shown = place(newMedia.get(), createGuid());
    OvProgramFileItem *file = place(oldMedia.get(), QStringLiteral("{dropped-on}"));
    file->record().fAlpha = 0.5f;
    file->record().hMirror = true;
    file->record().clipLeft = 12;
    file->setLocked(true, false);
    const PointRect area = OvPointRectGeometry::rectAt(20, 10, 100, 60);
    file->record().position = area;
    EXPECT_TRUE(manager->replaceFileMedia(file, newMedia.get(), true));
    EXPECT_EQ(batch.clonedFrom, QStringList{shown->guid()});
    EXPECT_TRUE(batch.endedFor.isEmpty()) << "no replace-begin and replace-end";
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(QStringLiteral("{dropped-on}")), nullptr);
    ASSERT_EQ(layer->fileList().size(), 2);
    OvProgramFileItem *clone = nullptr;
    for (const auto &each : layer->fileList())
        if (each.get() != shown)
            clone = each.get();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->renderCore(), shown->renderCore());
    EXPECT_FLOAT_EQ(clone->record().fAlpha, 0.5f);
    EXPECT_TRUE(clone->record().hMirror);
    EXPECT_EQ(clone->record().clipLeft, 12);
    EXPECT_TRUE(clone->isLocked());
    EXPECT_EQ(clone->record().position.pt[0].x, 20.0);
}

TEST_F(ProgramReplaceTest, ReplacingAFileGivesANullGuidAFreshOneAndCarriesThePlayState)
{
    OvProgramFileItem *file = place(oldMedia.get(), QStringLiteral("{replaced}"));
    ASSERT_EQ(program->play(0), S_OK);
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] {
            int32_t state = 0;
            return SUCCEEDED(file->coreObj()->GetPlayStatus(&state)) && state == PS_PLAYING;
        },
        20000));
    stage->edited = program;
    OvProgramFileItem *made = manager->replaceProgramFile(file, newMedia.get(), true, QStringLiteral("{nullptr_guid}"),
                                                          nullptr, 0, false);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->guid(), QStringLiteral("{nullptr_guid}"));
    EXPECT_FALSE(made->guid().isEmpty());
    EXPECT_EQ(batch.plays, QList<bool>{false}) << "the pre-edit stage's current program shows it paused";
    EXPECT_EQ(batch.endedFor, QStringList{QStringLiteral("{replaced}")});
    EXPECT_EQ(resourceIds(), QStringList{newMedia->safeId()});

    // A new GUID given is taken.
    OvProgramFileItem *again = manager->replaceProgramFile(made, oldMedia.get(), true, QStringLiteral("{again}"),
                                                           nullptr, 0, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->guid(), QStringLiteral("{again}"));
    EXPECT_EQ(resourceIds(), QStringList{oldMedia->safeId()});
}

namespace {

// What the operator asks of a file just before the library replaces its
// media, with no event in between: the ask is still on its way to the core
// when the replacement stops the file's program. The new file stands in the
// state asked, from the position asked.
struct LastAsk
{
    const char *name;
    bool playingBefore; // the file plays (else stands paused) when asked
    enum Kind { Play, Pause, Seek } ask;
    bool playsAfter;
};

void PrintTo(const LastAsk &last, std::ostream *out)
{
    *out << last.name;
}

constexpr qint64 soughtMs = 4000;

int32_t coreState(const OvProgramFileItem *file)
{
    int32_t state = -1;
    return file && file->coreObj() && SUCCEEDED(file->coreObj()->GetPlayStatus(&state)) ? state : -1;
}

// The files hear their cores' reports, as in the product.
struct LastAskReplaceTest : ProgramReplaceTest, testing::WithParamInterface<LastAsk>
{
    void SetUp() override
    {
        ProgramReplaceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hearCoreReports();
    }
};

} // namespace

TEST_P(LastAskReplaceTest, TheLastAskOfAFileJustBeforeTheLibraryReplacesItsMediaHoldsForTheNewFile)
{
    const LastAsk &last = GetParam();
    // The program is on the stage: the replacement stops it.
    stage->shown = {program};
    OvProgramFileItem *file = place(oldMedia.get(), createGuid());
    ASSERT_EQ(program->play(0), S_OK);
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return coreState(file) == PS_PLAYING && file->playState() == OvProgramFileItem::Playing; }, 30000))
        << "the file plays and has said so";
    if (!last.playingBefore) {
        ASSERT_TRUE(SUCCEEDED(program->pauseEx(false, {file}, 0)));
        ASSERT_TRUE(OvTest::turnEventsUntil(
            [&] { return coreState(file) == PS_PAUSED && file->playState() == OvProgramFileItem::Paused; }, 30000));
    }
    qint64 before = 0;
    ASSERT_TRUE(file->corePosition(before));
    ASSERT_LT(before, soughtMs - 1000) << "the file stands well before the position sought";

    if (last.ask == LastAsk::Play)
        ASSERT_TRUE(SUCCEEDED(program->playEx(program->isProgramPlaying(), {file}, 0)));
    else if (last.ask == LastAsk::Pause)
        ASSERT_TRUE(SUCCEEDED(program->pauseEx(false, {file}, 0)));
    else
        ASSERT_TRUE(SUCCEEDED(file->seekCore(soughtMs)));
    manager->replaceMediaInPrograms(oldMedia.get(), newMedia.get(), {});
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !batch.plays.isEmpty(); }, 30000));
    EXPECT_EQ(batch.plays, QList<bool>{last.playsAfter});
    ASSERT_EQ(resourceIds(), QStringList{newMedia->safeId()});
    OvProgramFileItem *made = layer->fileList().first().get();

    const int32_t settled = last.playsAfter ? PS_PLAYING : PS_PAUSED;
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return coreState(made) == settled; }, 30000))
        << "the new file stands in state " << coreState(made) << ", not " << settled;
    if (last.ask == LastAsk::Seek) {
        qint64 at = 0;
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return made->corePosition(at) && at >= soughtMs - 500; }, 30000))
            << "the new file went to the position sought, not to " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Asks, LastAskReplaceTest,
                         testing::Values(LastAsk{"play", false, LastAsk::Play, true},
                                         LastAsk{"pause", true, LastAsk::Pause, false},
                                         LastAsk{"seek", false, LastAsk::Seek, false}),
                         [](const testing::TestParamInfo<LastAsk> &info) { return std::string(info.param.name); });
