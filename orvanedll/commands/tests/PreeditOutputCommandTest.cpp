// Sending the pre-edit stage to the output on one station with the
// lock-step off: the GUID list grows to one GUID per pre-edit program, the
// switch is announced, every object of the pre-edit programs gets a new
// GUID, and the output stage receives the copies under those GUIDs; black
// is left first. Copying the output back goes through the same map.
#include "OvCommandsTestSupport.h"
#include "OvRegisteredStages.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/UserCommandCopyOutputToPreedit.h"
#include "commands/UserCommandPreeditOutput.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "support/OvBusRecorder.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

using namespace CmdImpl::GlobalCtrl;
using namespace CmdImpl::UserCommand;

namespace PreeditOutputTest {

struct PreeditOutputFixture : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        CommandsTest::installHostRegistries();
        library.makeDefaultGroups(false);
        group = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
        library.root()->addChild(group, -1, false);
        PreeditOutput::loadedWaitMs = 300;
    }
    void TearDown() override
    {
        CommandsTest::releaseHostRegistries();
        PreeditOutput::loadedWaitMs = 5000;
    }
    OvStageItem *stage(const QString &guid) { return OvStageManager::instance()->stage(guid); }

    OvProgramManager *manager = OvProgramManager::instance();
    CommandsTest::RegisteredStages stages;
    OvMediaLibraryManager library;
    OvMediaGroup *group = nullptr;
};

TEST_F(PreeditOutputFixture, ThePreEditProgramsReachTheOutputUnderTheAgreedGuids)
{
    const QString prePlanGuid = createGuid();
    const OvDataPack stored = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("stored"), {createGuid()});
    ASSERT_NE(OvPrePlanMediaItem::makeFromProgramPacks(prePlanGuid, {stored}, QStringLiteral("Cue"), 0, 0, group, false),
              nullptr);
    OvProgramItem *program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("P"), {}));
    ASSERT_NE(program, nullptr);
    program->setFromPreplan(prePlanGuid, 0);
    ASSERT_NE(stage(PreeditStageGuid), nullptr);
    program->open(stage(PreeditStageGuid), true);
    ASSERT_EQ(manager->preeditStagePrograms().size(), 1);

    OvBusRecorder bus{2107};
    const auto command = std::make_shared<PreeditOutput>(QStringList(), QMap<QString, QString>(), true);
    ASSERT_TRUE(OvCMD::executeCommand(command).executed);
    EXPECT_EQ(bus.ids.value(0), 2107);
    const QMap<QString, QString> map = command->guidMap();
    ASSERT_TRUE(map.contains(program->guid()));
    EXPECT_NE(map.value(program->guid()), program->guid());
    EXPECT_TRUE(map.contains(prePlanGuid));
    ASSERT_EQ(command->newGuids().size(), 1) << "one new GUID per pre-edit program";
    EXPECT_EQ(map.value(prePlanGuid), command->newGuids().first()) << "the working copy's";
    QStringList sources;
    for (OvProgramItem *made : manager->realStagePrograms())
        sources << made->getProgramInfo().from;
    EXPECT_TRUE(sources.contains(command->newGuids().first())) << qPrintable(sources.join(','));
}

TEST_F(PreeditOutputFixture, CopyingTheOutputTwiceLeavesOnePreEditProgramInTheSavedPack)
{
    const QString prePlanGuid = createGuid();
    const OvDataPack stored = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("stored"), {createGuid()});
    ASSERT_NE(OvPrePlanMediaItem::makeFromProgramPacks(prePlanGuid, {stored}, QStringLiteral("Cue"), 0, 0, group, false),
              nullptr);
    OvProgramItem *output = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("P"), {}));
    ASSERT_NE(output, nullptr);
    output->setFromPreplan(prePlanGuid, 0);
    output->open(stage(RealStageGuid), true);

    for (int copy = 1; copy <= 2; ++copy) {
        ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CopyOutputToPreedit>(QMap<QString, QString>())).executed);
        EXPECT_EQ(manager->preeditStagePrograms().size(), 1) << "copy " << copy;
        EXPECT_EQ(manager->programs().size(), 2) << "copy " << copy << ": the output and one pre-edit program";
        EXPECT_EQ(manager->programsPack().childCount(), 2) << "copy " << copy;
    }
    EXPECT_EQ(manager->realStagePrograms(), QList<OvProgramItem *>{output});
}

TEST_F(PreeditOutputFixture, LeavingBlackComesFirstAndAnEmptyPreEditStageStillSwitches)
{
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    OvBusRecorder bus{BlackSwitchBeginMessage, BlackSwitchEndMessage, 2107};
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PreeditOutput>(QStringList(), QMap<QString, QString>(), true))
                    .executed);
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));
    EXPECT_EQ(bus.ids.mid(0, 3), (QList<int>{BlackSwitchBeginMessage, BlackSwitchEndMessage, 2107}));
}

TEST_F(PreeditOutputFixture, APeersMalformedMapIsRefused)
{
    OvDataPack pack = PreeditOutput(QStringList(), QMap<QString, QString>(), true).args().clone();
    pack.setValue(OvDataPack::positionalKey(1), 99);
    OvBusRecorder bus{2107};
    CommandsTest::runAsReceived(std::make_shared<PreeditOutput>(pack), {QStringLiteral("127.0.0.3"), 2, true});
    EXPECT_TRUE(bus.ids.isEmpty());
    OvDataPack copy = CopyOutputToPreedit(QMap<QString, QString>()).args().clone();
    copy.setValue(OvDataPack::positionalKey(0), 42);
    EXPECT_FALSE(OvCMD::executeCommand(std::make_shared<CopyOutputToPreedit>(copy)).executed);
}

} // namespace PreeditOutputTest
