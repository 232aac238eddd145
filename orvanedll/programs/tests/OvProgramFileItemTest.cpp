// Program file items: play modes and end modes with their end actions, the
// play state reported by the core, the main-file mark and the frame marks,
// the sound routing on a card, the preview mode, clones, and the order of a
// layer.
#include "BusRecorder.h"
#include "FileRect.h"
#include "FrameCore.h"
#include "ProgramTestMedia.h"

#include "programs/OvAudioMixerManager.h"
#include "programs/OvProgramCommands.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvScreenAreas.h"
#include "programs/OvStageItem.h"

#include "OvHostProgramRegistry.h"

#include "library/OvMediaLibraryManager.h"

#include "invoker/InvokerHelper.h"
#include "media/E_MediaType.h"
#include "media/OvCoreEventRecord.h"
#include "media/OvMediaMessages.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "stage/OvPointRectGeometry.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

std::shared_ptr<OvProgramFileItem> newFile(StandInMedia &media, const QString &guid = createGuid())
{
    return OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(guid, &media), &media, nullptr);
}

// A stage that counts as the real output: its programs are output programs.
class OutputStage : public OvStageItem
{
public:
    class Canvas : public OvCanvasItem
    {
    public:
        explicit Canvas(OvStageItem *stage) : m_stage(stage) {}
        QString name() const override { return QStringLiteral("Canvas_out"); }
        OvStageItem *stage() const override { return m_stage; }
        void setVisible(bool) override {}
        bool isVisible() const override { return true; }

    private:
        OvStageItem *m_stage;
    };
    QString guid() const override { return realOutputGuid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return &m_canvas; }
    void endPerform(OvProgramItem *) override {}

private:
    Canvas m_canvas{this};
};

// Records the pre-plans an end action opens.
class EndActions : public OvProgramCommands
{
public:
    EndActions() { OvProgramCommands::install(this); }
    ~EndActions() override { OvProgramCommands::install(nullptr); }
    bool openPreplan(const QString &preplan, const QString &stage) override
    {
        opened.append(preplan + QLatin1Char('@') + stage);
        return true;
    }
    QString currentPreplanRoot() const override { return QStringLiteral("{root-preplan}"); }
    QStringList opened;
};

// What the player binding posts to the media item for its core.
void reportState(StandInMedia &media, IOrvaneRenderObject *core, int state)
{
    OvMsgEngine::instance()->sendMessageTo(OvMediaMessage::CoreState, OvCoreStatePayload(core, state), &media, false);
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(ProgramFileItem, PlayModesSetTheCoreTimingAndCombinedModesSetTheEndMode)
{
    StandInMedia media(MT_Video, createGuid());
    media.record()->duration = 8000;
    auto file = newFile(media);
    file->setMediaDuration(8000);
    giveRect(file.get());   // a rectangle without core item
    EXPECT_EQ(file->record().endMode, 4) << "a new file has no end action";
    EXPECT_TRUE(file->record().loop);

    struct Case
    {
        int mode;
        int playMode;
        int endMode;
        qint64 coreDuration;
        int holdLastFrame;
    } cases[] = {
        {1, 1, 4, 8000, 0},   // play for a time: the media's length
        {0, 0, 4, -1, 0},     // endless: not a single-core item, the media decides
        {5, 1, 0, 8000, 0},   // stop at the end
        {6, 2, 0, 8000, 0},
        {3, 1, 2, 8000, 1},   // next pre-plan: hold the last frame
        {4, 1, 3, 8000, 1},
    };
    for (const Case &c : cases) {
        file->setPlayMode(c.mode, true, false);
        EXPECT_EQ(file->record().playMode, c.playMode) << c.mode;
        EXPECT_EQ(file->record().endMode, c.endMode) << c.mode;
        EXPECT_EQ(file->currentPlayProperty().playMode, c.playMode) << c.mode;
        EXPECT_EQ(file->currentPlayProperty().loop, c.playMode == 0 ? 1 : 0) << c.mode;
        if (c.mode != 1 && c.mode != 0)
            continue;
        EXPECT_EQ(file->currentPlayProperty().playtime, c.coreDuration) << c.mode;
    }
    EXPECT_EQ(file->currentPlayProperty().inPlaylist, 1) << "end mode 3 holds the last frame";
    file->setEndMode(0, false, false, false);
    EXPECT_EQ(file->currentPlayProperty().inPlaylist, 0);
    EXPECT_FALSE(file->hasPlayStateCallback(OvProgramFileItem::KindEnded));

    // A play list given mode 3 plays a number of times.
    StandInMedia list(MT_PlayList, createGuid());
    auto listFile = newFile(list);
    giveRect(listFile.get());
    listFile->setPlayMode(3, false, false);
    EXPECT_EQ(listFile->record().playMode, 2);
    EXPECT_EQ(listFile->record().endMode, 2);

    // Play mode 2 with a time cut from 1000 to 4000 three times: 9 s.
    file->record().enableTimeCut = true;
    file->record().starttime = 1000;
    file->record().endtime = 4000;
    file->record().playCount = 3;
    file->record().playMode = 2;
    EXPECT_EQ(file->playDuration(), 9000);
}

TEST(ProgramFileItem, EndModeTwoTakesTheEndFromOtherFilesButNotFromClones)
{
    StandInMedia media(MT_Video, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("p"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto first = newFile(media);
    auto second = newFile(media);
    for (const auto &file : {first, second}) {
        giveRect(file.get());
        layer->addFile(file);
    }
    first->setPlayMode(2, false, false);
    first->setNextPlayResourceId(QStringLiteral("{next}"), false, false);
    first->setEndMode(3, false, false, false);
    EXPECT_TRUE(first->record().mainfile) << "a file with an end action is the main file";
    // A clone of the second file (same clone id, same core) keeps its end.
    auto clone = std::make_shared<OvProgramSingleFile>(OvProgramSingleFile::newRecord(createGuid(), &media), &media,
                                                       std::dynamic_pointer_cast<OvProgramSingleFile>(second)->core());
    giveRect(clone.get());
    layer->addFile(clone);
    second->setCloneID(QStringLiteral("{group}"));
    clone->setCloneID(QStringLiteral("{group}"));
    clone->setEndMode(2, false, false, false);

    second->setEndMode(2, false, true, false);
    EXPECT_EQ(first->record().endMode, 4);
    EXPECT_EQ(first->record().playMode, 0);
    EXPECT_TRUE(first->record().nextPlayResourceId.isEmpty());
    EXPECT_FALSE(first->hasPlayStateCallback(OvProgramFileItem::KindEnded));
    EXPECT_EQ(clone->record().endMode, 2) << "a clone keeps its end mode";
    EXPECT_FALSE(second->canBeMainFile()) << "its clone holds an end action of the program";
    clone->setEndMode(4, false, false, false);
    EXPECT_TRUE(second->canBeMainFile());
    second->setMainFile(true, true);
    EXPECT_TRUE(second->record().mainfile);
    EXPECT_FALSE(first->record().mainfile) << "one main file per program";
}

TEST(ProgramFileItem, TheEndActionRunsOnAnOutputProgramOnlyWhenTheCoreReportsTheEnd)
{
    EndActions commands;
    StandInMedia media(MT_Video, createGuid());
    OutputStage output;
    OvProgramItem program(createGuid(), QStringLiteral("on air"));
    program.open(&output, true);
    ASSERT_TRUE(program.isOutput());
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto file = newFile(media);
    giveRect(file.get());
    layer->addFile(file);
    file->setPlayMode(1, false, false);
    file->setNextPlayResourceId(QStringLiteral("{named}"), false, false);
    file->setEndMode(3, false, false, false);

    QList<int> states;
    QObject::connect(file.get(), &OvProgramFileItem::playStateChanged, [&states](int s) { states.append(s); });
    // The core's reports arrive through the media item, as the binding
    // posts them.
    auto *single = dynamic_cast<OvProgramSingleFile *>(file.get());
    IOrvaneRenderObject *core = single->core();
    for (int state : {PS_PLAYING, PS_PLAY_COMPLETE})
        reportState(media, core, state);
    settle();
    EXPECT_EQ(states, QList<int>({PS_PLAYING, PS_PLAY_COMPLETE}));
    EXPECT_EQ(commands.opened, QStringList({QStringLiteral("{named}@") + OvStageItem::realOutputGuid}));

    // Mode 2 opens the media manager's current pre-plan from its root.
    commands.opened.clear();
    file->setEndMode(2, false, false, false);
    reportState(media, core, PS_PLAYING);
    reportState(media, core, PS_PLAY_COMPLETE);
    settle();
    EXPECT_EQ(commands.opened, QStringList({QStringLiteral("{root-preplan}@") + OvStageItem::realOutputGuid}));
    program.close();

    // In a program that is not on the output nothing opens.
    commands.opened.clear();
    OvProgramItem preedit(createGuid(), QStringLiteral("preedit"));
    auto otherLayer = preedit.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto other = newFile(media);
    giveRect(other.get());
    otherLayer->addFile(other);
    other->setPlayMode(1, false, false);
    other->setEndMode(2, false, false, false);
    other->setPlayState(PS_PLAYING);
    other->setPlayState(PS_PLAY_COMPLETE);
    settle();
    EXPECT_TRUE(commands.opened.isEmpty());
}

// The file's border frame is its rectangle's sub-frame, made on a player
// whose frame object records what it is handed; the media library answers
// the kinds' traits.
struct ProgramFileFrame : ::testing::Test
{
    void SetUp() override { OvVideoPlayerLoader::install(&loader); }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    const RecordingCoreFrame &core() const { return loader.recorder.made; }
    quint32 marks() const { return quint32(core().property.handleFlags); }

    OvMediaLibraryManager library;
    FrameLoader loader;
    FrameTarget window;
};

TEST_F(ProgramFileFrame, TheFrameCarriesTheEndModeMainFileAndSoundMarks)
{
    StandInMedia media(MT_Video, createGuid());
    auto file = newFile(media);
    giveRect(file.get());
    ASSERT_NE(giveBorder(file.get(), &window), nullptr);
    const struct
    {
        int endMode;
        quint32 mark;
    } cases[] = {{0, 0x40}, {1, 0x400}, {2, 0x100}, {3, 0x80}, {4, 0x200}, {5, 0}};
    file->record().enableaudio = false;
    for (const auto &c : cases) {
        file->record().endMode = c.endMode;
        file->record().mainfile = false;
        file->refreshFrameFlags();
        EXPECT_EQ(marks() & 0x1FFC, c.mark) << c.endMode;
        EXPECT_EQ(file->borderFrame()->frameProperty().handleFlags, core().property.handleFlags)
            << "the frame keeps what it handed over";
    }
    file->record().endMode = 4;
    file->record().mainfile = true;
    file->record().enableaudio = true;
    file->record().bIndependentPlay = true;
    file->refreshFrameFlags();
    EXPECT_EQ(marks(), 0x200u | 0x1000u | 0x4u | 0x800u);
    file->removeRect();
}

TEST_F(ProgramFileFrame, TheSoundMarkNeedsAKindWhoseSoundCanBeSwitched)
{
    const struct
    {
        int type;
        bool marked;
    } cases[] = {{MT_Video, true}, {MT_Capture, true}, {MT_PlayList, true}, {MT_Audio, true},
                 {MT_Picture, false}, {MT_ScreenShot, false}, {MT_PowerPoint, false}};
    for (const auto &c : cases) {
        StandInMedia media(c.type, createGuid());
        auto file = newFile(media);
        file->record().enableaudio = true;
        giveRect(file.get());
        ASSERT_NE(giveBorder(file.get(), &window), nullptr) << std::hex << c.type;
        file->refreshFrameFlags();
        EXPECT_EQ((marks() & 0x4) != 0, c.marked) << std::hex << c.type;
        file->record().enableaudio = false;
        file->refreshFrameFlags();
        EXPECT_EQ(marks() & 0x4, 0u) << "sound off, no mark: " << std::hex << c.type;
        file->removeRect();
    }
}

TEST_F(ProgramFileFrame, TheFrameRateShowsWhileTheCorePlaysAsTheSettingSays)
{
    StandInMedia media(MT_Video, createGuid());
    StandInMedia picture(MT_ScreenShot, createGuid());
    auto file = newFile(media);
    auto still = newFile(picture);
    for (const auto &f : {file, still}) {
        giveRect(f.get());
        ASSERT_NE(giveBorder(f.get(), &window), nullptr);
    }
    auto *single = dynamic_cast<OvProgramSingleFile *>(file.get());
    OvConfiger::instance()->setConfigValue(QStringLiteral("ShowFPS"), true);
    reportState(media, single->core(), OvProgramFileItem::KindOpened);
    settle();
    EXPECT_EQ(core().fpsVisible, 1);
    EXPECT_EQ(core().fpsSource, single->core()) << "the frame counts its own file's core";
    reportState(media, single->core(), OvProgramFileItem::KindLoaded);
    settle();
    EXPECT_EQ(core().fpsVisible, 0) << "a loaded file hides the rate";

    OvConfiger::instance()->setConfigValue(QStringLiteral("ShowFPS"), false);
    reportState(media, single->core(), PS_PLAYING);
    reportState(media, single->core(), OvProgramFileItem::KindOpened);
    settle();
    EXPECT_EQ(core().fpsVisible, 0) << "the setting is off";

    // A screen capture is not a kind whose rate is shown.
    OvConfiger::instance()->setConfigValue(QStringLiteral("ShowFPS"), true);
    loader.recorder.made.fpsVisible = -1;
    auto *shot = dynamic_cast<OvProgramSingleFile *>(still.get());
    reportState(picture, shot->core(), OvProgramFileItem::KindOpened);
    settle();
    EXPECT_EQ(core().fpsVisible, -1);

    // A border made while the clip already plays shows the rate at once.
    auto late = newFile(media);
    auto *lateSingle = dynamic_cast<OvProgramSingleFile *>(late.get());
    giveRect(late.get());
    reportState(media, lateSingle->core(), OvProgramFileItem::KindOpened);
    reportState(media, lateSingle->core(), PS_PLAYING);
    settle();
    ASSERT_NE(giveBorder(late.get(), &window), nullptr);
    EXPECT_EQ(core().fpsVisible, 1);
    EXPECT_EQ(core().fpsSource, lateSingle->core());
    OvConfiger::instance()->setConfigValue(QStringLiteral("ShowFPS"), false);
    file->removeRect();
    still->removeRect();
    late->removeRect();
}

TEST(ProgramFileItem, SoundRoutingFitsTheCard)
{
    StandInMedia media(MT_Video, createGuid());
    media.record()->iSoundChannelNum = 2;
    auto file = newFile(media);
    file->setSoundCard(0, false);
    const QBitArray identity = file->record().soundChannelArray;
    ASSERT_EQ(identity.size(), 16) << "2 media channels on the built-in 8-channel card";
    for (int bit = 0; bit < 16; ++bit)
        EXPECT_EQ(identity.testBit(bit), bit == 0 || bit == 9) << bit;
    EXPECT_TRUE(OvAudioMixerManager::shared()->isItemBound(file.get()));

    // Media channel 1 to card channel 5, kept as it fits.
    QBitArray routed(16);
    routed.setBit(0);
    routed.setBit(8 + 5);
    file->setSoundChannels(routed, false);
    EXPECT_EQ(file->record().soundChannelArray, routed);
    EXPECT_EQ(OvAudioMixerManager::shared()->channels(file.get()), routed);

    // Six media channels fitted from a stereo matrix on 8: rows the old
    // matrix did not have get their default channel.
    media.record()->iSoundChannelNum = 6;
    const QBitArray fitted = file->fitChannelMask(0, routed, 2, true);
    ASSERT_EQ(fitted.size(), 48);
    EXPECT_TRUE(fitted.testBit(0));
    EXPECT_TRUE(fitted.testBit(8 + 5));
    for (int row = 2; row < 6; ++row)
        EXPECT_TRUE(fitted.testBit(row * 9)) << row;
    EXPECT_EQ(fitted.count(true), 6);
    file->setPlayState(OvProgramFileItem::KindClosed);
    EXPECT_FALSE(OvAudioMixerManager::shared()->isItemBound(file.get()));
}

TEST(ProgramFileItem, PreviewModeFollowsTheOutputsUnderTheRectangle)
{
    struct Outputs : OvScreenAreas
    {
        Outputs() { OvScreenAreas::install(this); }
        ~Outputs() override { OvScreenAreas::install(nullptr); }
        QList<PointRect> outputAreas() const override { return {OvPointRectGeometry::rectAt(0, 0, 1920, 1080)}; }
    } outputs;
    StandInMedia video(MT_Video, createGuid());
    StandInMedia audio(MT_Audio, createGuid());
    auto videoFile = newFile(video);
    auto audioFile = newFile(audio);
    const PointRect onOutput = OvPointRectGeometry::rectAt(100, 100, 200, 200);
    const PointRect offOutput = OvPointRectGeometry::rectAt(3000, 0, 200, 200);
    const struct
    {
        int setting;
        int on, off, audioOff;
    } cases[] = {{1, 0, 2, 2}, {2, 0, 1, 2}, {0, 0, 0, 0}, {7, 0, 0, 0}};
    for (const auto &c : cases) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("CanvasPreviewMode"), c.setting);
        EXPECT_EQ(videoFile->previewModeFor(onOutput), c.on) << c.setting;
        EXPECT_EQ(videoFile->previewModeFor(offOutput), c.off) << c.setting;
        EXPECT_EQ(audioFile->previewModeFor(offOutput), c.audioOff) << c.setting;
    }
    // A core in mode 0 stays there whatever its users want.
    OvConfiger::instance()->setConfigValue(QStringLiteral("CanvasPreviewMode"), 2);
    videoFile->record().position = offOutput;
    auto *core = standIn(dynamic_cast<OvProgramSingleFile *>(videoFile.get())->core());
    core->previewMode = 0;
    videoFile->applyPreviewMode();
    EXPECT_EQ(core->previewMode.load(), 0);
    core->previewMode = 2;
    videoFile->applyPreviewMode();
    EXPECT_EQ(core->previewMode.load(), 1);
    OvConfiger::instance()->setConfigValue(QStringLiteral("CanvasPreviewMode"), 0);
}

TEST(ProgramFileItem, ReopeningACoreSuspendsTheEndActionsOfEveryUser)
{
    StandInMedia media(MT_Video, createGuid());
    auto file = newFile(media);
    IOrvaneRenderObject *core = dynamic_cast<OvProgramSingleFile *>(file.get())->core();
    OvProgramSingleFile sharing(OvProgramSingleFile::newRecord(createGuid(), &media), &media, core);
    EXPECT_TRUE(file->reopenCore());
    EXPECT_TRUE(file->callbacksSuspended());
    EXPECT_TRUE(sharing.callbacksSuspended());
    EXPECT_EQ(standIn(core)->count("Close"), 1);
    // The next opened report lifts it.
    file->setPlayState(OvProgramFileItem::KindOpened);
    EXPECT_FALSE(file->callbacksSuspended());
}

TEST(ProgramFileItem, ClonesShareSettingsOnceAndCoreUsersAreCounted)
{
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    StandInMedia media(MT_Video, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("p"));
    OvProgramItem other(createGuid(), QStringLiteral("other"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto otherLayer = other.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto source = newFile(media);
    layer->addFile(source);
    ASSERT_EQ(source->cloneID(), OvProgramFileItem::noClone);

    BusRecorder bus({OvProgramFileItem::MsgCloned, OvProgramFileItem::MsgSettingChanged});
    OvDataPack pack = source->pack().clone();
    pack.setValue(QStringLiteral("guid"), createGuid());
    OvProgramFileItem *clone = source->cloneWithMedia(pack, nullptr, true, QStringLiteral("invalid"));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(source->cloneID(), OvProgramFileItem::noClone) << "both join a new group";
    EXPECT_EQ(clone->cloneID(), source->cloneID());
    EXPECT_EQ(clone->renderCore(), source->renderCore()) << "the clone shows the same core";
    EXPECT_EQ(bus.count(OvProgramFileItem::MsgCloned), 1);
    OvDataPack explicitPack = source->pack().clone();
    explicitPack.setValue(QStringLiteral("guid"), createGuid());
    OvProgramFileItem *named = source->cloneWithMedia(explicitPack, otherLayer.get(), true, QStringLiteral("{x}"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->cloneID(), QStringLiteral("{x}"));
    EXPECT_EQ(named->program(), &other);

    // A volume change with sync reaches the clone once; it announces its own.
    bus.messages.clear();
    source->setVolume(40, true, false);
    EXPECT_FLOAT_EQ(clone->record().iVolume, 40);
    EXPECT_FLOAT_EQ(named->record().iVolume, 100) << "another group";
    EXPECT_EQ(bus.count(OvProgramFileItem::MsgSettingChanged), 2);

    // Other users of the core: a clone in the same program does not count.
    named->setCloneID(source->cloneID());
    EXPECT_TRUE(source->hasOtherCoreUser(true)) << "the clone in the other program counts";
    otherLayer->removeFile(named);
    EXPECT_FALSE(source->hasOtherCoreUser(true));
    EXPECT_TRUE(source->hasOtherCoreUser(false));
    manager->setRegistry(nullptr);
}

TEST(ProgramLayer, OrdinaryFilesGoBelowOverlaysAndMovesReachTheCore)
{
    StandInMedia video(MT_Video, createGuid());
    StandInMedia subtitle(MT_Subtitle, createGuid());
    StandInMedia picture(MT_Picture, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("p"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto first = newFile(video);
    auto overlay = newFile(subtitle);
    auto added = newFile(picture);
    giveRect(added.get());
    layer->addFile(first);
    layer->addFile(overlay);
    BusRecorder bus({OvProgramLayerItem::MsgContentChanged, OvProgramLayerItem::MsgFileMoved});
    layer->addFile(added);
    EXPECT_EQ(layer->indexOfFile(added.get()), 1) << "between the video and the subtitle";
    ASSERT_EQ(bus.ids(), QList<int>({1262, 1287}));
    const auto moved = bus.valueAt<std::tuple<OvProgramFileItem *, int, int>>(1);
    EXPECT_EQ(moved, std::make_tuple(static_cast<OvProgramFileItem *>(added.get()), 2, 1));
    // The pack follows the order.
    EXPECT_EQ(layer->pack().childAt(1).valueText("guid"), added->guid());

    // Only overlays: a video with a rectangle goes first, one without stays last.
    auto overlays = program.addLayer(createGuid(), QStringLiteral("O"), 1);
    overlays->addFile(newFile(subtitle));
    auto withRect = newFile(video);
    giveRect(withRect.get());
    overlays->addFile(withRect);
    EXPECT_EQ(overlays->indexOfFile(withRect.get()), 0);
    auto withoutRect = newFile(video);
    overlays->addFile(withoutRect);
    EXPECT_EQ(overlays->indexOfFile(withoutRect.get()), 1) << "after the other video, below the subtitle";
    // Re-adding a file of the layer takes it out and adds it again, below
    // the overlay that is now last.
    bus.messages.clear();
    layer->addFile(first);
    EXPECT_EQ(layer->indexOfFile(first.get()), 1);
    EXPECT_EQ(bus.count(1262), 2);
    EXPECT_EQ(layer->minDuration(), 60000) << "64-bit ends of the files";
}

TEST(ProgramFileItem, CoreCallsReportTheCoresOwnResult)
{
    StandInMedia media(MT_Video, createGuid());
    auto file = newFile(media);
    auto *single = dynamic_cast<OvProgramSingleFile *>(file.get());
    qint64 position = -5;
    EXPECT_TRUE(file->corePosition(position));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(single->playCore(40), S_OK);
    EXPECT_EQ(single->pauseCore(80), S_OK);
    EXPECT_EQ(standIn(single->core())->count("Play(40)"), 1);
    EXPECT_EQ(standIn(single->core())->count("Pause(80)"), 1);
    // Without a core there is nothing to tell: the position stays.
    OvProgramFileItem plain(OvProgramSingleFile::newRecord(createGuid(), &media));
    position = 77;
    EXPECT_FALSE(plain.corePosition(position));
    EXPECT_EQ(position, 77);
    EXPECT_EQ(plain.corePosition(), 0);
    EXPECT_FALSE(plain.isSeekFailed() && plain.seekCore(10) != S_OK) << "no core: only the cached position moves";
    EXPECT_EQ(plain.cachedPosition(), 10);
}

TEST(ProgramFileItem, AWholeRecordIsAppliedInOneBatchAndKeepsTheItemsIdentity)
{
    StandInMedia media(MT_Video, createGuid());
    media.record()->iSoundChannelNum = 2;
    auto file = newFile(media, QStringLiteral("{kept}"));
    giveRect(file.get());
    st_ProgramFileInfoStru wanted = file->record();
    wanted.guid = QStringLiteral("{other}");
    wanted.width = 9;
    wanted.iVolume = 30;
    wanted.locked = true;
    wanted.continueProgress = true;
    wanted.playMode = 2;
    wanted.playCount = 3;
    wanted.endMode = 1;
    wanted.mainfile = true;
    wanted.name = QStringLiteral("renamed");
    BusRecorder bus({OvProgramFileItem::MsgSettingChanged});
    file->setFileInfo(wanted, true);
    QList<qint64> flags;
    for (int i = 0; i < int(bus.messages.size()); ++i)
        flags.append(bus.valueAt<qint64>(i));
    // Only the messages that ignore the batch go out on the way, then one
    // with every flag.
    ASSERT_FALSE(flags.isEmpty());
    EXPECT_EQ(flags.last(), qint64(-1));
    for (int i = 0; i + 1 < flags.size(); ++i)
        EXPECT_TRUE(flags.at(i) == OvProgramFileItem::ChangedSound || flags.at(i) == OvProgramFileItem::ChangedContinueProgress
                    || flags.at(i) == OvProgramFileItem::ChangedMainFile)
            << "flag " << flags.at(i);
    EXPECT_TRUE(flags.contains(OvProgramFileItem::ChangedMainFile));
    EXPECT_TRUE(flags.contains(OvProgramFileItem::ChangedContinueProgress));
    const st_ProgramFileInfoStru &got = file->record();
    EXPECT_EQ(got.guid, QStringLiteral("{kept}"));
    EXPECT_NE(got.width, 9);
    EXPECT_EQ(got.name, QStringLiteral("renamed"));
    EXPECT_FLOAT_EQ(got.iVolume, 30);
    EXPECT_TRUE(got.locked);
    EXPECT_EQ(got.endMode, 1);
    EXPECT_EQ(got.playMode, 2);
    EXPECT_EQ(file->currentPlayProperty().inPlaylist, 1) << "end mode 1 holds the last frame";
    EXPECT_TRUE(got.mainfile);
    EXPECT_TRUE(file->pack().child(QStringLiteral("Effects")).isSame(got.effects)) << "the pack keeps its effects";
}

TEST(ProgramFileItem, ATimeLineFileIsInItsRangeUpToItsEndInclusive)
{
    StandInMedia media(MT_Video, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("time line"));
    program.setFromPreplan(createGuid(), 1);   // opened from a time-line program
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto file = newFile(media);
    giveRect(file.get());
    layer->addFile(file);
    PLAY_PROPERTY play = file->currentPlayProperty();
    play.offsettime = 1000;
    play.playtime = 2000;
    file->setPlayProperty(play, false);
    ASSERT_EQ(program.dataType(), 1);
    for (const auto &[at, inside] : std::vector<std::pair<qint64, bool>>{{999, false}, {1000, true}, {3000, true}, {3001, false}})
        EXPECT_EQ(file->isInTimeRange(at), inside) << at;
    OvProgramItem plain(createGuid(), QStringLiteral("plain"));
    auto plainLayer = plain.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto other = newFile(media);
    plainLayer->addFile(other);
    EXPECT_TRUE(other->isInTimeRange(99999999)) << "not a time-line program";
}

TEST(ProgramFileItem, AReplacementCloneStandsRightBehindTheItemItReplacesWithItsSettings)
{
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    StandInMedia oldMedia(MT_Video, createGuid());
    StandInMedia newMedia(MT_Video, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("p"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto before = newFile(oldMedia);
    auto replaced = newFile(oldMedia);
    auto after = newFile(oldMedia);
    for (const auto &file : {before, replaced, after})
        layer->addFile(file);
    replaced->record().clipLeft = 12;
    replaced->record().fAlpha = 0.5f;
    replaced->setLocked(true, false);
    // The template already shows the new media, in another program.
    OvProgramItem elsewhere(createGuid(), QStringLiteral("template"));
    auto templateLayer = elsewhere.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto templ = newFile(newMedia);
    templateLayer->addFile(templ);
    templ->setCloneID(QStringLiteral("{batch}"));

    OvDataPack pack = templ->pack().clone();
    pack.setValue(QStringLiteral("guid"), createGuid());
    BusRecorder bus({OvProgramFileItem::MsgCloned});
    OvProgramFileItem *made = templ->cloneForReplacement(pack, layer.get(), replaced.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(layer->indexOfFile(made), layer->indexOfFile(replaced.get()) + 1);
    EXPECT_EQ(layer->indexOfFile(after.get()), 3);
    EXPECT_EQ(made->renderCore(), templ->renderCore()) << "it shows the template's core";
    EXPECT_EQ(made->cloneID(), QStringLiteral("{batch}"));
    EXPECT_FLOAT_EQ(made->record().clipLeft, 12);
    EXPECT_FLOAT_EQ(made->record().fAlpha, 0.5f);
    EXPECT_TRUE(made->record().locked);
    EXPECT_EQ(bus.count(OvProgramFileItem::MsgCloned), 1);
    manager->setRegistry(nullptr);
}

TEST(ProgramFileItem, ACopyInAnotherProgramSharesTheCoreAndKeepsTheSourcesTiming)
{
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    OvConfiger::instance()->setConfigValue(QStringLiteral("AudioMode"), 0);
    StandInMedia media(MT_Video, createGuid());
    OvProgramItem source(createGuid(), QStringLiteral("source"));
    OvProgramItem target(createGuid(), QStringLiteral("target"));
    auto sourceLayer = source.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto targetLayer = target.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto file = newFile(media);
    giveRect(file.get());
    sourceLayer->addFile(file);
    file->setPlayMode(2, false, false);
    file->record().playCount = 2;
    auto audible = newFile(media);
    giveRect(audible.get());   // shown, and heard
    targetLayer->addFile(audible);
    ASSERT_TRUE(audible->isAudioEnabled());

    st_ProgramFileInfoStru wanted = file->record();
    wanted.position = OvPointRectGeometry::rectAt(10, 20, 30, 40);
    wanted.playMode = 0;
    EXPECT_EQ(file->copyToProgram(createGuid(), nullptr, wanted), nullptr);
    OvProgramFileItem *copy = file->copyToProgram(QStringLiteral("{copy}"), targetLayer.get(), wanted);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->program(), &target);
    EXPECT_EQ(copy->guid(), QStringLiteral("{copy}"));
    EXPECT_EQ(copy->renderCore(), file->renderCore());
    EXPECT_EQ(copy->record().playMode, 2) << "the source's play mode, not the record's";
    EXPECT_EQ(copy->record().playCount, 2);
    EXPECT_FALSE(copy->isAudioEnabled()) << "one audible file per program";
    manager->setRegistry(nullptr);
}

TEST(ProgramFileItem, AReplacingItemTakesTheSettingsOfTheItemItReplaces)
{
    StandInMedia oldMedia(MT_Video, createGuid());
    StandInMedia video(MT_Video, createGuid());
    StandInMedia picture(MT_Picture, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("p"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), 0);
    auto old = newFile(oldMedia);
    layer->addFile(old);
    old->setCloneID(QStringLiteral("{old-clone}"));
    old->record().clipLeft = 12;
    old->record().fAlpha = 0.5f;
    old->record().lostSigSrcState = 2;
    old->setLocked(true, false);
    old->setPlayMode(1, false, false);
    PLAY_PROPERTY timing = old->currentPlayProperty();
    timing.playtime = 7000;
    old->setPlayProperty(timing, false);
    old->record().playtime = 7000;
    old->setEndMode(1, false, false, false);

    auto untouched = newFile(video);
    const st_ProgramFileInfoStru before = untouched->record();
    untouched->takeSettingsFrom(nullptr, true, true, false, true);
    EXPECT_EQ(untouched->record().cloneID, before.cloneID) << "nothing happens without an old item";
    EXPECT_FALSE(untouched->record().locked);

    struct Case {
        StandInMedia *media;
        bool keepClone;
        bool takeModes;
        QString cloneID;
        int playMode;
        int endMode;
        qint64 playtime;
    };
    const Case cases[] = {
        {&video, true, true, QStringLiteral("{old-clone}"), 1, 1, 7000},
        {&video, false, false, OvProgramFileItem::noClone, 0, 4, -1},
        // A picture does not hold a last frame: its end becomes "stop".
        {&picture, false, true, OvProgramFileItem::noClone, 1, 0, 7000},
    };
    for (const Case &c : cases) {
        auto made = newFile(*c.media);
        made->takeSettingsFrom(old.get(), c.keepClone, c.keepClone, false, c.takeModes);
        EXPECT_EQ(made->record().cloneID, c.cloneID) << c.keepClone;
        EXPECT_EQ(made->record().playMode, c.playMode) << c.media->mediaType() << c.takeModes;
        EXPECT_EQ(made->record().endMode, c.endMode) << c.media->mediaType() << c.takeModes;
        if (c.playtime > 0) {
            EXPECT_EQ(made->currentPlayProperty().playtime, c.playtime);
        }
        EXPECT_FLOAT_EQ(made->record().clipLeft, 12);
        EXPECT_FLOAT_EQ(made->record().fAlpha, 0.5f);
        EXPECT_EQ(made->record().lostSigSrcState, 2);
        EXPECT_TRUE(made->record().locked);
    }
}

TEST(ProgramFileItem, EachRecordFollowsOnlyTheMovesOfItsOwnRectangle)
{
    StandInMedia media(MT_Video, createGuid());
    std::vector<std::shared_ptr<OvProgramFileItem>> files;
    std::vector<OvRenderRectBase *> rects;
    for (int i = 0; i < 3; ++i) {
        files.push_back(newFile(media));
        files.back()->record().position = OvPointRectGeometry::rectAt(100 * i, 0, 80, 60);
        rects.push_back(giveRect(files.back().get()));
        ASSERT_NE(rects.back(), nullptr);
    }
    const auto placedAt = [&](int i) { return OvPointRectGeometry::rectAt(100 * i, 0, 80, 60); };
    const auto same = [](const PointRect &a, const PointRect &b) {
        for (int corner = 0; corner < 4; ++corner) {
            if (a.pt[corner].x != b.pt[corner].x || a.pt[corner].y != b.pt[corner].y)
                return false;
        }
        return true;
    };

    rects[1]->rotate(30, true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(files[1]->record().angle, 30.0f);
    EXPECT_TRUE(same(files[1]->record().position, rects[1]->dstRect()));
    for (int i : {0, 2}) {
        EXPECT_EQ(files[i]->record().angle, 0.0f) << i;
        EXPECT_TRUE(same(files[i]->record().position, placedAt(i))) << i;
    }

    // A message that names no rectangle as its sender is nobody's move.
    rects[0]->rotate(45, false);
    OvMsgEngine::instance()->sendPointer(OvRenderRectBase::MsgGeometryChanged, rects[0], false);
    EXPECT_EQ(files[0]->record().angle, 0.0f);

    // Moves still queued when the rectangle or its file goes reach nobody.
    rects[2]->rotate(60, true);
    files[2]->removeRect();
    rects[1]->rotate(90, true);
    files[1].reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(files[2]->record().angle, 0.0f);
    EXPECT_TRUE(same(files[2]->record().position, placedAt(2)));

    // A new rectangle is followed from its first move on.
    OvRenderRectBase *again = giveRect(files[2].get());
    again->rotate(15, true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(files[2]->record().angle, 15.0f);
    files[0]->removeRect();
    files[2]->removeRect();
}
