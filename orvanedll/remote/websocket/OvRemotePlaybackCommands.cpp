#include "remote/websocket/OvRemotePlaybackCommands.h"

#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteReply.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QJsonObject>

#include <algorithm>

using namespace CmdImpl::GlobalCtrl;

namespace {

constexpr int prePlanLibraryType = 8;
enum AddFailure { UnknownFailure = 0, NameTaken = 1 };

bool realMode()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
}

OvPrePlanMediaItem *prePlanById(const QString &id)
{
    return id.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(id);
}

// A GUID the safe-object registry still knows alive, else empty.
QString aliveMark(const QString &guid)
{
    return !guid.isEmpty() && OvSafeObjectRegistry::instance()->find(guid) ? guid : QString();
}

bool nameTaken(const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    const QString wanted = name.trimmed();
    const QList<OvMediaItemBase *> prePlans = library ? library->mediaItemsOfType(MT_PrePlan) : QList<OvMediaItemBase *>();
    return std::any_of(prePlans.begin(), prePlans.end(),
                       [&](OvMediaItemBase *item) { return item && item->name() == wanted; });
}

} // namespace

QString OvRemotePlaybackCommands::stageControl(StageControl control, const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    const bool real = realMode() || (!params.isEmpty() && params.value(QStringLiteral("onlySetReal")).toBool());
    OvUserCallerImpl *facade = OvUserCallerImpl::instance();
    static const char *const names[] = {"OrvaneMsg_Play", "OrvaneMsg_Pause", "OrvaneMsg_Stop"};
    switch (control) {
    case Play: facade->playStages(real); break;
    case Pause: facade->pauseStages(real); break;
    case Stop: facade->stopStages(real); break;
    }
    return OvRemoteReply(QLatin1String(names[control]), id).code(1).text();
}

bool OvRemotePlaybackCommands::open(OvPrePlanMediaItem *prePlan, bool onlySetReal)
{
    const bool real = onlySetReal || realMode();
    OvStageItem *stage = OvStageManager::instance()->stage(real ? RealStageGuid : PreeditStageGuid);
    if (!stage) {
        qCWarning(lcRemote, "remote pre-plan %s not opened: no %s stage", qPrintable(prePlan->safeId()),
                  real ? "output" : "pre-edit");
        return false;
    }
    OvUserCallerImpl::instance()->openPreplan(prePlan->safeId(), stage->safeId(), real ? 1 : 0, false);
    return true;
}

QString OvRemotePlaybackCommands::playPrePlan(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (!params.isEmpty()) {
        const QString wanted = params.value(QStringLiteral("id")).toString();
        if (OvPrePlanMediaItem *prePlan = prePlanById(wanted))
            open(prePlan, params.value(QStringLiteral("onlySetReal")).toBool());
        else
            qCWarning(lcRemote, "remote PlayPrePlan: %s names no pre-plan", qPrintable(wanted));
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_PlayPrePlan"), id).code(1).data(QJsonObject()).text();
}

OvPrePlanMediaItem *OvRemotePlaybackCommands::prePlanAt(int groupIndex, int index)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *root = library ? library->groupOfType(prePlanLibraryType) : nullptr;
    OvMediaGroup *group = root && groupIndex >= 0 ? root->childGroupAt(groupIndex) : nullptr;
    if (!group || index < 0 || index >= group->childCount())
        return nullptr;
    return dynamic_cast<OvPrePlanMediaItem *>(group->childAt(index));
}

QString OvRemotePlaybackCommands::indexInvokePrePlan(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (!params.isEmpty()) {
        const int groupIndex = params.value(QStringLiteral("groupIndex")).toInt();
        const int index = params.value(QStringLiteral("index")).toInt();
        if (OvPrePlanMediaItem *prePlan = prePlanAt(groupIndex, index))
            open(prePlan, params.value(QStringLiteral("onlySetReal")).toBool());
        else
            qCWarning(lcRemote, "remote IndexInvokePrePlan: no pre-plan at group %d, place %d", groupIndex, index);
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_IndexInvokePrePlan"), id).code(1).data(QJsonObject()).text();
}

QString OvRemotePlaybackCommands::makePreplan(QString name, int *error)
{
    *error = UnknownFailure;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *selected = library ? library->activeGroup() : nullptr;
    const bool mainKv = library && library->kvPicMode() != 0;
    if (name.isEmpty() && selected)
        name = OvPrePlanMediaItem::makePrePlanName(0, mainKv, QString());
    if (!name.isEmpty() && nameTaken(name)) {
        *error = NameTaken;
        return QString();
    }
    OvMediaGroup *root = library ? library->groupOfType(prePlanLibraryType) : nullptr;
    OvMediaGroup *target = root && selected ? root->childGroupAt(selected->indexInParent()) : nullptr;
    OvStageItem *stage = OvStageManager::instance()->currentStage();
    if (!target || !stage)
        return QString();
    return OvUserCallerImpl::instance()->addPreplanFromStageNow(stage->safeId(), name, target->safeId(),
                                                                library->kvPicMode(), target->childCount());
}

QString OvRemotePlaybackCommands::addPreplan(const QJsonObject &request, const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_AddPreplan"), id);
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (params.isEmpty())
        return reply.text();
    const QString name = params.value(QStringLiteral("name")).toString();
    int error = UnknownFailure;
    const QString made = makePreplan(name, &error);
    OvPrePlanMediaItem *prePlan = prePlanById(made);
    if (!prePlan) {
        qCWarning(lcRemote, "remote AddPreplan \"%s\" failed (error %d)", qPrintable(name), error);
        const QString why = error == NameTaken ? QStringLiteral("与其他预案重名") : QStringLiteral("未知错误");
        return reply.code(0).data(QJsonObject{{QStringLiteral("error"), error}, {QStringLiteral("msg"), why}}).text();
    }
    return reply.code(1)
        .data(QJsonObject{{QStringLiteral("type"), prePlan->mediaType()},
                          {QStringLiteral("name"), prePlan->name()},
                          {QStringLiteral("id"), made}})
        .text();
}

QString OvRemotePlaybackCommands::updatePrePlan(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    OvStageItem *stage = OvStageManager::instance()->currentStage();
    if (!params.isEmpty()) {
        OvPrePlanMediaItem *prePlan = prePlanById(params.value(QStringLiteral("id")).toString());
        if (prePlan && stage)
            OvUserCallerImpl::instance()->updatePreplanFromStage(prePlan->safeId(), stage->safeId(), 0);
        else
            qCWarning(lcRemote, "remote UpdatePrePlan: no pre-plan %s or no current stage",
                      qPrintable(params.value(QStringLiteral("id")).toString()));
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_UpdatePreplan"), id).code(1).text();
}

QString OvRemotePlaybackCommands::prePlanUsingMark(const QString &outputMark, const QString &editingMark,
                                                   const QString &id)
{
    return OvRemoteReply(QStringLiteral("OrvaneMsg_UpdatePrePlanUsingMark"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("outPutingPrePlanId"), aliveMark(outputMark)},
                          {QStringLiteral("editingPrePlanId"), aliveMark(editingMark)}})
        .text();
}

QString OvRemotePlaybackCommands::mute(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    const bool current = OvConfiger::instance()->getConfigBool(QStringLiteral("Mute"));
    bool mute = current;
    if (!params.isEmpty()) {
        mute = params.value(QStringLiteral("mute")).toBool();
        if (mute != current)
            OvUserCallerImpl::instance()->setGlobalMute(mute);
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_Mute"), id).code(1).data(QJsonObject{{QStringLiteral("mute"), mute}}).text();
}

// A request without "volume" only reads: taking it as 0 would mute the
// show for a client that sent other keys. Values outside 0..100 are held to it.
QString OvRemotePlaybackCommands::volume(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    int volume = std::clamp(OvConfiger::instance()->getConfigInt(QStringLiteral("Volume")), 0, 100);
    const QJsonValue asked = params.value(QStringLiteral("volume"));
    if (asked.isDouble()) {
        volume = int(std::clamp(asked.toDouble(), 0.0, 100.0));
        OvUserCallerImpl::instance()->setGlobalVolume(volume);
    } else if (!params.isEmpty()) {
        qCWarning(lcRemote, "remote Volume without a number \"volume\": read only");
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_Volume"), id).code(1).data(QJsonObject{{QStringLiteral("volume"), volume}}).text();
}
