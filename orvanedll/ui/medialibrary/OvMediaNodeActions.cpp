#include "ui/medialibrary/OvMediaNodeActions.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/MediaAddGroup.h"
#include "commands/OvContentArgWriter.h"
#include "commands/OvUserCallerImpl.h"
#include "media/E_MediaType.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"
#include "shell/OvUserOperations.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr int fileLocationEntry = 1411;

void postToMainThread(std::function<void()> action)
{
    InvokerHelper::postAction(InvokerHelper::instance(), std::move(action));
}

// The removals asked for in one turn of the event loop run in one posted
// action, after the caller's (a menu's) call has returned: one hop for a
// whole selection instead of one per item.
void postRemoval(const QString &itemId)
{
    static QStringList pending;
    if (pending.isEmpty())
        postToMainThread([] {
            const QStringList ids = std::exchange(pending, {});
            for (const QString &id : ids)
                OvUserCallerImpl::instance()->removeMedia(id);
        });
    pending.append(itemId);
}

bool removeItem(OvMediaItemBase *item, QList<OvMediaNodeActions::Kept> *kept)
{
    if (item->hasCores() || item->hasUsers()) {
        if (kept)
            kept->append({item->name(), OvMediaNodeActions::KeptReason::InUse});
        return true;
    }
    // An item still opening its file is kept until it is ready (removing it
    // now would race its initialisation); the operator is told.
    if (item->sourceState() != SS_Missing && item->initState() == IS_Initialising) {
        if (kept)
            kept->append({item->name(), OvMediaNodeActions::KeptReason::Loading});
        return true;
    }
    postRemoval(item->safeId());
    return false;
}

bool removeFolder(OvMediaGroup *folder, QList<OvMediaNodeActions::Kept> *kept)
{
    bool anyKept = false;
    for (OvMediaNode *child : folder->children())
        anyKept = OvMediaNodeActions::removeMediaNode(child, kept) || anyKept;
    if (!anyKept) {
        const QString id = folder->safeId();
        postToMainThread([id] {
            auto *group = OvSafeObject::castGet<OvMediaGroup>(id);
            if (group && group->isEmpty())
                OvUserCallerImpl::instance()->deleteMediaGroup(id);
        });
    }
    return anyKept;
}

} // namespace

bool OvMediaNodeActions::removeMediaNode(OvMediaNode *node, QList<Kept> *kept)
{
    if (!node)
        return false;
    if (auto *item = dynamic_cast<OvMediaItemBase *>(node))
        return removeItem(item, kept);
    if (auto *folder = dynamic_cast<OvMediaGroup *>(node))
        return removeFolder(folder, kept);
    return false;
}

bool OvMediaNodeActions::fileLocationEnabled(const OvMediaDisplayWidget *widget, int id)
{
    if (id != fileLocationEntry || !widget)
        return true;
    const OvMediaItemBase *item = widget->mediaItem();
    return !item || item->sourceState() != SS_Missing;
}

void OvMediaNodeActions::createMediaFolder(const QString &id, const QString &name, int groupType,
                                           const QString &parentId, int index)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(id, name, groupType, parentId, index, false, true));
}

bool OvMediaNodeActions::openOnWorkModeStage(const QString &prePlanId, int invokeType)
{
    const bool real = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    const QString stage = real ? CmdImpl::GlobalCtrl::RealStageGuid : CmdImpl::GlobalCtrl::PreeditStageGuid;
    OvStageManager *stages = OvStageManager::instance();
    if (!stages || !stages->stage(stage))
        return false;
    OvUserOperations::shared()->openPreplan(prePlanId, stage, invokeType, 0);
    return true;
}

void OvMediaNodeActions::executeOfficePrevNext(OvOfficeMedia *item, int direction)
{
    if (item)
        OvMediaCommands::instance()->officePrevNext(item, direction < 0, OvMediaCommands::defaultSyncFlags);
}

void OvMediaNodeActions::executeOptimizeOneImage(const QString &itemId, bool optimise, int width, int height,
                                                 int flags)
{
    OvMediaCommands::instance()->optimizeOneImage(itemId, optimise, width, height, flags);
}

QString OvMediaNodeActions::keptItemsText(const QList<Kept> &kept)
{
    QString text = QCoreApplication::translate("OvMediaDisplayWidget",
                                               "删除完成，其中所选对象中包含的已引用素材不支持删除!");
    for (const Kept &entry : kept) {
        const char *why = entry.reason == KeptReason::InUse ? QT_TRANSLATE_NOOP("OvMediaDisplayWidget", "正在使用")
                                                            : QT_TRANSLATE_NOOP("OvMediaDisplayWidget", "正在加载");
        text += QStringLiteral("\n%1 (%2)").arg(entry.name, QCoreApplication::translate("OvMediaDisplayWidget", why));
    }
    return text;
}

bool OvMediaNodeActions::executeContentCommand(int typeId, const OvContentArgWriter &args)
{
    return OvUserCallerImpl::instance()->runContentCommand(typeId, args, "media item");
}
