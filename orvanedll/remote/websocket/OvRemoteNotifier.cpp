#include "remote/websocket/OvRemoteNotifier.h"

#include "remote/websocket/OvRemoteBusPayload.h"
#include "remote/websocket/OvRemoteCanvasView.h"
#include "remote/websocket/OvRemoteMediaLibraryTree.h"
#include "remote/websocket/OvRemoteCentralControl.h"
#include "remote/websocket/OvRemoteModuleList.h"
#include "remote/websocket/OvRemoteProgramFiles.h"
#include "remote/websocket/OvRemoteScheduleCommands.h"
#include "remote/websocket/OvRemoteThumbnail.h"
#include "remote/websocket/OvWebSocketService.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvLotteryMediaItem.h"
#include "remote/websocket/OvRemoteLottery.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/st_MediaInfoStru.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLotteryItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "project/OvScheduledManager.h"
#include "project/st_ScheduledTaskStru.h"
#include "shell/OvFileIniManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "ovconfig/OvConfiger.h"

namespace notifier_detail {
const QString kEnvelopeName = QStringLiteral("OrvaneMsg");
const QString kEnvelopeCode = QStringLiteral("code");
const QString kEnvelopeData = QStringLiteral("data");

QString msgName(const char *command)
{
    return QStringLiteral("OrvaneMsg_") + QLatin1String(command);
}

QJsonObject mediaLibsChanged()
{
    return OvRemoteNotifier::notification(msgName("MediaLibsChanged"), QJsonObject());
}

void appendIfAny(QList<QJsonObject> &out, const QJsonObject &notification)
{
    if (!notification.isEmpty())
        out.append(notification);
}

// A media item of a message: the library and the thumbnail service name
// it by its item address, a pre-plan by its own.
OvMediaItemBase *mediaItemOf(const QEvent *event)
{
    if (OvMediaItemBase *item = OvRemoteBusPayload::object<OvMediaItemBase, OvPrePlanMediaItem, OvLotteryMediaItem>(event))
        return item;
    const auto *pointer = dynamic_cast<const OvDataEvent *>(event);
    return pointer ? OvRemoteBusPayload::aliveFromRaw<OvPrePlanMediaItem>(pointer->data()) : nullptr;
}

OvProgramFileItem *fileOf(const QEvent *event)
{
    return OvRemoteBusPayload::object<OvProgramFileItem, OvProgramLotteryItem>(event);
}

// The change flags of 1274: a 64-bit word, from older senders an int.
bool flagsOf(const QEvent *event, qint64 *flags)
{
    const auto *any = dynamic_cast<const OvAnyDataEvent *>(event);
    if (!any)
        return false;
    if (const qint64 *wide = any->valueAs<qint64>())
        *flags = *wide;
    else if (const quint64 *unsignedWide = any->valueAs<quint64>())
        *flags = qint64(*unsignedWide);
    else if (const int *narrow = any->valueAs<int>())
        *flags = *narrow;
    else
        return false;
    return true;
}
} // namespace notifier_detail
using namespace notifier_detail;

QList<int> OvRemoteNotifier::subscribedMessages()
{
    return {ScheduleChanged, VolumeSet, MuteSet, ProgramFilesRefreshed, WorkModeSet, ProjectClosed, FileCreated,
            FileRemoved, FileSettingsChanged, CurrentFileChanged, MediaAdded, MediaLeaving, MediaChanged, MediaMoved,
            LotteryPhase, LotteryNames, PrePlanChanged, BlackSwitchStarts, BlackSwitchEnds, CanvasViewChanged,
            FilesMoved, MediaLibsRebuilt, ThumbnailReady, PrePlanAdded, UserModeReported, FilePlayState,
            ModulesChanged, CentreControlPictures};
}

QJsonObject OvRemoteNotifier::notification(const QString &notificationName, const QJsonValue &data)
{
    QJsonObject made{{kEnvelopeName, notificationName}, {kEnvelopeCode, 1}};
    if (!data.isNull() && !data.isUndefined())
        made.insert(kEnvelopeData, data);
    return made;
}

bool OvRemoteNotifier::switchIsIdle()
{
    OvSwitchDetector *detector = Instance<OvSwitchDetector>::existing();
    return !detector || detector->isIdle();
}

QList<QJsonObject> OvRemoteNotifier::notificationsFor(const QEvent *event, QWidget *programEditWidget)
{
    const int id = int(event->type());
    switch (id) {
    case ProgramFilesRefreshed:
    case FileCreated:
    case FileRemoved:
        return programMessage(id, event);
    case FileSettingsChanged:
        return fileSettingsChanged(event);
    case CurrentFileChanged:
    case FilePlayState:
        return fileMessage(id, event);
    case MediaAdded:
    case MediaLeaving:
    case MediaChanged:
    case MediaMoved:
    case PrePlanChanged:
    case MediaLibsRebuilt:
    case ThumbnailReady:
    case PrePlanAdded:
        return mediaMessage(id, event);
    case BlackSwitchStarts:
    case BlackSwitchEnds:
        return blackScreen(id, event);
    case FilesMoved:
        return filesMoved(event);
    default:
        return settingsMessage(id, programEditWidget);
    }
}

QStringList OvRemoteNotifier::textsFor(const QEvent *event, QWidget *programEditWidget)
{
    static const QString libraryChanged = OvWebSocketService::render(mediaLibsChanged());
    switch (int(event->type())) {
    case MediaAdded:
    case MediaLeaving:
        return isShownInLibrary(event) ? QStringList{libraryChanged} : QStringList();
    case MediaChanged:
    case MediaMoved:
    case PrePlanChanged:
        return {libraryChanged};
    default:
        break;
    }
    QStringList texts;
    for (const QJsonObject &message : notificationsFor(event, programEditWidget))
        texts << (message.value(kEnvelopeName) == QLatin1String("OrvaneMsg_MediaLibsChanged") ? libraryChanged
                                                                                             : OvWebSocketService::render(message));
    return texts;
}

QList<QJsonObject> OvRemoteNotifier::settingsMessage(int id, QWidget *programEditWidget)
{
    OvConfiger *settings = OvConfiger::instance();
    QList<QJsonObject> out;
    switch (id) {
    case ScheduleChanged:
        out.append(schedule());
        break;
    case VolumeSet:
        out.append(notification(msgName("Volume"), QJsonObject{{QStringLiteral("volume"), settings->getConfigInt(QStringLiteral("Volume"))}}));
        break;
    case MuteSet:
        out.append(notification(msgName("Mute"), QJsonObject{{QStringLiteral("mute"), settings->getConfigInt(QStringLiteral("Mute")) != 0}}));
        break;
    case WorkModeSet: {
        out.append(notification(msgName("SetPretidingMode"),
                                QJsonObject{{QStringLiteral("realMode"), settings->getConfigBool(QStringLiteral("RealMode"))}}));
        const QJsonObject view = OvRemoteCanvasView::viewObjectOf(programEditWidget);
        if (!view.isEmpty())
            out.append(notification(msgName("UpdateViewCanvasInfo"), view));
        if (switchIsIdle())
            appendIfAny(out, progFileList(OvProgramManager::instance()->currentCanvasProgram()));
        break;
    }
    case LotteryPhase:
    case LotteryNames:
        appendIfAny(out, lotteryState());
        break;
    case CanvasViewChanged: {
        const QJsonObject view = OvRemoteCanvasView::viewObjectOf(programEditWidget);
        if (!view.isEmpty())
            out.append(notification(msgName("UpdateViewCanvasInfo"), view));
        break;
    }
    case UserModeReported:
        out.append(userMode());
        break;
    case ModulesChanged:
        out.append(moduleList());
        break;
    case CentreControlPictures:
        out.append(centreControlPictures());
        break;
    default:
        break;
    }
    return out;
}

QList<QJsonObject> OvRemoteNotifier::programMessage(int id, const QEvent *event)
{
    QList<QJsonObject> out;
    if (id == ProgramFilesRefreshed) {
        OvProgramItem *program = OvRemoteBusPayload::object<OvProgramItem>(event);
        if (!program || !switchIsIdle())
            return out;
        appendIfAny(out, progFileList(program));
        appendIfAny(out, lotteryState());
        return out;
    }
    OvProgramFileItem *file = fileOf(event);
    if (!file)
        return out;
    if (id == FileCreated) {
        if (switchIsIdle())
            appendIfAny(out, progFileList(file->program()));
        if (dynamic_cast<OvProgramLotteryItem *>(file))
            appendIfAny(out, lotteryState());
        return out;
    }
    if (file->renderRect())
        out.append(notification(msgName("DeleteProgFile"), QJsonObject{{QStringLiteral("id"), file->guid()}}));
    if (switchIsIdle())
        appendIfAny(out, lotteryState());
    return out;
}

QList<QJsonObject> OvRemoteNotifier::fileSettingsChanged(const QEvent *event)
{
    qint64 flags = 0;
    const auto *any = dynamic_cast<const OvAnyDataEvent *>(event);
    if (!flagsOf(event, &flags) || !(flags & soundChanged))
        return {};
    // A posted message names its file by GUID: it is looked up again.
    OvProgramFileItem *file = !any->senderGuid().isEmpty()
                                  ? OvRemoteProgramFiles::find(any->senderGuid())
                                  : OvRemoteBusPayload::alive(dynamic_cast<OvProgramFileItem *>(any->sender()));
    if (!file)
        return {};
    return {notification(msgName("SetProgFileMute"),
                         QJsonObject{{QStringLiteral("id"), file->guid()}, {QStringLiteral("bMute"), !file->isAudioEnabled()}}),
            notification(msgName("UpdateProgFileVolume"),
                         QJsonObject{{QStringLiteral("id"), file->guid()}, {QStringLiteral("volume"), int(file->record().iVolume)}})};
}

QList<QJsonObject> OvRemoteNotifier::fileMessage(int id, const QEvent *event)
{
    OvProgramFileItem *file = fileOf(event);
    if (id == CurrentFileChanged)
        return {notification(msgName("SetCurSelectFile"), QJsonObject{{QStringLiteral("id"), file ? file->guid() : QString()}})};
    if (!file)
        return {};
    return {playState(file)};
}

bool OvRemoteNotifier::isShownInLibrary(const QEvent *event)
{
    OvMediaItemBase *item = mediaItemOf(event);
    auto *group = item ? dynamic_cast<OvMediaGroup *>(item->parent()) : nullptr;
    return group && group->isVisible() && item->isVisible();
}

QJsonObject OvRemoteNotifier::playState(OvProgramFileItem *file)
{
    QJsonObject data = OvRemoteProgramFiles::playStateOf(file);
    data.insert(QStringLiteral("id"), file->guid());
    return notification(msgName("UpdateProgFilePlayState"), data);
}

QList<QJsonObject> OvRemoteNotifier::mediaMessage(int id, const QEvent *event)
{
    switch (id) {
    case MediaAdded:
    case MediaLeaving:
        return isShownInLibrary(event) ? QList<QJsonObject>{mediaLibsChanged()} : QList<QJsonObject>();
    case MediaChanged:
    case MediaMoved:
    case PrePlanChanged:
        return {mediaLibsChanged()};
    case MediaLibsRebuilt:
        return {mediaLibs()};
    case ThumbnailReady: {
        OvMediaItemBase *item = mediaItemOf(event);
        if (!item)
            return {};
        return {notification(msgName("UpdateThumbnailImage"), OvRemoteThumbnail::dataOf(item, item->record()->resourceid))};
    }
    case PrePlanAdded: {
        OvMediaItemBase *item = mediaItemOf(event);
        if (!item)
            return {};
        return {notification(msgName("PrePlanAddComplete"),
                             QJsonObject{{QStringLiteral("type"), item->mediaType()},
                                         {QStringLiteral("name"), item->name()},
                                         {QStringLiteral("id"), item->record()->resourceid},
                                         {QStringLiteral("isusing"), false}})};
    }
    default:
        return {};
    }
}

QList<QJsonObject> OvRemoteNotifier::blackScreen(int id, const QEvent *event)
{
    const auto *any = dynamic_cast<const OvAnyDataEvent *>(event);
    const bool *black = any ? any->valueAs<bool>() : nullptr;
    if (!black)
        return {};
    return {notification(msgName("UpdateBlackScreen"), QJsonObject{{QStringLiteral("blackscreenSwitching"), id == BlackSwitchStarts},
                                                                {QStringLiteral("blackscreen"), *black}})};
}

// Only the list form counts: the canvas editor's own 2602 carries a pointer.
QList<QJsonObject> OvRemoteNotifier::filesMoved(const QEvent *event)
{
    const auto *any = dynamic_cast<const OvAnyDataEvent *>(event);
    const QStringList *guids = any ? any->valueAs<QStringList>() : nullptr;
    if (!guids)
        return {};
    QList<OvProgramFileItem *> files;
    for (const QString &guid : *guids)
        if (OvProgramFileItem *file = OvRemoteProgramFiles::find(guid))
            files.append(file);
    return {filePositions(files)};
}

QJsonObject OvRemoteNotifier::filePositions(const QList<OvProgramFileItem *> &files)
{
    QJsonArray entries;
    for (OvProgramFileItem *file : files)
        if (OvRemoteBusPayload::alive(file) && file->renderRect())
            entries.append(OvRemoteProgramFiles::positionEntry(file));
    return notification(msgName("filePositionChanged"), entries.isEmpty() ? QJsonValue() : QJsonValue(entries));
}

QJsonObject OvRemoteNotifier::progFileList(OvProgramItem *program)
{
    if (!program || !switchIsIdle())
        return {};
    const QJsonArray entries = OvRemoteProgramFiles::listOf(OvRemoteProgramFiles::sideOf(program));
    return notification(msgName("UpdateProgFileList"), entries.isEmpty() ? QJsonValue() : QJsonValue(entries));
}

int OvRemoteNotifier::lotteryStateOf(OvProgramItem *program)
{
    const QList<OvProgramFileItem *> files = program ? program->getAllFiles(lotteryType) : QList<OvProgramFileItem *>();
    auto *file = files.isEmpty() ? nullptr : dynamic_cast<OvProgramLotteryItem *>(files.first());
    auto *lottery = file ? dynamic_cast<OvLotteryMediaItem *>(file->mediaItem()) : nullptr;
    return lottery ? OvRemoteLottery::stateOf(lottery) : noLottery;
}

QJsonObject OvRemoteNotifier::lotteryState()
{
    OvStageManager *stages = Instance<OvStageManager>::existing();
    OvStageItem *real = stages ? stages->stage(OvStageItem::realOutputGuid) : nullptr;
    OvProgramItem *program = real ? real->currentProgram() : nullptr;
    if (!program)
        return {};
    return notification(msgName("UpdateLotteryState"), QJsonObject{{QStringLiteral("state"), lotteryStateOf(program)}});
}

QJsonObject OvRemoteNotifier::schedule()
{
    QJsonArray entries;
    if (OvScheduledManager *tasks = Instance<OvScheduledManager>::existing())
        for (const st_ScheduledTaskStru &task : tasks->taskList())
            entries.append(OvRemoteScheduleCommands::scheduleEntry(task));
    return notification(msgName("UpdateSchedule"), entries.isEmpty() ? QJsonValue() : QJsonValue(entries));
}

QJsonObject OvRemoteNotifier::userMode()
{
    const int stored = OvFileIniManager::value(QStringLiteral("usermode"), 0).toInt();
    return notification(msgName("UpdateUserMode"), QJsonObject{{QStringLiteral("userMode"), stored + 1}});
}

QJsonObject OvRemoteNotifier::mediaLibs()
{
    QJsonObject made = notification(msgName("UpdateMediaLibs"));
    const QJsonArray libraries = OvRemoteMediaLibraryTree::mediaLibs(OvMediaLibraryManager::library());
    if (!libraries.isEmpty())
        made.insert(QStringLiteral("MediaLibs"), libraries);
    return made;
}

QJsonObject OvRemoteNotifier::moduleList()
{
    QJsonObject made = OvRemoteModuleList::build(OvRemoteCentralControl::moduleListConfiguration());
    made.insert(kEnvelopeName, msgName("UpdateModuleList"));
    made.insert(kEnvelopeCode, 1);
    return made;
}

QJsonObject OvRemoteNotifier::centreControlPictures()
{
    return notification(msgName("UpdateCentreControlPublicConfiger"), OvRemoteCentralControl::pictures());
}

QJsonObject OvRemoteNotifier::prePlanUsingMark(const QString &outputPrePlan, const QString &editingPrePlan)
{
    auto aliveId = [](const QString &guid) {
        return !guid.isEmpty() && OvSafeObject::castGet<OvPrePlanMediaItem>(guid) ? guid : QString();
    };
    return notification(msgName("UpdatePrePlanUsingMark"),
                        QJsonObject{{QStringLiteral("outPutingPrePlanId"), aliveId(outputPrePlan)},
                                    {QStringLiteral("editingPrePlanId"), aliveId(editingPrePlan)}});
}

QJsonObject OvRemoteNotifier::browserUrl(const QString &itemId, const QString &url)
{
    return notification(msgName("SetBrowserUrl"), QJsonObject{{QStringLiteral("id"), itemId}, {QStringLiteral("url"), url}});
}
