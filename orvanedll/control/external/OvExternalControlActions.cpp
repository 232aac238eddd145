#include "control/external/OvExternalControlActions.h"

#include "control/external/OvExternalControlDatas.h"
#include "control/external/OvPreplanGroupFollower.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/OvUserCallerImpl.h"
#include "effects/OvEffectParamList.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <cmath>

namespace {
const QString periodKey = QStringLiteral("period");

OvUserCallerImpl *facade()
{
    return dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared());
}

OvProgramItem *currentProgram()
{
    OvStageItem *stage = OvStageManager::instance()->currentStage();
    return stage ? stage->currentProgram() : nullptr;
}

OvMediaGroup *activeGroup()
{
    return OvPreplanGroupFollower::activePreplanGroup();
}
} // namespace

bool OvExternalControlActions::realMode()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
}

QString OvExternalControlActions::workModeStageGuid()
{
    return realMode() ? CmdImpl::GlobalCtrl::RealStageGuid : CmdImpl::GlobalCtrl::PreeditStageGuid;
}

OvStageItem *OvExternalControlActions::workModeStage()
{
    return OvStageManager::instance()->stage(workModeStageGuid());
}

int OvExternalControlActions::settingInt(const char *key)
{
    return OvConfiger::instance()->getConfigInt(QLatin1String(key));
}

int OvExternalControlActions::settingBool(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QLatin1String(key)) ? 1 : 0;
}

void OvExternalControlActions::playPauseStages(bool play)
{
    OvUserCallerImpl *caller = facade();
    if (!caller || !workModeStage())
        return;
    if (play)
        caller->playStages(realMode());
    else
        caller->pauseAllStages(realMode());
}

int OvExternalControlActions::stagePlaying()
{
    OvStageItem *stage = workModeStage();
    if (!stage)
        return -1;
    return stage->playState() == 0 ? 1 : 0;
}

void OvExternalControlActions::stopStages()
{
    if (OvUserCallerImpl *caller = facade())
        caller->stopStages(realMode());
}

void OvExternalControlActions::setVolume(int volume)
{
    OvUserCallerImpl *caller = facade();
    if (caller && volume != settingInt("Volume"))
        caller->setGlobalVolume(volume);
}

void OvExternalControlActions::setMute(bool mute)
{
    OvUserOperations::shared()->setGlobalMute(mute);
}

void OvExternalControlActions::selectNextFile()
{
    OvProgramItem *program = currentProgram();
    if (!program)
        return;
    const QList<OvProgramFileItem *> files = program->getAllFiles();
    if (files.isEmpty())
        return;
    OvProgramManager *programs = OvProgramManager::instance();
    const int position = files.indexOf(programs->currentFile());
    const int next = position + 1 < files.size() ? position + 1 : 0;
    programs->setCurrentFile(files.at(next));
}

void OvExternalControlActions::playPauseSelectedFile(bool play)
{
    OvProgramFileItem *selected = OvProgramManager::instance()->currentFile();
    if (!selected)
        return;
    const qint64 clock = OvVideoPlayerLoader::instance()->queryRenderStat(2);
    OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::PlayPause>(selected->guid(), play, clock));
}

int OvExternalControlActions::selectedFilePlaying()
{
    OvProgramFileItem *selected = OvProgramManager::instance()->currentFile();
    if (!selected)
        return -1;
    return selected->playState() == 9 ? 1 : 0;
}

void OvExternalControlActions::preeditToOutput()
{
    OvUserCallerImpl *caller = facade();
    if (caller && !realMode())
        caller->preeditOutput(true);
}

void OvExternalControlActions::switchWorkMode()
{
    OvUserOperations::shared()->setWorkMode(realMode() ? 0 : 1, false);
}

void OvExternalControlActions::openColourKey(const QString &key)
{
    openPreplan(OvPrePlanMediaItem::kvOwner(key));
}

void OvExternalControlActions::runUpdate()
{
    runMenuCommand(UpdateMenuCommand);
}

void OvExternalControlActions::setLock(bool lock)
{
    OvUserOperations::shared()->toggleLock(lock);
}

void OvExternalControlActions::setBlackOutput(bool black)
{
    OvUserOperations::shared()->setBlackOutput(black);
}

QList<OvExternalControlActions::EffectHit> OvExternalControlActions::effectWalk(int type)
{
    QList<EffectHit> hits;
    OvProgramItem *program = currentProgram();
    if (!program)
        return hits;
    for (const auto &layer : program->getLayers()) {
        for (const auto &file : layer->fileList()) {
            OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
            if (!rect)
                continue;
            for (const auto &effect : rect->effectObjList()) {
                if (effect && int(effect->type()) == type) {
                    hits.append({file.get(), effect.data()});
                    break;
                }
            }
        }
    }
    return hits;
}

void OvExternalControlActions::enableEffects(int type, bool enable)
{
    for (const EffectHit &hit : effectWalk(type))
        OvProgramFileEffects::executeEnableEffect(hit.first, type, enable);
}

int OvExternalControlActions::effectEnabled(int type)
{
    const QList<EffectHit> hits = effectWalk(type);
    return hits.isEmpty() ? -1 : (hits.first().second->getEffectEnabled() ? 1 : 0);
}

int OvExternalControlActions::frequencyOf(int type, OvRenderEffectObj *effect, bool *found)
{
    const QList<RenderEffectParam> params = effect->getParams();
    if (type != OvExternalControlDatas::StrobeType) {
        *found = true;
        return int((5500.0f - effectParamValue(params, periodKey)) / 100.0f);
    }
    for (const RenderEffectParam &param : params) {
        if (param.name == periodKey) {
            *found = true;
            return param.value.toInt();
        }
    }
    *found = false;
    return -1;
}

int OvExternalControlActions::effectFrequency(int type)
{
    for (const EffectHit &hit : effectWalk(type)) {
        bool found = false;
        const int value = frequencyOf(type, hit.second, &found);
        if (found)
            return value;
    }
    return -1;
}

void OvExternalControlActions::setEffectFrequency(int type, int value)
{
    if (value == effectFrequency(type))
        return;
    for (const EffectHit &hit : effectWalk(type)) {
        QList<RenderEffectParam> params = hit.second->getParams();
        for (RenderEffectParam &param : params) {
            if (param.name != periodKey)
                continue;
            if (type == OvExternalControlDatas::StrobeType)
                param = RenderEffectParam(periodKey, param.valueType, value);
            else
                param = RenderEffectParam(periodKey, param.valueType, 5500.0f - 100.0f * float(value));
            break;
        }
        OvProgramFileEffects::executeModifyEffect(hit.first, type, params);
    }
}

void OvExternalControlActions::stepGroup(int step)
{
    int target = 0;
    if (OvMediaGroup *group = activeGroup()) {
        OvMediaNode *parent = group->parent();
        target = group->indexInParent() + step;
        if (target < 0 || !parent || target >= parent->childCount())
            return;
    }
    OvMsgEngine::instance()->sendMessage(SelectGroupRowMessage, target, true);
}

OvPrePlanMediaItem *OvExternalControlActions::currentPreplan()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return nullptr;
    // A colour-key pre-plan opened over the plain one counts first.
    OvMediaItemBase *key = realMode() ? library->realKv() : library->preeditKv();
    OvMediaItemBase *plain = realMode() ? library->realPrePlan() : library->preeditPrePlan();
    return dynamic_cast<OvPrePlanMediaItem *>(key ? key : plain);
}

void OvExternalControlActions::openSiblingPreplan(int step)
{
    OvPrePlanMediaItem *current = currentPreplan();
    if (!current)
        return;
    OvPrePlanMediaItem *first = current->cloneSource(true);
    if (!first)
        first = current;
    OvMediaNode *parent = first->parent();
    if (!parent)
        return;
    const int target = first->indexInParent() + step;
    openPreplan(dynamic_cast<OvPrePlanMediaItem *>(parent->childAt(target)));
}

void OvExternalControlActions::openGroupChild(int n)
{
    OvMediaGroup *group = activeGroup();
    if (!group || n >= group->childCount())
        return;
    openPreplan(dynamic_cast<OvPrePlanMediaItem *>(group->childAt(n)));
}

void OvExternalControlActions::openPreplan(OvPrePlanMediaItem *prePlan)
{
    OvStageItem *stage = workModeStage();
    if (!prePlan || !stage)
        return;
    OvUserOperations::shared()->openPreplan(prePlan->safeId(), stage->guid(), 1, 0);
}
