// Program-file play control on the real player core: play and pause of
// named files each with its own flag (a missing file skipped), seeks that
// collapse per file while they wait and reach the peers once, volume and
// mute with the one-audible-file rule, the play property's wire keys and a
// peer's own speed, and the pre-edit copies that take cores of their own
// before a play, a seek or a mute.
#include "CoreProgramFixture.h"

#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlStop.h"
#include "commands/ProgramFilePlayPause.h"
#include "commands/ProgramFileSeek.h"
#include "commands/ProgramFileSetMute.h"
#include "commands/ProgramFileSetPlayProperty.h"
#include "commands/ProgramFileSetVolume.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvStages.h"
#include "stage/OvPointRectGeometry.h"

#include "command/OvCommandManager.h"
#include "support/OvBusRecorder.h"
#include "support/OvMediaGenerators.h"
#include "support/OvRecordingStationNetwork.h"

#include <QThread>

#include <memory>

using namespace CommandsTest;

namespace {
using PlayControlTest = TwoClipTest;
} // namespace
namespace PF = CmdImpl::ProgramFile;


TEST_F(PlayControlTest, EachNamedFilePlaysOrPausesByItsOwnFlagAndAMissingOneIsSkipped)
{
    const QStringList guids{files[0]->guid(), createGuid(), files[1]->guid()};
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::PlayPause>(guids, QVector<bool>{true, true, true}, 0)).executed);
    ASSERT_TRUE(advances(0, -1)) << "the first file does not play";
    ASSERT_TRUE(advances(1, -1)) << "the third file does not play";

    // Its flag pauses the first file; the third one plays on.
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::PlayPause>(guids, QVector<bool>{false, true, true}, 0)).executed);
    const int held = settled(0);
    ASSERT_GE(held, 0);
    const int other = numbers().value(1);
    EXPECT_TRUE(advances(1, other)) << "the third file stopped with the first";
    EXPECT_EQ(numbers().value(0), held) << "the paused file moved on";
}

TEST_F(PlayControlTest, TheStagePlayControlOfAFilePlaysPausesAndRewindsItAlone)
{
    namespace GC = CmdImpl::GlobalCtrl;
    const int other = numbers().value(1);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<GC::PlayPause>(files[0]->guid(), true, 0)).executed);
    ASSERT_TRUE(advances(0, 8)) << "play does not start the file";

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<GC::PlayPause>(files[0]->guid(), false, 0)).executed);
    const int held = settled(0);
    ASSERT_GT(held, 8) << "pause lost the file's place";
    QThread::msleep(400);
    EXPECT_EQ(numbers().value(0), held) << "the paused file moved on";

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<GC::Stop>(files[0]->guid(), 0)).executed);
    const int stopped = settled(0);
    EXPECT_GE(stopped, 0);
    EXPECT_LE(stopped, 1) << "stop did not take the file back to its start";
    EXPECT_EQ(numbers().value(1), other) << "the other file moved with the named one";
}

TEST_F(PlayControlTest, APeersPackOfTwoListLengthsIsRefused)
{
    PF::PlayPause sent(QStringList{files[0]->guid(), files[1]->guid()}, QVector<bool>{true, true}, 0);
    OvDataPack pack = sent.args().clone();
    OvDataPack flags = pack.childAt(pack.value(QStringLiteral("_key1")).toInt());
    flags.childAt(1).removeFromParent();
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(PF::PlayPause::typeId, pack);
    ASSERT_TRUE(rebuilt);
    EXPECT_FALSE(OvCMD::executeCommand(rebuilt).executed);
}

TEST_F(PlayControlTest, SeeksOfOneFileCollapseWhileTheyWaitAndReachThePeersOnce)
{
    OvRecordingStationNetwork network;
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    // Posted from inside other main-thread work (the invoker is busy), so
    // nothing runs until that work ends.
    OvCMD::postToMainThread([this] {
        for (int i = 1; i <= 1000; ++i)
            OvCMD::postCommand(std::make_shared<PF::Seek>(files[0]->guid(), 8 * i));
        OvCMD::postCommand(std::make_shared<PF::Seek>(files[1]->guid(), 1200));
    });
    ASSERT_FALSE(InvokerHelper::waitUntil(10000, [&] { return network.sent.size() >= 2; }));
    for (int turn = 0; turn < 50; ++turn)
        QCoreApplication::processEvents();
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), false);

    ASSERT_EQ(network.sent.size(), 2u) << "one seek per file reaches the peers";
    EXPECT_EQ(network.sent[0].typeId, PF::Seek::typeId);
    EXPECT_EQ(network.sent[0].pack.valueText(QStringLiteral("_key0")), files[0]->guid());
    EXPECT_EQ(network.sent[0].pack.value(QStringLiteral("_key1")).toLongLong(), 8000);
    EXPECT_EQ(network.sent[1].pack.valueText(QStringLiteral("_key0")), files[1]->guid())
        << "a seek of another file is not swallowed";
    // The cores move at the seeks' execution time, a frame or two later.
    EXPECT_FALSE(InvokerHelper::waitUntil(10000, [&] {
        return files[0]->refreshPosition() == 8000 && files[1]->refreshPosition() == 1200;
    })) << "the cores stand at " << files[0]->cachedPosition() << " and " << files[1]->cachedPosition();
}

TEST_F(PlayControlTest, ASeekBehindAnotherCommandOrRunAtOnceIsNotMerged)
{
    OvRecordingStationNetwork network;
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    OvCMD::postToMainThread([this] {
        OvCMD::postCommand(std::make_shared<PF::Seek>(files[0]->guid(), 400));
        OvCMD::postCommand(std::make_shared<PF::SetVolume>(files[0]->guid(), 40));
        OvCMD::postCommand(std::make_shared<PF::Seek>(files[0]->guid(), 800));
    });
    ASSERT_FALSE(InvokerHelper::waitUntil(10000, [&] { return network.sent.size() >= 3; }));
    EXPECT_TRUE(OvCMD::executeCommand(std::make_shared<PF::Seek>(files[0]->guid(), 900)).executed);
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), false);
    std::vector<qint64> positions;
    for (const auto &sent : network.sent)
        if (sent.typeId == PF::Seek::typeId)
            positions.push_back(sent.pack.value(QStringLiteral("_key1")).toLongLong());
    EXPECT_EQ(positions, (std::vector<qint64>{400, 800, 900}));
}

TEST_F(PlayControlTest, AVolumeIsStoredAndAnnouncedOnlyWhenItChanges)
{
    OvBusRecorder bus({OvProgramFileItem::MsgSettingChanged});
    const float current = files[0]->record().iVolume;
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::SetVolume>(files[0]->guid(), int(current))).executed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bus.ids.isEmpty()) << "the current volume changed something";

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::SetVolume>(files[0]->guid(), 35)).executed);
    QCoreApplication::processEvents();
    EXPECT_EQ(files[0]->record().iVolume, 35.0f);
    EXPECT_EQ(files[0]->pack().value(QStringLiteral("iVolume")).toInt(), 35);
    EXPECT_EQ(bus.ids, QList<int>{OvProgramFileItem::MsgSettingChanged});
}

TEST_F(PlayControlTest, UnmutingAFileWithSoundMutesTheOtherOnlyInTheOneAudibleFileMode)
{
    struct Case
    {
        const char *name;
        QVariant audioMode;   // invalid: not set
        bool otherStaysAudible;
    };
    const Case cases[] = {{"mode not set", QVariant(), false}, {"mode 0", 0, false}, {"mode 1", 1, true}};
    for (const Case &c : cases) {
        if (c.audioMode.isValid())
            settings()->setConfigValue(QStringLiteral("AudioMode"), c.audioMode);
        else
            settings()->removeConfigValue(QStringLiteral("AudioMode"));
        files[0]->setAudioEnabled(false, false);
        files[1]->setAudioEnabled(true, false);
        ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::SetMute>(files[0]->guid(), false)).executed) << c.name;
        EXPECT_TRUE(files[0]->isAudioEnabled()) << c.name;
        EXPECT_EQ(files[1]->isAudioEnabled(), c.otherStaysAudible) << c.name;
    }
    settings()->removeConfigValue(QStringLiteral("AudioMode"));

    // A file without sound touches no other.
    files[0]->record().type = MT_Picture;
    files[0]->setAudioEnabled(false, false);
    files[1]->setAudioEnabled(true, false);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::SetMute>(files[0]->guid(), false)).executed);
    EXPECT_TRUE(files[1]->isAudioEnabled());
    files[0]->record().type = MT_Video;

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::SetMute>(files[0]->guid(), true)).executed);
    EXPECT_FALSE(files[0]->isAudioEnabled());
}

TEST_F(PlayControlTest, ThePlayPropertyTravelsUnderItsTenKeysAndAPeerKeepsTheFilesSpeed)
{
    files[0]->record().playtime = 7000;
    files[0]->record().fSpeed = 1.5f;
    PLAY_PROPERTY property{};
    property.offsettime = 11;
    property.starttime = 1000;
    property.endtime = 4000;
    property.playtime = 0;
    property.loop = 1;
    property.inPlaylist = 6;
    property.reserved = 7;
    property.enableTimeCut = 1;
    property.playMode = 2;
    property.playCount = 0x100000003LL;
    property.fSpeed = 2.0f;
    PF::SetPlayProperty sent(files[0]->guid(), property);
    const OvDataPack pack = sent.args();
    const QVariantList expected{qlonglong(11), qlonglong(1000), qlonglong(4000), qlonglong(0), 1, 6, 7, 1, 2,
                                qlonglong(0x100000003LL)};
    for (int key = 1; key <= 10; ++key) {
        const QVariant value = pack.value(OvDataPack::positionalKey(key));
        EXPECT_EQ(value, expected.at(key - 1)) << "key " << key;
        EXPECT_EQ(value.userType(), expected.at(key - 1).userType()) << "key " << key;
    }
    EXPECT_FALSE(pack.contains(QStringLiteral("_key11"))) << "the speed does not travel";

    // Rebuilt as a peer does: the fields from the keys, the file's own speed.
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(PF::SetPlayProperty::typeId, pack.clone());
    ASSERT_TRUE(rebuilt);
    ASSERT_TRUE(OvCMD::executeCommand(rebuilt).executed);
    const PLAY_PROPERTY &kept = files[0]->currentPlayProperty();
    EXPECT_EQ(kept.starttime, 1000);
    EXPECT_EQ(kept.playCount, 0x100000003LL);
    EXPECT_EQ(kept.inPlaylist, 6);
    EXPECT_FLOAT_EQ(kept.fSpeed, 1.5f);
    EXPECT_EQ(files[0]->record().playtime, 7000) << "play time 0 leaves the setting";
    EXPECT_EQ(files[0]->record().playCount, 3) << "the file keeps the low 32 bits";

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PF::SetPlayProperty>(files[0]->guid(), property)).executed);
    EXPECT_FLOAT_EQ(files[0]->record().fSpeed, 2.0f) << "where it was made the speed applies";
}

TEST_F(PlayControlTest, PlaySeekAndMuteGiveThePreeditCopyItsOwnCoreButVolumeAndPropertyDoNot)
{
    CorePreeditStage preeditStage(player);
    stages.stages.insert(OvStageItem::preeditGuid, &preeditStage);
    OvProgramItem preedit(createGuid(), QStringLiteral("Preedit"));
    ASSERT_TRUE(preedit.createProgCoreObj(player));
    preedit.open(&preeditStage, true);
    ASSERT_EQ(preeditStage.currentProgram(), &preedit);

    struct Case
    {
        const char *name;
        std::function<OvCMD::CommandPtr(const QString &)> make;
        bool splits;
    };
    const Case cases[] = {
        {"play", [](const QString &g) { return std::make_shared<PF::PlayPause>(g, true, 0); }, true},
        {"seek", [](const QString &g) { return std::make_shared<PF::Seek>(g, 500); }, true},
        {"mute", [](const QString &g) { return std::make_shared<PF::SetMute>(g, true); }, true},
        {"volume", [](const QString &g) { return std::make_shared<PF::SetVolume>(g, 12); }, false},
        {"play property", [](const QString &g) { return std::make_shared<PF::SetPlayProperty>(g, PLAY_PROPERTY{}); },
         false},
    };
    for (const Case &c : cases) {
        // A copy of the output file in the pre-edit program, on the same core.
        const auto layer = preedit.addLayer(createGuid(), QStringLiteral("copy"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media[0].get());
        record.position = OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight);
        auto copy = OvProgramFileKinds::makeFile(record, media[0].get(), files[0]->renderCore());
        ASSERT_TRUE(copy && preedit.addProgFile(layer.get(), copy, true)) << c.name;
        ASSERT_EQ(copy->renderCore(), files[0]->renderCore()) << c.name;

        ASSERT_TRUE(OvCMD::executeCommand(c.make(files[0]->guid())).executed) << c.name;
        EXPECT_EQ(copy->renderCore() != files[0]->renderCore(), c.splits) << c.name;
        preedit.deleteLayer(layer.get());
    }
    preedit.close();
}
