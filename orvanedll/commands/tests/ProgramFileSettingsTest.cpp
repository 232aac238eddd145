// Program-file settings on files placed on the real stage: the base-setting
// groups by flag (only those named, each only when it changes), the
// rectangle change that stops at a file that went and reports nothing then,
// the drawing order within a layer, the lock, and the debug overlay.
#include "CoreProgramFixture.h"

#include "OvHostProgramRegistry.h"

#include "commands/OvRemoteFileReport.h"
#include "commands/ProgramFileBaseSetting.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "commands/ProgramFileChangeRenderRect.h"
#include "commands/ProgramFileDebug.h"
#include "commands/ProgramFileLock.h"
#include "commands/ProgramFileSetRenderLevel.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramDebugItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"

#include "command/OvCommandManager.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"

using namespace CommandsTest;

namespace {

using SettingsCommandsTest = TwoClipTest;
namespace FS = CmdImpl::ProgramFile;

class RecordingFileReport : public OvRemoteFileReport
{
public:
    RecordingFileReport() { install(this); }
    ~RecordingFileReport() override { install(nullptr); }
    void filesMoved(const QList<OvProgramFileItem *> &files) override { reports.append(files); }
    QList<QList<OvProgramFileItem *>> reports;
};

// The flag words of the files' change messages.
class FlagRecorder : public QObject
{
public:
    FlagRecorder() { OvMsgEngine::instance()->subscribe(this, OvProgramFileItem::MsgSettingChanged); }
    ~FlagRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<qint64> flags;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const qint64 *word = any ? any->valueAs<qint64>() : nullptr)
            flags.append(*word);
    }
};

bool sameArea(const PointRect &a, const PointRect &b)
{
    for (int corner = 0; corner < 4; ++corner)
        if (std::abs(a.pt[corner].x - b.pt[corner].x) > 1e-3 || std::abs(a.pt[corner].y - b.pt[corner].y) > 1e-3)
            return false;
    return true;
}

bool run(const OvCMD::CommandPtr &command)
{
    return OvCMD::executeCommand(command).executed;
}

} // namespace

TEST_F(SettingsCommandsTest, BaseSettingAppliesOnlyTheNamedGroups)
{
    OvProgramFileItem *file = files[0];
    st_ProgramFileInfoStru wanted = file->record();
    wanted.playMode = 2;
    wanted.playCount = 4;
    wanted.endMode = 3;
    wanted.nextPlayResourceId = QStringLiteral("{next}");
    wanted.keepAspect = !file->record().keepAspect;
    wanted.vMirror = true;
    wanted.fBright = 0.5f;

    // The lost-signal bit touches only the lost-signal state, and office
    // output does nothing to a video file.
    for (qint64 flags : {qint64(0x100), qint64(0x2000)}) {
        ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), flags, wanted, QMap<int, bool>()))) << flags;
        EXPECT_NE(file->record().playMode, 2) << flags;
        EXPECT_NE(file->record().endMode, 3) << flags;
        EXPECT_FALSE(file->record().vMirror) << flags;
    }

    // The play-mode box: mode and count, then end mode and jump target.
    ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), 0x6, wanted, QMap<int, bool>())));
    EXPECT_EQ(file->record().playMode, 2);
    EXPECT_EQ(file->record().playCount, 4);
    EXPECT_EQ(file->record().endMode, 3);
    EXPECT_EQ(file->record().nextPlayResourceId, QStringLiteral("{next}"));
    EXPECT_NE(file->record().keepAspect, wanted.keepAspect) << "keep aspect was not named";
    EXPECT_FALSE(file->record().vMirror) << "the mirror was not named";

    ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), 0x20 | 0x8000 | 0x4000, wanted, QMap<int, bool>())));
    EXPECT_EQ(file->record().keepAspect, wanted.keepAspect);
    EXPECT_TRUE(file->record().vMirror);
    EXPECT_FLOAT_EQ(file->record().fBright, 0.5f);
}

TEST_F(SettingsCommandsTest, ATimeCutSwitchedOnlySwitchesTheCutAndTheNextChangeWritesItsTimes)
{
    OvProgramFileItem *file = files[0];
    ASSERT_FALSE(file->record().enableTimeCut);
    st_ProgramFileInfoStru wanted = file->record();
    wanted.enableTimeCut = true;
    wanted.starttime = 1000;
    wanted.endtime = 3000;
    ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), 0x1, wanted, QMap<int, bool>())));
    EXPECT_TRUE(file->record().enableTimeCut);
    EXPECT_NE(file->currentPlayProperty().starttime, 1000) << "the times wait for the next run";

    ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), 0x1, wanted, QMap<int, bool>())));
    EXPECT_EQ(file->currentPlayProperty().starttime, 1000);
    EXPECT_EQ(file->currentPlayProperty().endtime, 3000);
}

// The automatic tester sends edge values on purpose: a time cut of a media
// shorter than 2 ms halved (start -1, end 0) is refused.
TEST_F(SettingsCommandsTest, EdgeTimeCutsAreRefused)
{
    OvProgramFileItem *file = files[0];
    st_ProgramFileInfoStru wanted = file->record();
    wanted.enableTimeCut = true;
    wanted.starttime = 1000;
    wanted.endtime = 3000;
    ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), 0x1, wanted, QMap<int, bool>())));
    ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), 0x1, wanted, QMap<int, bool>())));
    for (const auto &[start, end] : {std::pair<qint64, qint64>{-1, 0}, {500, 500}, {2000, 100}}) {
        wanted.starttime = start;
        wanted.endtime = end;
        run(std::make_shared<FS::BaseSetting>(file->guid(), 0x1, wanted, QMap<int, bool>()));
        EXPECT_EQ(file->currentPlayProperty().starttime, 1000) << start << " " << end;
        EXPECT_EQ(file->currentPlayProperty().endtime, 3000) << start << " " << end;
    }
}

TEST_F(SettingsCommandsTest, APeerRebuildsTheBaseSettingWithTheRecordAndTheCloneId)
{
    st_ProgramFileInfoStru wanted = files[0]->record();
    wanted.continueProgress = !wanted.continueProgress;
    FS::BaseSetting sent(files[0]->guid(), 0x40, wanted, QMap<int, bool>{{3, true}});
    const OvDataPack pack = sent.args();
    EXPECT_EQ(pack.value(QStringLiteral("_key2")).toLongLong(), 0x40);
    EXPECT_EQ(pack.valueText(QStringLiteral("_key4")), files[0]->cloneID());
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(FS::BaseSetting::typeId, pack.clone());
    ASSERT_TRUE(rebuilt && run(rebuilt));
    EXPECT_EQ(files[0]->record().continueProgress, wanted.continueProgress);
}

TEST_F(SettingsCommandsTest, ARectangleChangeStopsAtAFileThatWentAndThenReportsNothing)
{
    RecordingFileReport report;
    auto third = program->addLayer(createGuid(), QStringLiteral("third"), 2);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media[1].get());
    record.position = OvPointRectGeometry::rectAt(0, 0, 10, 10);
    auto thirdFile = OvProgramFileKinds::makeFile(record, media[1].get(), nullptr);
    ASSERT_TRUE(program->addProgFile(third.get(), thirdFile, true));
    const PointRect before = thirdFile->renderRect()->dstRect();

    const PointRect moved = OvPointRectGeometry::rectAt(5, 6, 70, 8);
    const QString goneGuid = createGuid();
    auto change = std::make_shared<FS::ChangeRenderRect>(QList<OvRenderEditChangeItem>{
        {files[0]->guid(), moved, 30.0f}, {goneGuid, moved, 0.0f}, {thirdFile->guid(), moved, 0.0f}});
    ASSERT_TRUE(run(change));
    EXPECT_EQ(files[0]->renderRect()->dstRect().pt[0].x, 5.0);
    EXPECT_EQ(files[0]->renderRect()->angle(), 30.0f);
    EXPECT_EQ(files[0]->record().position.pt[3].y, moved.pt[3].y);
    EXPECT_EQ(thirdFile->renderRect()->dstRect().pt[0].x, before.pt[0].x) << "the third entry moved";
    EXPECT_TRUE(report.reports.isEmpty());

    // All there: one report of the changed files.
    ASSERT_TRUE(run(std::make_shared<FS::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{{files[1]->guid(), moved, 0.0f}, {thirdFile->guid(), moved, 0.0f}})));
    ASSERT_EQ(report.reports.size(), 1);
    EXPECT_EQ(report.reports.first(), (QList<OvProgramFileItem *>{files[1], thirdFile.get()}));
    program->deleteLayer(third.get());
}

TEST_F(SettingsCommandsTest, ARectangleChangeUndoesAndRedoesHereAndOnThePeers)
{
    OvRecordingStationNetwork network;
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    manager->clearHistory();
    manager->setHistoryRecording(true);
    OvProgramFileItem *file = files[0];
    const PointRect start = file->renderRect()->dstRect();
    const PointRect first = OvPointRectGeometry::rectAt(10, 20, 300, 200);
    const PointRect second = OvPointRectGeometry::rectAt(40, 50, 300, 200);
    ASSERT_TRUE(run(std::make_shared<FS::ChangeRenderRect>(QList<OvRenderEditChangeItem>{{file->guid(), first, 0.0f}})));
    ASSERT_TRUE(run(std::make_shared<FS::ChangeRenderRect>(QList<OvRenderEditChangeItem>{{file->guid(), second, 15.0f}})));
    ASSERT_EQ(manager->historyCursor(), 2) << "each change is one step";

    // Each step back and forth moves the file and tells the peers where to.
    const auto lastSentArea = [&] {
        const OvDataPack pack = network.sent.back().pack;
        return FS::ChangeRenderRect::rectOfText(
            OvContentArgReader(pack, 1).textScalarList().value(0));
    };
    manager->undo();
    EXPECT_TRUE(sameArea(file->renderRect()->dstRect(), first));
    EXPECT_EQ(file->renderRect()->angle(), 0.0f);
    EXPECT_TRUE(sameArea(file->record().position, first));
    EXPECT_TRUE(sameArea(lastSentArea(), first));
    manager->undo();
    EXPECT_TRUE(sameArea(file->renderRect()->dstRect(), start));
    EXPECT_TRUE(sameArea(lastSentArea(), start));
    manager->redo();
    EXPECT_TRUE(sameArea(file->renderRect()->dstRect(), first));
    EXPECT_TRUE(sameArea(lastSentArea(), first));
    EXPECT_EQ(network.sent.size(), 5u) << "two changes, two undos and a redo";

    // A peer's change is that station's to undo: it is not kept here.
    const FS::ChangeRenderRect fromPeer(QList<OvRenderEditChangeItem>{{file->guid(), second, 0.0f}});
    CommandsTest::runAsReceived(std::make_shared<FS::ChangeRenderRect>(fromPeer.args()),
                                {QStringLiteral("127.0.0.2"), 2, true});
    EXPECT_TRUE(sameArea(file->renderRect()->dstRect(), second));
    EXPECT_EQ(manager->historyCursor(), 1);
    manager->setHistoryRecording(false);
    manager->clearHistory();
}

TEST_F(SettingsCommandsTest, ACornerTextOfTooFewNumbersIsTheZeroRectangle)
{
    EXPECT_EQ(FS::ChangeRenderRect::rectOfText(QStringLiteral("1,2,3")).pt[1].x, 0.0);
    const PointRect read = FS::ChangeRenderRect::rectOfText(QStringLiteral("1.5,2,3,4,5,6,7,8,9"));
    EXPECT_EQ(read.pt[0].x, 1.5);
    EXPECT_EQ(read.pt[3].y, 8.0);
    // The canvas editor's pack is this command's.
    const OvDataPack editorPack = OvRenderRectChangeArgs::pack({{files[0]->guid(), read, 12.0f}});
    const OvCMD::CommandPtr fromEditor = OvCMD::createCommand(FS::ChangeRenderRect::typeId, editorPack);
    ASSERT_TRUE(fromEditor && run(fromEditor));
    EXPECT_EQ(files[0]->renderRect()->dstRect().pt[3].y, 8.0);
    EXPECT_EQ(files[0]->renderRect()->angle(), 12.0f);
}

TEST_F(SettingsCommandsTest, ARenderLevelOutsideTheLayerMovesNothing)
{
    auto layer = files[0]->layer();
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media[1].get());
    auto above = OvProgramFileKinds::makeFile(record, media[1].get(), nullptr);
    ASSERT_TRUE(program->addProgFile(layer, above, true));
    ASSERT_EQ(layer->indexOfFile(files[0]), 0);
    ASSERT_TRUE(run(std::make_shared<FS::SetRenderLevel>(files[0]->guid(), 2)));
    EXPECT_EQ(layer->indexOfFile(files[0]), 0) << "index 2 of two files";
    ASSERT_TRUE(run(std::make_shared<FS::SetRenderLevel>(files[0]->guid(), 1)));
    EXPECT_EQ(layer->indexOfFile(files[0]), 1);
    layer->removeFile(above.get());
}

TEST_F(SettingsCommandsTest, TheLostSignalStateIsStoredAndAnnouncedWithItsFlag)
{
    OvProgramFileItem *file = files[0];
    for (int state : {1, 0}) {
        st_ProgramFileInfoStru wanted = file->record();
        wanted.lostSigSrcState = state;
        FlagRecorder changes;
        ASSERT_TRUE(run(std::make_shared<FS::BaseSetting>(file->guid(), 0x100, wanted, QMap<int, bool>())));
        EXPECT_EQ(file->record().lostSigSrcState, state);
        QCoreApplication::processEvents();
        EXPECT_TRUE(changes.flags.contains(qint64(OvProgramFileItem::ChangedLostSignal))) << state;
    }
}

TEST_F(SettingsCommandsTest, ALockIsStoredAndAnnounced)
{
    OvBusRecorder bus({OvProgramFileItem::MsgSettingChanged});
    ASSERT_TRUE(run(std::make_shared<FS::Lock>(files[0]->guid(), true)));
    EXPECT_TRUE(files[0]->isLocked());
    QCoreApplication::processEvents();
    EXPECT_FALSE(bus.ids.isEmpty());
    ASSERT_TRUE(run(std::make_shared<FS::Lock>(files[0]->guid(), false)));
    EXPECT_FALSE(files[0]->isLocked());
}

TEST_F(SettingsCommandsTest, ADebugOverlayIsAHiddenDebugItemOfTheFixedGroupPlacedOverTheWatchedFile)
{
    OvMediaLibraryManager library;
    library.makeDefaultGroups(false);
    // The fixture's program lives in the registry the manager has; a new
    // one would hide it from the layer look-up.
    OvProgramManager *manager = OvProgramManager::instance();
    if (!manager->registry())
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    auto *group = OvSafeObject::castGet<OvMediaGroup>(FS::Debug::debugGroupGuid);
    ASSERT_NE(group, nullptr);
    const int before = group->childCount();

    const QString overlayGuid = createGuid();
    ASSERT_TRUE(run(std::make_shared<FS::Debug>(files[0]->guid(), overlayGuid)));
    auto *overlay = dynamic_cast<OvProgramDebugItem *>(OvSafeObject::castGet<OvProgramFileItem>(overlayGuid));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->watchedFile(), files[0]);
    EXPECT_EQ(overlay->layer(), files[0]->layer());
    ASSERT_EQ(group->childCount(), before + 1);
    auto *item = dynamic_cast<OvMediaItemBase *>(group->childAt(before));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(overlay->mediaItem(), item);

    // A watched file that is gone: nothing is made.
    EXPECT_TRUE(run(std::make_shared<FS::Debug>(createGuid(), createGuid())));
    EXPECT_EQ(group->childCount(), before + 1);
    files[0]->layer()->removeFile(overlay);
    manager->setRegistry(nullptr);
}
