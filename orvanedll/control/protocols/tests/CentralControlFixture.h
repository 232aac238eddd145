#pragma once
// What the central-control suites share: settings in a temporary folder, an
// open project whose pre-plan library holds the main-KV group first and
// three groups of pre-plans, the real and pre-edit stages registered with
// the stage manager, the real user-operation facade whose posted commands
// are written down in words, the protocol on a recording device, and frames
// built by hand.
#include "control/devices/OvCentralControlSettings.h"
#include "control/devices/tests/OvRecordingControlDev.h"
#include "control/protocols/OvVideoProtocol.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandBlackSwitch.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/UserCommandStagePlayControl.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvSwitchDetector.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"
#include "project/OvProjectRecorder.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandAction.h"
#include "command/OvCommandFactory.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvFacadeTestCommands.h"
#include "support/OvListedStages.h"
#include "support/OvQtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QSharedPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace CentralControlTest {

using OvControlTest::hex;

inline QByteArray frameOf(int frameClass, int command, const QByteArray &data)
{
    return OvControlTest::centralFrame(QByteArray(1, char(frameClass)) + QByteArray(1, char(command)), data);
}

// What a posted command asks, in words.
inline QString describe(const OvCMD::CommandPtr &command)
{
    using namespace CmdImpl::GlobalCtrl;
    if (auto black = std::dynamic_pointer_cast<CmdImpl::UserCommand::BlackSwitch>(command))
        return QStringLiteral("black %1").arg(black->black());
    if (auto mute = std::dynamic_pointer_cast<SetMute>(command))
        return QStringLiteral("mute %1").arg(mute->mute());
    if (auto setting = std::dynamic_pointer_cast<SysSetting>(command)) {
        QStringList pairs;
        for (auto it = setting->settings().begin(); it != setting->settings().end(); ++it)
            pairs << QStringLiteral("%1=%2").arg(it.key(), it.value().toString());
        return QStringLiteral("setting ") + pairs.join(QLatin1Char(','));
    }
    const QString common = OvTest::describeCommonCommand(command);
    return common.isEmpty() ? QStringLiteral("type %1").arg(command->type()) : common;
}

// The int values of the bus messages of one id, in arrival order.
class IntMessages : public QObject
{
public:
    explicit IntMessages(int id) { OvMsgEngine::instance()->subscribe(this, id); }
    ~IntMessages() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> values;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const int *value = any ? any->valueAs<int>() : nullptr;
        values.append(value ? *value : -1);
    }
};

class Fixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        for (const char *key : {"RT_Locked", "RealMode", "Volume", "RT_BlackOutput", "OrvanePassword", "Mute",
                                "SwitchEffLen", "CentralControlAllowPowerOff", "CentralControlAllowDelete",
                                "CentralControlNameCodec"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        settings()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
        settings()->setConfigValue(QStringLiteral("RealMode"), true);
        standIns = OvTest::registerStandIns({1103, 1105, 1107, 302, 303, 311});
        // A pre-plan opening without a player core never ends its switch.
        OvUserCallerImpl::taskWatchdogMs = 300;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 200;
        operations = std::make_unique<OvProjectOperations>(&projects);
        facade = std::make_unique<OvUserCallerImpl>();
        facade->setPostObserver([this](const OvCMD::CommandPtr &command) { posted << describe(command); });
        OvTest::idleSwitches();
        registry->listed = {&real, &preedit};
        registry->current = &real;
        OvStageManager::instance()->setImplementation(registry);
        OvVideoProtocol::services() = {};
        OvVideoProtocol::services().isProjectOpen = [] { return OvProjectManager::instance()->isProjectOpen(); };
        OvVideoProtocol::services().realMode = [] {
            return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
        };
        // As the program's start-up joins them.
        OvVideoProtocol::services().stagePlayControl = [this](bool realStages, bool play) {
            if (play)
                facade->playStages(realStages);
            else
                facade->pauseStages(realStages);
        };
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("show")));
        projects.createProject(dir.filePath(QStringLiteral("show/Project.y4")), QString());
        ASSERT_TRUE(projects.isProjectOpen());
        makeGroups();
        clearRecentProjects();
        device.setProtocol(protocol);
        turn();
        posted.clear();
    }
    void TearDown() override
    {
        projects.closeProject();
        clearRecentProjects();
        OvStageManager::instance()->setImplementation({});
        facade.reset();
        operations.reset();
        OvUserCallerImpl::taskWatchdogMs = 20000;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 10000;
        for (int id : standIns)
            OvCMD::unregisterCommandBuilder(id);
        settings()->removeConfigValue(QStringLiteral("RT_AutoTesting"));
    }
    // The new project's main-KV group stays first; its default group goes,
    // so the groups are the main KV and three groups of 2, 3 and 1
    // pre-plans, the main KV holding two.
    void makeGroups()
    {
        prePlanRoot = library().groupOfType(8);
        ASSERT_NE(prePlanRoot, nullptr);
        for (OvMediaGroup *group : prePlanRoot->childGroups(false))
            if (!group->isReservedGroup())
                library().removeNodeTree(group);
        mainKV = prePlanRoot->findGroup([](OvMediaGroup *group) { return group->isReservedGroup(); }, false);
        ASSERT_NE(mainKV, nullptr);
        ASSERT_EQ(mainKV->indexInParent(), 0);
        kvs = {addPreplan(QStringLiteral("KV一"), mainKV, 1), addPreplan(QStringLiteral("KV二"), mainKV, 1)};
        const QStringList names{QStringLiteral("开场"), QStringLiteral("演出"), QStringLiteral("谢幕")};
        const int counts[] = {2, 3, 1};
        for (int g = 0; g < 3; ++g) {
            groups << library().createGroup(createGuid(), names[g], 8, prePlanRoot, -1, false, true);
            for (int p = 0; p < counts[g]; ++p)
                preplans[g] << addPreplan(QStringLiteral("%1-%2").arg(names[g]).arg(p + 1), groups[g], 0);
        }
    }
    OvMediaLibraryManager &library() { return libraryManager; }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    static void clearRecentProjects()
    {
        OvProjectRecorder *recorder = OvProjectRecorder::instance();
        while (!recorder->recentProjects().isEmpty())
            recorder->deleteRecent(0, false);
    }
    // A pre-plan with an empty program in the group.
    OvPrePlanMediaItem *addPreplan(const QString &name, OvMediaGroup *into, int createType)
    {
        return dynamic_cast<OvPrePlanMediaItem *>(
            library().addPrePlanItem(into, OvTest::emptyPreplanElement(name, createType)));
    }
    // The posted commands so far, then forgets them.
    QStringList takePosted()
    {
        turn();
        QStringList taken = posted;
        posted.clear();
        return taken;
    }
    static void turn(int times = 20)
    {
        for (int index = 0; index < times; ++index)
            QCoreApplication::processEvents();
    }
    // The reply to a frame, empty when none came.
    QByteArray answer(const QByteArray &frame, const QByteArray &from = "console")
    {
        const int before = device.writes.size();
        device.onReceived(frame, from);
        device.waitForWrites(before + 1, 400);
        return device.writes.size() > before ? device.writes.last().first : QByteArray();
    }
    // Every reply a frame brought within the wait.
    QList<QByteArray> answers(const QByteArray &frame, int expected)
    {
        const int before = device.writes.size();
        device.onReceived(frame, "console");
        device.waitForWrites(before + expected, 1000);
        device.settle(60);
        QList<QByteArray> replies;
        for (int i = before; i < device.writes.size(); ++i)
            replies << device.writes[i].first;
        return replies;
    }

    QTemporaryDir dir;
    OvMediaLibraryManager libraryManager;
    OvProjectManager &projects = *OvProjectManager::instance();
    OvMediaGroup *prePlanRoot = nullptr;
    OvMediaGroup *mainKV = nullptr;
    QList<OvMediaGroup *> groups;
    QList<OvPrePlanMediaItem *> preplans[3];
    QList<OvPrePlanMediaItem *> kvs;
    OvStageItem real{CmdImpl::GlobalCtrl::RealStageGuid, QStringLiteral("Real")};
    OvStageItem preedit{CmdImpl::GlobalCtrl::PreeditStageGuid, QStringLiteral("Preedit")};
    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
    std::unique_ptr<OvProjectOperations> operations;
    std::unique_ptr<OvUserCallerImpl> facade;
    QStringList posted;
    std::set<int> standIns;
    OvRecordingControlDev device;
    OvVideoProtocol *protocol = new OvVideoProtocol(&device);
};

} // namespace CentralControlTest
