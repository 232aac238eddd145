#include "commands/OvStageSpaceKey.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/UserCommandStagePlayControl.h"

#include "programs/OvProgramItem.h"
#include "programs/OvStages.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

#include <QKeySequence>

namespace {

const bool spaceHook = windowInitHooks().add(OvWindowInit::SpaceShortcut, [] {
    OvStageSpaceKey::registerShortcut(OvShortCutManager::instance());
});

} // namespace

void OvStageSpaceKey::registerShortcut(OvShortCutManager *manager)
{
    if (!manager) {
        qCWarning(lcOrvane) << "Space key not registered: no shortcut manager";
        return;
    }
    manager->addShortcut(QStringLiteral("Space"), QKeySequence(Qt::Key_Space), [] { toggle(); }, true);
}

OvCMD::CommandPtr OvStageSpaceKey::toggleCommand()
{
    using namespace CmdImpl::GlobalCtrl;
    const bool realMode = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    const OvStageItem *stage = OvStages::shared()->stage(realMode ? RealStageGuid : PreeditStageGuid);
    const QList<OvProgramItem *> programs = stage ? stage->programsInStage() : QList<OvProgramItem *>();
    if (programs.isEmpty() || !programs.first())
        return nullptr;
    const bool playing = programs.first()->isProgramPlaying();
    const QStringList stages = realMode ? QStringList{RealStageGuid, W6RealStageGuid}
                                        : QStringList{PreeditStageGuid, W6PreviewStageGuid};
    using CmdImpl::UserCommand::StagePlayControl;
    return std::make_shared<StagePlayControl>(stages, playing ? StagePlayControl::Pause : StagePlayControl::Play,
                                              true);
}

void OvStageSpaceKey::toggle()
{
    if (const OvCMD::CommandPtr command = toggleCommand())
        OvCMD::executeCommand(command);
}
