#include "commands/OvFileReplacement.h"

#include "commands/OvProgramTargets.h"

#include "media/OvEntranceMeidaItem.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QUuid>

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

OvMediaItemBase *realMediaOf(OvMediaItemBase *media, const QString &newFileGuid)
{
    if (!media || !(media->mediaType() & resourceShortcutType))
        return media;
    const QString guid = QUuid::createUuidV5(QUuid(newFileGuid), QStringLiteral("entrance media"))
                             .toString(QUuid::WithBraces);
    if (auto *made = OvSafeObject::castGet<OvMediaItemBase>(guid))
        return made;
    auto *entrance = qobject_cast<OvEntranceMeidaItem *>(media);
    OvMediaManager *library = OvMediaManager::isInstalled() ? OvMediaManager::instance() : nullptr;
    OvMediaGroup *group = library ? library->groupOfType(mediaGroupType) : nullptr;
    OvMediaItemBase *made = entrance && group && !QUuid(newFileGuid).isNull() ? entrance->instance(group, guid) : nullptr;
    if (!made)
        qCWarning(lcOrvane) << "The resource shortcut" << media->safeId() << "makes no media item to replace a file with";
    return made;
}

} // namespace OvFileReplacement
