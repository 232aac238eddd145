#include "commands/OvFileReplacement.h"

#include "commands/OvProgramTargets.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

namespace OvFileReplacement {

bool realMode()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
}

bool batchReplacing()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BatchReplacing"));
}

qint64 switchLength()
{
    return OvConfiger::instance()->getConfigInt64(QStringLiteral("SwitchEffLen"));
}

bool fades()
{
    return realMode() && !batchReplacing() && switchLength() != 0;
}

OvRenderRectBase *rectOf(const OvProgramFileItem *file)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    OvRenderRectManager *rects = OvRenderRectManager::existing();
    return rect && rects && rects->renderRectExisted(rect, rect->id()) ? rect : nullptr;
}

void setCutRole(OvRenderRectBase *rect, int role)
{
    if (rect)
        rect->info().switchFlag = st_RenderRectInfo::SwitchFlag(role);
}

void setFadeSwitches(OvRenderRectBase *rect, bool alpha, bool volume)
{
    if (const auto fade = rect ? rect->switchEffector(RenderSwitchFadeInOut) : nullptr) {
        fade->setAlphaEnabled(alpha);
        fade->setVolumeEnabled(volume);
    }
}

bool sharesCore(const OvProgramFileItem *file)
{
    return file && file->usersOfSameCore(true).size() > 1;
}

std::function<void()> removalOf(const QString &fileGuid)
{
    return [fileGuid] {
        if (auto *file = OvSafeObject::castGet<OvProgramFileItem>(fileGuid))
            OvProgramManager::instance()->removeReplaced(file);
    };
}

std::function<void()> roleReset(OvRenderRectBase *rect)
{
    return [rect, id = rect->id()] {
        OvRenderRectManager *rects = OvRenderRectManager::existing();
        if (rects && rects->renderRectExisted(rect, id))
            setCutRole(rect, 0);
    };
}

void announceOutput(OvProgramItem *program)
{
    OvProgramTargets::postOutputProgram(program);
}

bool refusesShortcut(const OvMediaItemBase *media)
{
    if (!media || !(media->mediaType() & resourceShortcutType))
        return false;
    qCWarning(lcOrvane) << "A resource shortcut cannot replace a placed file on this station:" << media->safeId();
    return true;
}

} // namespace OvFileReplacement
