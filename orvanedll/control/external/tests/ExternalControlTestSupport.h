#pragma once
// What the external-control suites share: settings in a temporary folder, an
// open project with a media library holding one pre-plan group of pre-plans,
// the real and pre-edit stages registered with the stage manager, the real
// user-operation facade whose posted commands are written down in words, and
// helpers that build OSC datagrams and Art-Net packets by hand.
#include "control/external/OvExternalControlSettings.h"

#include "commands/GlobalCtrlBlackScreenBegin.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandBlackSwitch.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/UserCommandStagePlayControl.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvSwitchDetector.h"
#include "project/OvProjectManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandAction.h"
#include "command/OvCommandFactory.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvListedStages.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ExternalControlTest {

// A command family another area builds: here it only keeps its pack.
class StandInCommand : public OvCMD::OvCommandAction
{
public:
    StandInCommand(int type, const OvDataPack &pack) : OvCommandAction(pack), m_type(type) {}
    void redo() override {}
    int type() const override { return m_type; }

private:
    int m_type;
};

// What a posted command asks, in words.
inline QString describe(const OvCMD::CommandPtr &command)
{
    using namespace CmdImpl::GlobalCtrl;
    if (auto stages = std::dynamic_pointer_cast<CmdImpl::UserCommand::StagePlayControl>(command)) {
        const char *operation[] = {"?", "play", "pause", "stop"};
        const bool real = stages->stageGuids().contains(RealStageGuid);
        return QStringLiteral("%1 %2").arg(QLatin1String(operation[qBound(0, stages->operation(), 3)]),
                                           real ? QStringLiteral("real") : QStringLiteral("preedit"));
    }
    if (auto volume = std::dynamic_pointer_cast<SetVolume>(command))
        return QStringLiteral("volume %1").arg(volume->volume());
    if (auto lock = std::dynamic_pointer_cast<Lock>(command))
        return QStringLiteral("lock %1").arg(lock->locked());
    if (auto black = std::dynamic_pointer_cast<BlackScreenBegin>(command))
        return QStringLiteral("black %1").arg(black->black());
    if (std::dynamic_pointer_cast<CmdImpl::UserCommand::BlackSwitch>(command))
        return QStringLiteral("black switch");
    if (std::dynamic_pointer_cast<SetMute>(command))
        return QStringLiteral("mute");
    if (auto open = std::dynamic_pointer_cast<CmdImpl::UserCommand::OpenPreplan>(command))
        return QStringLiteral("open %1 on %2").arg(open->prePlanGuid(), open->stageGuid());
    return QStringLiteral("type %1").arg(command->type());
}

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
        OvExternalControlSettings::registerIn(settings());
        for (const char *key : {"RT_Locked", "RealMode", "Volume", "RT_BlackOutput", "OrvanePassword",
                                "ExternalControlAllowedSenders", "ExternalControlBindAddress", "OSCInEnable",
                                "DMXEnable", "DMXNet", "DMXSubNet", "DMXUniverse"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        settings()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
        settings()->setConfigValue(QStringLiteral("RealMode"), true);
        for (int id : {1103, 1105, 1107, 302, 303, 311})
            if (!OvCMD::commandBuilderMap().count(id)) {
                OvCMD::registerCommandBuilder(id, [id](const OvDataPack &pack) -> OvCMD::CommandPtr {
                    return std::make_shared<StandInCommand>(id, pack);
                });
                standIns.insert(id);
            }
        // A pre-plan opening without a player core never ends its switch,
        // and its programs never load.
        OvUserCallerImpl::taskWatchdogMs = 300;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 200;
        facade = std::make_unique<OvUserCallerImpl>();
        facade->setPostObserver([this](const OvCMD::CommandPtr &command) { posted << describe(command); });
        idleSwitches();
        registry->listed = {&real, &preedit};
        registry->current = &real;
        OvStageManager::instance()->setImplementation(registry);
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("show")));
        projects.createProject(dir.filePath(QStringLiteral("show/Project.y4")), QString());
        ASSERT_TRUE(projects.isProjectOpen());
        prePlanRoot = library.groupOfType(8);
        if (!prePlanRoot)
            prePlanRoot = library.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        group = library.createGroup(createGuid(), QStringLiteral("演出"), 8, prePlanRoot, -1, false, true);
    }
    void TearDown() override
    {
        projects.closeProject();
        OvStageManager::instance()->setImplementation({});
        facade.reset();
        OvUserCallerImpl::taskWatchdogMs = 20000;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 10000;
        for (int id : standIns)
            OvCMD::unregisterCommandBuilder(id);
        settings()->removeConfigValue(QStringLiteral("RT_AutoTesting"));
        settings()->removeConfigValue(QStringLiteral("OrvanePassword"));
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    static void idleSwitches()
    {
        OvSwitchDetector *detector = OvSwitchDetector::instance();
        for (int end : {OvSwitchDetector::MsgPreplanEnd, OvSwitchDetector::MsgReplaceEnd, OvSwitchDetector::MsgOutputEnd,
                        OvSwitchDetector::MsgBlackEnd, OvSwitchDetector::MsgProgramEnd})
            if (!detector->isIdle())
                OvMsgEngine::instance()->sendMessage(end, std::any(), false);
    }
    // A pre-plan with an empty program in the group.
    OvPrePlanMediaItem *addPreplan(const QString &name, OvMediaGroup *into = nullptr)
    {
        OvDataPack program;
        program.setName(QStringLiteral("Program"));
        program.setValue(QStringLiteral("guid"), createGuid());
        OvDataPack layers;
        layers.setName(QStringLiteral("LayerList"));
        program.appendChild(layers);
        OvDataPack element;
        element.setName(QStringLiteral("PrePlan"));
        element.setValue(QStringLiteral("name"), name);
        element.setValue(QStringLiteral("guid"), createGuid());
        element.setValue(QStringLiteral("dataType"), 0);
        element.setValue(QStringLiteral("createType"), 0);
        element.appendChild(program);
        return dynamic_cast<OvPrePlanMediaItem *>(library.addPrePlanItem(into ? into : group, element));
    }
    // The posted commands so far, then forgets them.
    QStringList takePosted()
    {
        QStringList taken = posted;
        posted.clear();
        return taken;
    }
    static void turn(int times = 20)
    {
        for (int index = 0; index < times; ++index)
            QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    OvMediaLibraryManager library;
    OvProjectManager &projects = *OvProjectManager::instance();
    OvMediaGroup *prePlanRoot = nullptr;
    OvMediaGroup *group = nullptr;
    OvStageItem real{CmdImpl::GlobalCtrl::RealStageGuid, QStringLiteral("Real")};
    OvStageItem preedit{CmdImpl::GlobalCtrl::PreeditStageGuid, QStringLiteral("Preedit")};
    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
    std::unique_ptr<OvUserCallerImpl> facade;
    QStringList posted;
    std::set<int> standIns;
};

// OSC datagrams by hand.
inline QByteArray oscText(const QByteArray &text)
{
    QByteArray padded = text;
    padded.append('\0');
    while (padded.size() % 4)
        padded.append('\0');
    return padded;
}
inline QByteArray oscInt(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}
inline QByteArray oscFloat(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return oscInt(qint32(bits));
}
inline QByteArray oscMessage(const QByteArray &address, const QByteArray &tags, const QByteArray &arguments)
{
    return oscText(address) + oscText(tags) + arguments;
}

// An Art-Net packet by hand: identifier, opcode, version, SubUni, Net,
// length (as given, or the data's), levels.
inline QByteArray artNet(quint16 opcode, int subUni = 0, int net = 0, const QByteArray &levels = {},
                         int length = -1)
{
    QByteArray packet("Art-Net", 8);
    packet.append(char(opcode & 0xFF)).append(char(opcode >> 8));
    packet.append(char(0)).append(char(14)).append(char(0)).append(char(0));
    packet.append(char(subUni)).append(char(net));
    const int said = length < 0 ? levels.size() : length;
    packet.append(char(said >> 8)).append(char(said & 0xFF));
    return packet + levels;
}

} // namespace ExternalControlTest
