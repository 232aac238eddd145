// A master's new W6 connection with stored cards, through what the library
// installs for the W6 processor, on the host's real stages: the input ports
// go as port commands, then the output ports, then the windows of the W6
// real stage's program, then those of the W6 preview stage's program, and
// the processor applies everything once.
#include "OvCommandsTestSupport.h"
#include "OvRegisteredStages.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvW6Link.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "w6/W6CardsManager.h"
#include "w6/W6Manager.h"
#include "w6/W6SimulatedDevice.h"
#include "w6/W6WindowRecord.h"

#include "safeobject/OvGuid.h"
#include "support/OvScopedSetting.h"

namespace W6ConnectionPushTest {

struct W6ConnectionPush : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        CommandsTest::installHostRegistries();
        W6CardsManager::instance()->setInputCards({});
        W6CardsManager::instance()->setOutputCards({});
        OvW6Link::link();
    }
    void TearDown() override
    {
        // The programs go with the registry that made them.
        for (OvProgramItem *program : manager->programs())
            program->close();
        manager->closeAllPrograms();
        CommandsTest::releaseHostRegistries();
        W6CardsManager::instance()->setInputCards({});
        W6CardsManager::instance()->setOutputCards({});
    }
    // A W6 program on the stage holding `files` files of 1920 x 1080.
    void showProgram(const QString &stageGuid, int files)
    {
        OvProgramItem *program =
            manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), stageGuid, {}), true);
        ASSERT_NE(program, nullptr);
        OvStageItem *stage = OvStageManager::instance()->stage(stageGuid);
        ASSERT_NE(stage, nullptr) << qPrintable(stageGuid);
        program->open(stage, true);
        ASSERT_EQ(stage->currentProgram(), program) << qPrintable(stageGuid);
        auto layer = program->addLayer(createGuid(), QStringLiteral("L"), 0);
        for (int f = 0; f < files; ++f) {
            st_ProgramFileInfoStru record;
            record.guid = createGuid();
            record.type = 0x1;
            record.width = 1920;
            record.height = 1080;
            record.position = OvPointRectGeometry::rectAt(100 * f, 0, 640, 360);
            ASSERT_TRUE(program->addProgFile(layer.get(), std::make_shared<OvProgramFileItem>(record), true));
        }
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    OvProgramManager *manager = OvProgramManager::instance();
    CommandsTest::RegisteredStages stages;
};

TEST_F(W6ConnectionPush, AMastersConnectionSendsInputsOutputsBothStagesWindowsThenAppliesOnce)
{
    OvScopedSetting role(QStringLiteral("OrvaneDeviceRole"), W6Manager::masterRole);
    W6SimulatedDevice device({st_W6CardInfoStru::withPorts(W6CardsManager::InputCard, 3),
                              st_W6CardInfoStru::withPorts(W6CardsManager::OutputCard, 5)});
    ASSERT_FALSE(W6CardsManager::instance()->isEmpty());
    showProgram(CmdImpl::GlobalCtrl::W6RealStageGuid, 2);
    showProgram(CmdImpl::GlobalCtrl::W6PreviewStageGuid, 1);
    device.calls.clear();

    const int target[4] = {192, 168, 1, 20};
    const int local[4] = {192, 168, 1, 2};
    device.connectNetwork(target, local, 5000);
    settle();
    ASSERT_TRUE(W6Manager::instance()->isConnected());

    QStringList sequence;
    for (const W6SimulatedDevice::Call &call : device.calls) {
        if (call.operation == QLatin1String("connectNetwork"))
            continue;
        if (call.operation.endsWith(QLatin1String("Port")))
            sequence << QStringLiteral("%1 %2/%3").arg(call.operation).arg(call.first).arg(call.second);
        else if (call.operation == QLatin1String("open"))
            sequence << QStringLiteral("open mode %1").arg(call.mode);
        else
            sequence << QStringLiteral("%1 %2").arg(call.operation).arg(call.first);
    }
    QStringList expected;
    for (int p = 0; p < 4; ++p)
        expected << QStringLiteral("inputPort 3/%1").arg(p);
    for (int p = 0; p < 4; ++p)
        expected << QStringLiteral("outputPort 5/%1").arg(p);
    expected << QStringLiteral("open mode 0") << QStringLiteral("open mode 0") << QStringLiteral("open mode 1")
             << QStringLiteral("apply 255");
    EXPECT_EQ(sequence, expected);
}

} // namespace W6ConnectionPushTest
