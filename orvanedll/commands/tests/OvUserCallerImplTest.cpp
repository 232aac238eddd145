// The user-operation facade: each operation checks its targets, builds the
// command the table gives with its values in order and posts it; refused
// operations post nothing. The lock prompt, the black-out and the stage
// operations, and the hand-over of the project operations.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/LayerAdd.h"
#include "commands/MediaAddGroup.h"
#include "commands/MediaMoveMediaNodes.h"

#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/tests/ProgramTestMedia.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "media/OvMediaGroup.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvSwitchDetector.h"
#include "shell/st_MonitorInfoStru.h"

#include "command/OvCommandAction.h"
#include "dialogs/OvFrameDialog.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "smalldialogs/OvLockPassword.h"
#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <map>
#include <set>

using namespace CmdImpl::GlobalCtrl;
using CommandsTest::SettingsTest;

namespace {

// What the facade posts, by type id and arguments.
struct Posted
{
    int type;
    OvDataPack args;
};

// Stands in for the families of other areas while the test runs: it only
// keeps its pack.
class StandInCommand : public OvCMD::OvCommandAction
{
public:
    StandInCommand(int type, const OvDataPack &pack) : OvCommandAction(pack), m_type(type) {}
    void redo() override {}
    int type() const override { return m_type; }

private:
    int m_type;
};

class FacadeTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        for (int id : {201, 256, 257, 302, 311, 406, 410, 501, 503, 511, 526, 1101, 1102, 1103, 1105, 1107, 303})
            if (!OvCMD::commandBuilderMap().count(id)) {
                OvCMD::registerCommandBuilder(id, [id](const OvDataPack &pack) -> OvCMD::CommandPtr {
                    return std::make_shared<StandInCommand>(id, pack);
                });
                standIns.insert(id);
            }
        facade = std::make_unique<OvUserCallerImpl>();
        facade->setPostObserver([this](const OvCMD::CommandPtr &command) {
            posted.push_back({command->type(), command->args().clone()});
        });
    }
    void TearDown() override
    {
        facade.reset();
        for (int id : standIns)
            OvCMD::unregisterCommandBuilder(id);
        settings()->removeConfigValue(QStringLiteral("OrvanePassword"));
    }
    static void drain()
    {
        bool ran = false;
        OvCMD::postToMainThread([&ran] { ran = true; });
        for (int turn = 0; turn < 100 && !ran; ++turn)
            QCoreApplication::processEvents();
    }
    std::vector<int> types() const
    {
        std::vector<int> ids;
        for (const Posted &p : posted)
            ids.push_back(p.type);
        return ids;
    }
    static QVariant key(const Posted &p, int index) { return p.args.value(OvDataPack::positionalKey(index)); }

    std::unique_ptr<OvUserCallerImpl> facade;
    std::vector<Posted> posted;
    std::set<int> standIns;
};

const QString never = QStringLiteral("{0badf00d-0000-0000-0000-000000000000}");

} // namespace

TEST_F(FacadeTest, InstallsItselfAsTheShellsFacade)
{
    EXPECT_TRUE(OvUserOperations::isInstalled());
    EXPECT_EQ(OvUserOperations::shared(), facade.get());
    facade.reset();
    EXPECT_FALSE(OvUserOperations::isInstalled());
}

TEST_F(FacadeTest, UnregisteredTargetsPostNothing)
{
    facade->removeMedia(never);
    facade->renameMedia(never, QStringLiteral("x"));
    facade->deleteMediaGroup(never);
    facade->addMediaGroup(createGuid(), QStringLiteral("g"), 1, never, -1, false, true);
    facade->playProgram(never);
    facade->stopProgram(never);
    facade->groupSeekProgram(never, 100);
    facade->removeProgramFile(never);
    facade->stopProgramFile(never);
    facade->seekProgramFile(never, 10);
    facade->clearStage(never);
    facade->removeMonitor(never);
    facade->modifyMonitor(never, st_MonitorInfoStru());
    // A pre-plan opening is queued whatever it names: its command's
    // precondition refuses it (OvPreplanTaskQueueTest).
    EXPECT_TRUE(posted.empty()) << posted.front().type;
}

TEST_F(FacadeTest, MediaLibraryOperationsPostPacksTheirClassesReadWhole)
{
    // What a peer rebuilds from the posted pack must be the command the
    // operation asked for.
    OvMediaGroup group(createGuid(), QStringLiteral("素材"), 1);
    const QString newGroup = createGuid();
    facade->addMediaGroup(newGroup, QStringLiteral("Clips"), 1, group.safeId(), 2, true, false);
    facade->deleteMediaGroup(group.safeId());
    facade->renameMediaGroup(group.safeId(), QStringLiteral("Renamed"));
    facade->removeMedia(group.safeId());
    facade->renameMedia(group.safeId(), QStringLiteral("Clip"));
    facade->moveMediaNodes({newGroup, group.safeId()}, group.safeId(), 3);
    ASSERT_EQ(types(), (std::vector<int>{201, 202, 204, 256, 257, 207}));
    for (const Posted &p : posted) {
        const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(p.type, p.args.clone());
        const auto *content = dynamic_cast<const OvContentCommand *>(rebuilt.get());
        ASSERT_NE(content, nullptr) << p.type;
        EXPECT_TRUE(content->readFault().isEmpty()) << p.type << ": " << qPrintable(content->readFault());
    }
    const CmdImpl::Media::AddGroup added(posted[0].args.clone());
    EXPECT_EQ(added.id(), newGroup);
    EXPECT_EQ(added.name(), QStringLiteral("Clips"));
    EXPECT_EQ(added.parentGuid(), group.safeId());
    EXPECT_EQ(added.index(), 2);
    EXPECT_TRUE(added.unfold());
    EXPECT_FALSE(added.visible());
    const CmdImpl::Media::MoveMediaNodes moved(posted[5].args.clone());
    EXPECT_EQ(moved.nodeGuids(), (QStringList{newGroup, group.safeId()}));
    EXPECT_EQ(moved.targetGuid(), group.safeId());
    EXPECT_EQ(moved.position(), 3);
}

TEST_F(FacadeTest, EachOperationPostsItsCommandWithItsValuesInOrder)
{
    // A top-level group: an empty parent passes.
    const QString group = createGuid();
    facade->addMediaGroup(group, QStringLiteral("Clips"), 1, QString(), 3, false, true);
    ASSERT_EQ(types(), std::vector<int>{201});
    const QVariantList expected{group, QStringLiteral("Clips"), 1, QString(), 3, false, true};
    for (int index = 0; index < expected.size(); ++index)
        EXPECT_EQ(key(posted[0], index), expected[index]) << index;

    // A live program, addressed by GUID.
    OvProgramItem program(createGuid(), QStringLiteral("P"));
    posted.clear();
    facade->playProgram(program.guid());
    facade->pauseProgram(program.guid());
    facade->stopProgram(program.guid());
    ASSERT_EQ(types(), (std::vector<int>{406, 406, 410}));
    EXPECT_EQ(key(posted[0], 0).toString(), program.guid());
    EXPECT_EQ(key(posted[0], 1).toInt(), 1);
    EXPECT_EQ(key(posted[1], 1).toInt(), 0);
    EXPECT_EQ(key(posted[2], 1).toLongLong(), 0) << "the start clock: at once";

    // Displays: a new output gets a fresh GUID and no screens.
    posted.clear();
    st_MonitorInfoStru output;
    output.name = QStringLiteral("Out");
    facade->addMonitor(output);
    facade->setBrightness(40);
    facade->setAllMonitorsEnabled(true);
    ASSERT_EQ(types(), (std::vector<int>{701, 706, 708}));
    const QString newGuid = key(posted[0], 0).toString();
    EXPECT_TRUE(newGuid.startsWith(QLatin1Char('{')));
    EXPECT_EQ(OvContentArgReader(posted[0].args, 1).record().valueText(QStringLiteral("guid")), newGuid);
    EXPECT_EQ(OvContentArgReader(posted[0].args, 1).record().valueText(QStringLiteral("name")), QStringLiteral("Out"));
    EXPECT_FALSE(key(posted[0], 2).toBool());
    EXPECT_EQ(key(posted[1], 0).toInt(), 40);
    EXPECT_EQ(key(posted[2], 0).toInt(), 1);
}

TEST_F(FacadeTest, AStageIsPlayedFromAStartTimeByAPlayPauseItsClassReadsWhole)
{
    facade->playStageFrom(CmdImpl::GlobalCtrl::RealStageGuid, 123456);
    drain();
    ASSERT_EQ(types(), std::vector<int>{CmdImpl::GlobalCtrl::PlayPauseId});
    const CmdImpl::GlobalCtrl::PlayPause received(posted[0].args);
    EXPECT_EQ(received.guids(), QStringList{CmdImpl::GlobalCtrl::RealStageGuid});
    EXPECT_TRUE(received.play());
    EXPECT_EQ(received.time(), 123456);
}

TEST_F(FacadeTest, StageOperationsAddressTheRealOrThePreEditStages)
{
    for (const auto &[real, mode, stages] :
         {std::tuple{false, 2, QStringList{PreeditStageGuid, W6PreviewStageGuid}},
          std::tuple{true, 2, QStringList{RealStageGuid, W6RealStageGuid}},
          std::tuple{true, 1, QStringList{RealStageGuid, W6RealStageGuid}},
          std::tuple{false, 3, QStringList{PreeditStageGuid, W6PreviewStageGuid}}}) {
        posted.clear();
        if (mode == 1)
            facade->playStages(real);
        else if (mode == 2)
            facade->pauseStages(real);
        else
            facade->stopStages(real);
        ASSERT_EQ(types(), std::vector<int>{1103});
        EXPECT_EQ(OvContentArgReader(posted[0].args).textScalarList(10), stages) << real << mode;
        EXPECT_EQ(key(posted[0], 1).toInt(), mode);
        EXPECT_TRUE(key(posted[0], 2).toBool());
    }
    // The shell's pause of every stage is the same operation.
    posted.clear();
    static_cast<OvUserOperations *>(facade.get())->pauseAllStages(true);
    ASSERT_EQ(types(), std::vector<int>{1103});
}

TEST_F(FacadeTest, BlackOutputIsDroppedWhenAlreadySoOrWhileASwitchRuns)
{
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    facade->setBlackOutput(true);
    EXPECT_TRUE(posted.empty());
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    // A pre-plan switch begins: the detector is busy until it ends.
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanBegin, std::any(), false);
    ASSERT_FALSE(detector->isIdle());
    facade->setBlackOutput(true);
    EXPECT_TRUE(posted.empty());
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanEnd, std::any(), false);
    ASSERT_TRUE(detector->isIdle());
    facade->setBlackOutput(true, 700);
    ASSERT_EQ(types(), std::vector<int>{1102});
    EXPECT_TRUE(key(posted[0], 0).toBool());
    EXPECT_EQ(key(posted[0], 1).toInt(), 700);
}

TEST_F(FacadeTest, LockingIsImmediateAndUnlockingWithAPasswordNeedsThePrompt)
{
    settings()->setConfigValue(QStringLiteral("RT_Locked"), false);
    facade->toggleLock(true);
    drain();
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_Locked")));
    ASSERT_EQ(types(), std::vector<int>{LockId});

    // The prompt belongs to the settings area, which this program lacks:
    // with a password set the interface stays locked (the settings tests
    // answer the prompt itself).
    OvLockPassword::set(*settings(), QStringLiteral("s3cret"));
    posted.clear();
    facade->toggleLock(false);
    drain();
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_Locked")));

    // Without a password there is no prompt.
    OvLockPassword::set(*settings(), QString());
    facade->toggleLock(false);
    drain();
    EXPECT_EQ(types(), std::vector<int>{LockId});
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_Locked")));
}

TEST_F(FacadeTest, ASecondPlacementOnTheSameProgramIsACloneUnlessShiftIsHeldOrItIsTheDebugTool)
{
    OvProgramItem program(createGuid(), QStringLiteral("P"));
    const auto addLayer = std::make_shared<CmdImpl::Layer::Add>(&program, -1);
    ASSERT_TRUE(OvCMD::executeCommand(addLayer).executed);
    auto *layer = std::any_cast<OvProgramLayerItem *>(addLayer->getResult());
    ASSERT_NE(layer, nullptr);
    ProgramTest::StandInMedia media(MT_Video, createGuid());
    const PointRect rect = OvPointRectGeometry::rectAt(10, 20, 160, 90);

    // Nothing shows the media yet: a new file.
    facade->addMediaToProgram(media.safeId(), layer->guid(), rect, 5, true);
    ASSERT_EQ(types(), std::vector<int>{501});
    EXPECT_EQ(key(posted[0], 1).toString(), media.safeId());
    EXPECT_EQ(key(posted[0], 2).toString(), layer->guid());
    EXPECT_EQ(key(posted[0], 4).toInt(), 5);
    EXPECT_FALSE(key(posted[0], 5).toBool());

    // A file of the program shows it: the second placement is its clone.
    auto shown = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), &media), &media, nullptr);
    layer->addFile(shown);
    posted.clear();
    facade->addMediaToProgram(media.safeId(), layer->guid(), rect, 5, true);
    ASSERT_EQ(types(), std::vector<int>{526});
    EXPECT_EQ(key(posted[0], 1).toString(), shown->guid());
    EXPECT_EQ(key(posted[0], 2).toString(), media.safeId());
    EXPECT_EQ(key(posted[0], 3).toString(), QStringLiteral("10,20,170,20,10,110,170,110"));
    EXPECT_EQ(key(posted[0], 5).toString(), layer->guid());
    EXPECT_EQ(key(posted[0], 6).toString(), QStringLiteral("invalid"));
    EXPECT_NE(key(posted[0], 0).toString(), shown->guid()) << "a new GUID for the clone";

    // Shift held, or cloning not allowed: a file of its own.
    posted.clear();
    settings()->setConfigValue(QStringLiteral("RT_ShiftKeyPress"), true);
    facade->addMediaToProgram(media.safeId(), layer->guid(), rect, 5, true);
    settings()->setConfigValue(QStringLiteral("RT_ShiftKeyPress"), false);
    facade->addMediaToProgram(media.safeId(), layer->guid(), rect, 5, false);
    ASSERT_EQ(types(), (std::vector<int>{501, 501}));
    EXPECT_TRUE(key(posted[0], 5).toBool()) << "the Shift state goes with it";

    // The debug tool is never cloned.
    ProgramTest::StandInMedia debug(0x200, createGuid());
    auto debugFile = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), &debug), &debug, nullptr);
    layer->addFile(debugFile);
    posted.clear();
    facade->addMediaToProgram(debug.safeId(), layer->guid(), rect, 0, true);
    EXPECT_EQ(types(), std::vector<int>{501});
    // A media that is gone is not placed.
    posted.clear();
    facade->addMediaToProgram(createGuid(), layer->guid(), rect, 5, true);
    EXPECT_TRUE(posted.empty());
    layer->removeFile(debugFile.get());
    layer->removeFile(shown.get());
}

TEST_F(FacadeTest, StoppingAFilePausesThenSeeksToTheStartAndSeeksMerge)
{
    OvProgramItem program(createGuid(), QStringLiteral("P"));
    const auto addLayer = std::make_shared<CmdImpl::Layer::Add>(&program, -1);
    ASSERT_TRUE(OvCMD::executeCommand(addLayer).executed);
    auto *layer = std::any_cast<OvProgramLayerItem *>(addLayer->getResult());
    ProgramTest::StandInMedia media(MT_Video, createGuid());
    auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), &media), &media, nullptr);
    layer->addFile(file);
    facade->stopProgramFile(file->guid());
    ASSERT_EQ(types(), (std::vector<int>{511, 512}));
    // The flags travel as a list, one element per file.
    const OvDataPack flags = posted[0].args.childAt(key(posted[0], 1).toInt());
    ASSERT_EQ(flags.childCount(), 1);
    EXPECT_EQ(flags.childAt(0).value(QStringLiteral("_key0")), QVariant(false)) << "a pause";
    facade->groupSeekProgram(program.guid(), 1000);
    EXPECT_EQ(posted.back().type, 417);
    layer->removeFile(file.get());
}

TEST_F(FacadeTest, APrePlanFromAStageCopiesItsProgramsUnderNewGuidsWithClonesKeptTogether)
{
    OvStageItem stage(createGuid(), QStringLiteral("Stage"));
    OvMediaGroup group(createGuid(), QStringLiteral("预案"), 8);
    ProgramTest::StandInMedia media(MT_Video, createGuid());
    OvProgramItem first(createGuid(), QStringLiteral("A"));
    OvProgramItem second(createGuid(), QStringLiteral("B"));
    QStringList liveGuids;
    for (OvProgramItem *program : {&first, &second}) {
        program->open(&stage, true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("L"), -1);
        liveGuids << layer->guid();
        for (int n = 0; n < 2; ++n) {
            st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
            record.cloneID = QStringLiteral("{shared-clone}");
            auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
            layer->addFile(file);
            liveGuids << file->guid();
        }
    }
    ASSERT_EQ(stage.programsInStage().size(), 2);

    facade->addPreplanFromStage(stage.guid(), QStringLiteral("Cue 1"), group.safeId(), 0, 1, 0);
    ASSERT_EQ(types(), std::vector<int>{302});
    EXPECT_EQ(key(posted[0], 0).toString(), group.safeId());
    // The record travels as the first child; the position is appended.
    EXPECT_GE(key(posted[0], 1).toInt(), group.childCount());
    const OvDataPack record = posted[0].args.firstChild();
    EXPECT_EQ(record.valueText(QStringLiteral("name")), QStringLiteral("Cue 1"));
    ASSERT_EQ(record.childCount() > 0, true);
    // The merged program: every layer and file under a new GUID; files that
    // shared a clone id share one new id.
    QStringList copiedGuids;
    QSet<QString> cloneIds;
    std::function<void(const OvDataPack &)> walk = [&](const OvDataPack &pack) {
        if (pack.name() == QLatin1String("layer") || pack.name() == QLatin1String("file"))
            copiedGuids << pack.valueText(QStringLiteral("guid"));
        if (pack.name() == QLatin1String("file"))
            cloneIds << pack.valueText(QStringLiteral("cloneID"));
        for (const OvDataPack &child : pack.children())
            walk(child);
    };
    walk(record);
    EXPECT_EQ(copiedGuids.size(), liveGuids.size()) << qPrintable(copiedGuids.join(' '));
    for (const QString &guid : copiedGuids)
        EXPECT_FALSE(liveGuids.contains(guid)) << qPrintable(guid);
    EXPECT_EQ(cloneIds.size(), 1);
    EXPECT_FALSE(cloneIds.contains(QStringLiteral("{shared-clone}")));

    // A stage or group that is gone: nothing.
    posted.clear();
    facade->addPreplanFromStage(createGuid(), QStringLiteral("x"), group.safeId(), 0, 1, 0);
    facade->addPreplanFromStage(stage.guid(), QStringLiteral("x"), createGuid(), 0, 1, 0);
    EXPECT_TRUE(posted.empty());
    for (OvProgramItem *program : {&first, &second})
        for (const auto &layer : program->getLayers())
            for (const auto &file : layer->fileList())
                layer->removeFile(file.get());
}

TEST_F(FacadeTest, CopyingTheOutputWhileLockedWarnsAndPostsNothing)
{
    settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
    QStringList texts;
    OvDialogAutoAnswer answers;
    answers.setTimeout(5000);
    answers.run([&](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    facade->copyOutputToPreedit();
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(texts.contains(QStringLiteral("编辑区已被锁定，请解除锁定后操作!"))) << qPrintable(texts.join('|'));
    EXPECT_EQ(answers.timedOut(), 0);
    settings()->setConfigValue(QStringLiteral("RT_Locked"), false);
    facade->copyOutputToPreedit();
    EXPECT_EQ(types(), std::vector<int>{1105});
}

TEST_F(FacadeTest, UpdatingAPrePlanFromAStageRenewsItsFilesAndADebugOverlayFollowsItsTarget)
{
    OvMediaLibraryManager library;
    auto *group = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
    library.root()->addChild(group, -1, false);
    const QString prePlanGuid = createGuid();
    ASSERT_NE(OvPrePlanMediaItem::makeFromProgramPacks(prePlanGuid, {}, QStringLiteral("Cue"), 0, 0, group, false), nullptr);
    OvStageItem stage(createGuid(), QStringLiteral("Stage"));
    ProgramTest::StandInMedia media(MT_Video, createGuid());
    ProgramTest::StandInMedia tool(0x200, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("P"));
    program.open(&stage, true);
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), -1);
    // An overlay before its target, the target, an overlay after it.
    st_ProgramFileInfoStru target = OvProgramSingleFile::newRecord(createGuid(), &media);
    QList<std::shared_ptr<OvProgramFileItem>> files;
    for (int n = 0; n < 3; ++n) {
        st_ProgramFileInfoStru record = n == 1 ? target : OvProgramSingleFile::newRecord(createGuid(), &tool);
        if (n != 1) {
            record.type = 512;
            record.debugID = target.guid;
        }
        files << OvProgramFileKinds::makeFile(record, n == 1 ? &media : &tool, nullptr);
        layer->addFile(files.last());
    }

    facade->updatePreplanFromStage(prePlanGuid, stage.guid(), 1);
    ASSERT_EQ(types(), std::vector<int>{311});
    EXPECT_EQ(key(posted[0], 0).toString(), prePlanGuid);
    EXPECT_EQ(key(posted[0], 1).toInt(), 1);
    QList<OvDataPack> filePacks;
    std::function<void(const OvDataPack &)> walk = [&](const OvDataPack &pack) {
        if (pack.name() == QLatin1String("file"))
            filePacks << pack;
        for (const OvDataPack &child : pack.children())
            walk(child);
    };
    walk(OvContentArgReader(posted[0].args, 2).record());
    ASSERT_EQ(filePacks.size(), 3);
    const QString newTarget = filePacks[1].valueText(QStringLiteral("guid"));
    EXPECT_NE(newTarget, target.guid);
    EXPECT_TRUE(filePacks[0].valueText(QStringLiteral("debugID")).isEmpty()) << "before its target: no target yet";
    EXPECT_EQ(filePacks[2].valueText(QStringLiteral("debugID")), newTarget);

    // A stage whose only program is leaving the output gives no update.
    posted.clear();
    program.setSwitchFlag(2);
    facade->updatePreplanFromStage(prePlanGuid, stage.guid(), 1);
    EXPECT_TRUE(posted.empty());
    for (const auto &file : files)
        layer->removeFile(file.get());
    program.close();
}

TEST_F(FacadeTest, ProjectOperationsGoToTheProjectOperationsInstalledBefore)
{
    facade.reset();
    struct ProjectOperations : OvUserOperations
    {
        void openProject(const QString &file) override { calls << QStringLiteral("open ") + file; }
        void saveProject(std::function<void(bool)>) override { calls << QStringLiteral("save"); }
        void sendProjectToPeers(const QStringList &stations, bool) override
        {
            calls << QStringLiteral("send ") + stations.join(',');
        }
        void backupProject(const QString &guid) override { calls << QStringLiteral("backup ") + guid; }
        QStringList calls;
    } projects;
    OvUserOperations::install(&projects);
    facade = std::make_unique<OvUserCallerImpl>();
    EXPECT_EQ(OvUserOperations::shared(), facade.get());
    OvUserOperations::shared()->openProject(QStringLiteral("/a.y4"));
    OvUserOperations::shared()->saveProject();
    OvUserOperations::shared()->sendProjectToPeers({QStringLiteral("backup"), QStringLiteral("display")});
    OvUserOperations::shared()->backupProject(QStringLiteral("{g}"));
    EXPECT_EQ(projects.calls, (QStringList{QStringLiteral("open /a.y4"), QStringLiteral("save"),
                                           QStringLiteral("send backup,display"), QStringLiteral("backup {g}")}));
    facade.reset();
    EXPECT_EQ(OvUserOperations::shared(), &projects) << "the project operations come back";
    OvUserOperations::install(nullptr);
}

// The batch of pre-plans goes as the batch command peers rebuild whole: its
// own file GUIDs first, the media, the file to replace, the pre-plans'
// GUIDs and the active group; then the pre-plans' remote addition.
TEST_F(FacadeTest, ABatchOfPreplansPostsTheBatchCommandInItsWireLayout)
{
    OvMediaLibraryManager library;
    OvMediaGroup *group = library.createGroup(createGuid(), QStringLiteral("cues"), 8, nullptr, -1, false, true);
    library.setActiveGroup(group);
    const QStringList media{createGuid(), createGuid()};
    const QString file = createGuid();
    facade->batchProducePreplans(media, file);
    ASSERT_EQ(types(), (std::vector<int>{1107, 303}));
    OvContentArgReader batch(posted[0].args);
    const QStringList fileGuids = batch.textScalarList();
    EXPECT_EQ(fileGuids.size(), 2);
    EXPECT_EQ(batch.textScalarList(), media);
    EXPECT_EQ(batch.text(), file);
    const QStringList prePlans = batch.textScalarList();
    EXPECT_EQ(prePlans.size(), 2);
    EXPECT_EQ(batch.text(), group->safeId());
    EXPECT_TRUE(batch.isWhole());
    for (const QString &guid : fileGuids)
        EXPECT_FALSE(prePlans.contains(guid)) << "the files and the pre-plans have GUIDs of their own";
    EXPECT_EQ(OvContentArgReader(posted[1].args).textScalarList(), prePlans);
}
