#pragma once
// What suites that drive the real user-operation facade without the whole
// program share: a stand-in for a command family another area builds (it
// only keeps its pack), the switch detector made idle, and the element of a
// pre-plan whose program is empty, to add to a media library.
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/UserCommandStagePlayControl.h"
#include "programs/OvSwitchDetector.h"

#include "command/OvCommandAction.h"
#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <set>

namespace OvTest {

class StandInCommand : public OvCMD::OvCommandAction
{
public:
    StandInCommand(int type, const OvDataPack &pack) : OvCommandAction(pack), m_type(type) {}
    void redo() override {}
    int type() const override { return m_type; }

private:
    int m_type;
};

// Registers stand-ins for the ids nobody built; the ids it registered.
inline std::set<int> registerStandIns(std::initializer_list<int> ids)
{
    std::set<int> registered;
    for (int id : ids)
        if (!OvCMD::commandBuilderMap().count(id)) {
            OvCMD::registerCommandBuilder(id, [id](const OvDataPack &pack) -> OvCMD::CommandPtr {
                return std::make_shared<StandInCommand>(id, pack);
            });
            registered.insert(id);
        }
    return registered;
}

// The stage, volume, lock and pre-plan commands in words; empty for others.
inline QString describeCommonCommand(const OvCMD::CommandPtr &command)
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
    if (auto open = std::dynamic_pointer_cast<CmdImpl::UserCommand::OpenPreplan>(command))
        return QStringLiteral("open %1 on %2").arg(open->prePlanGuid(), open->stageGuid());
    return QString();
}

inline void idleSwitches()
{
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    for (int end : {OvSwitchDetector::MsgPreplanEnd, OvSwitchDetector::MsgReplaceEnd, OvSwitchDetector::MsgOutputEnd,
                    OvSwitchDetector::MsgBlackEnd, OvSwitchDetector::MsgProgramEnd})
        if (!detector->isIdle())
            OvMsgEngine::instance()->sendMessage(end, std::any(), false);
}

inline OvDataPack emptyPreplanElement(const QString &name, int createType = 0)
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
    element.setValue(QStringLiteral("createType"), createType);
    element.appendChild(program);
    return element;
}

} // namespace OvTest
