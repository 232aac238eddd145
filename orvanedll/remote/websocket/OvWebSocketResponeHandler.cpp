#include "remote/websocket/OvWebSocketResponeHandler.h"

#include "smalldialogs/OvCloudControlUserList.h"
#include "remote/cloud/OvCloudCommands.h"
#include "remote/websocket/OvRemoteCanvasCommands.h"
#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteMediaLibraryTree.h"
#include "remote/websocket/OvRemoteCentralControl.h"
#include "remote/websocket/OvRemoteModuleList.h"
#include "remote/websocket/OvRemoteReply.h"
#include "remote/websocket/OvRemoteOutputCommands.h"
#include "remote/websocket/OvRemotePlaybackCommands.h"
#include "remote/websocket/OvRemoteProgramFileCommands.h"
#include "remote/websocket/OvRemoteScheduleCommands.h"
#include "remote/websocket/OvRemoteScreenCommands.h"
#include "remote/websocket/OvWebSocketService.h"

#include "library/OvMediaLibraryManager.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"

#include <QTimer>
#include <QWebSocket>

namespace {
const QString kName = QStringLiteral("OrvaneMsg");
const QString kId = QStringLiteral("identificationID");
const QString kCode = QStringLiteral("code");
const QString kData = QStringLiteral("data");

QString productName()
{
    IOrvaneHostContext *host = OrvaneDllProvider::instance() ? OrvaneDllProvider::instance()->hostContext() : nullptr;
    return host ? host->productName() : QString();
}

QWidget *programEditArea()
{
    OvWebSocketService *service = OvWebSocketService::current();
    return service ? service->programEditArea() : nullptr;
}

int loginModeNow()
{
    OvWebSocketService *service = OvWebSocketService::current();
    return service ? service->loginMode() : 0;
}

OvCloudPlatformLink *cloudLink()
{
    OvWebSocketService *service = OvWebSocketService::current();
    return service ? service->cloudLink() : nullptr;
}

QString peerOf(QWebSocket *socket)
{
    return socket ? socket->peerAddress().toString() : QString();
}
} // namespace

OvWebSocketResponeHandler::OvWebSocketResponeHandler(QObject *parent)
    : QObject(parent)
{
}

QJsonObject OvWebSocketResponeHandler::replyStart(const QString &name) const
{
    return {{kName, name}, {kId, identificationID}};
}

QJsonObject OvWebSocketResponeHandler::refusal(int error, const QString &message) const
{
    return {{QStringLiteral("error"), error},
            {QStringLiteral("msg"), message},
            {QStringLiteral("protocolVersion"), QStringLiteral("1.0")},
            {QStringLiteral("productName"), productName()},
            {QStringLiteral("showPreediting"), true},
            {QStringLiteral("showUpdate"), true}};
}

QString OvWebSocketResponeHandler::onResponeAuthentication(const QJsonObject &request, QWebSocket *socket)
{
    const QJsonObject params = request.value(QStringLiteral("params")).toObject();
    if (params.isEmpty()) {
        QJsonObject reply = replyStart(QStringLiteral("OrvaneMsg_Authentication"));
        reply.insert(kCode, 0);
        return OvWebSocketService::render(reply);
    }
    OvWebSocketService *service = OvWebSocketService::current();
    const qint64 wait = service ? service->signInThrottle().waitMs(peerOf(socket)) : 0;
    if (wait <= 0)
        return authenticate(params, socket, identificationID);
    // Too many failures from this address: the attempt is answered once
    // the address may try again.
    QPointer<QWebSocket> waiting(socket);
    const QString id = identificationID;
    QTimer::singleShot(int(wait), this, [this, params, waiting, id] {
        if (waiting)
            waiting->sendTextMessage(authenticate(params, waiting, id));
    });
    return QString();
}

QString OvWebSocketResponeHandler::authenticate(const QJsonObject &params, QWebSocket *socket, const QString &id)
{
    QJsonObject reply{{kName, QStringLiteral("OrvaneMsg_Authentication")}, {kId, id}, {kCode, 0}};
    OvWebSocketService *service = OvWebSocketService::current();
    if (!service)
        return OvWebSocketService::render(reply);
    const QString name = params.value(QStringLiteral("username")).toString();
    const QString deviceId = params.value(QStringLiteral("deviceid")).toString();
    const QString address = peerOf(socket);
    const OvCloudControlUserList::Users users = OvCloudControlUserList::load(*OvConfiger::instance());
    const st_CloudUserStru *user = OvCloudControlUserList::find(users, name);
    const bool matches = user && OvCloudControlUserList::verify(*user, params.value(QStringLiteral("password")).toString());
    if (!matches) {
        service->signInThrottle().failed(address);
        qCWarning(lcRemote, "remote sign-in of \"%s\" from %s refused: %s", qPrintable(name), qPrintable(address),
                  user ? "wrong password" : "unknown user name");
        reply.insert(kData, user ? refusal(1, QStringLiteral("密码错误")) : refusal(3, QStringLiteral("用户名错误")));
        return OvWebSocketService::render(reply);
    }
    service->signInThrottle().succeeded(address);
    QWebSocket *current = service->signedInClient();
    if (current && current != socket) {
        if (!params.value(QStringLiteral("seize")).toBool()) {
            QJsonObject data = refusal(2, QStringLiteral("已有用户连接"));
            data.insert(QStringLiteral("deviceid"), service->signedInDeviceId());
            reply.insert(kData, data);
            return OvWebSocketService::render(reply);
        }
        service->replaceSignedInClient(socket, deviceId);
    }
    service->signIn(socket, user->supportMode);
    const QString playUrl = service->startPreview(params.value(QStringLiteral("bUseRtmpPushStream")).toBool(), socket);
    qCInfo(lcRemote, "remote client %s signed in as \"%s\"", qPrintable(address), qPrintable(name));
    reply.insert(kCode, 1);
    reply.insert(kData, QJsonObject{{QStringLiteral("serverName"),
                                     OvConfiger::instance()->stringValue(QStringLiteral("EquipmentName"))},
                                    {QStringLiteral("playUrl"), playUrl},
                                    {QStringLiteral("protocolVersion"), QStringLiteral("1.0")},
                                    {QStringLiteral("productName"), productName()},
                                    {QStringLiteral("showPreediting"), true},
                                    {QStringLiteral("showUpdate"), true},
                                    {QStringLiteral("supportMode"), user->supportMode}});
    OvMsgEngine::instance()->sendText(OvWebSocketManager::ClientSignedIn, nullptr, deviceId.toUtf8(), true);
    return OvWebSocketService::render(reply);
}

QString OvWebSocketResponeHandler::onResponeLoginMode(const QJsonObject &request)
{
    QJsonObject reply = replyStart(QStringLiteral("OrvaneMsg_LoginMode"));
    reply.insert(kCode, 1);
    const QJsonObject params = request.value(QStringLiteral("params")).toObject();
    OvWebSocketService *service = OvWebSocketService::current();
    if (!params.isEmpty() && service) {
        const int type = params.value(QStringLiteral("type")).toInt();
        const int mode = type == 2 || type == 4 ? type : 1;
        if (service->signedInPermissions() & mode)
            service->setLoginMode(mode);
        else
            reply.insert(kCode, 0);
    }
    return OvWebSocketService::render(reply);
}

QString OvWebSocketResponeHandler::onResponeHeartBeat(const QJsonObject &request)
{
    const QJsonObject params = request.value(QStringLiteral("params")).toObject();
    if (params.isEmpty())
        return QString();
    QJsonObject reply = replyStart(QStringLiteral("OrvaneMsg_HeartBeat"));
    reply.insert(kData, QJsonObject{{QStringLiteral("deviceid"), params.value(QStringLiteral("deviceid")).toString()}});
    reply.insert(kCode, 1);
    return OvWebSocketService::render(reply);
}

// ---- playback and pre-plans --------------------------------------------------------

QString OvWebSocketResponeHandler::onResponePlay(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::stageControl(OvRemotePlaybackCommands::Play, request, identificationID);
}

QString OvWebSocketResponeHandler::onResponePause(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::stageControl(OvRemotePlaybackCommands::Pause, request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeStop(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::stageControl(OvRemotePlaybackCommands::Stop, request, identificationID);
}

QString OvWebSocketResponeHandler::onResponePlayPrePlan(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::playPrePlan(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeIndexInvokePrePlan(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::indexInvokePrePlan(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeAddPreplan(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::addPreplan(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeUpdatePrePlan(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::updatePrePlan(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetPrePlanUsingMark(const QJsonObject &)
{
    OvWebSocketService *service = OvWebSocketService::current();
    return OvRemotePlaybackCommands::prePlanUsingMark(service ? service->outputPrePlan() : QString(),
                                                      service ? service->editingPrePlan() : QString(), identificationID);
}

QString OvWebSocketResponeHandler::onResponeMute(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::mute(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeVolume(const QJsonObject &request)
{
    return OvRemotePlaybackCommands::volume(request, identificationID);
}

// ---- office pages, black output, outputs and modes ---------------------------------

QString OvWebSocketResponeHandler::onResponeNextPage(const QJsonObject &request)
{
    return OvRemoteOutputCommands::turnPages(false, request, identificationID);
}

QString OvWebSocketResponeHandler::onResponePrevPage(const QJsonObject &request)
{
    return OvRemoteOutputCommands::turnPages(true, request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeBlackScreen(const QJsonObject &request)
{
    return OvRemoteOutputCommands::blackScreen(OvRemoteOutputCommands::BlackScreen, request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeUpdateBlackScreen(const QJsonObject &request)
{
    return OvRemoteOutputCommands::blackScreen(OvRemoteOutputCommands::UpdateBlackScreen, request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetBlackScreen(const QJsonObject &)
{
    return OvRemoteOutputCommands::getBlackScreen(identificationID);
}

QString OvWebSocketResponeHandler::onResponeCopyOutPutToEdit(const QJsonObject &)
{
    return OvRemoteOutputCommands::copyOutputToEdit(identificationID);
}

QString OvWebSocketResponeHandler::onResponeOutPutToEchoWindow(const QJsonObject &)
{
    return OvRemoteOutputCommands::outputToEchoWindow(identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetPretidingMode(const QJsonObject &)
{
    return OvRemoteOutputCommands::getPretidingMode(identificationID);
}

QString OvWebSocketResponeHandler::onResponePretidingModeChanged(const QJsonObject &request)
{
    return OvRemoteOutputCommands::pretidingModeChanged(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeUpdateStateChanged(const QJsonObject &)
{
    return OvRemoteOutputCommands::updateStateChanged(identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetUserMode(const QJsonObject &)
{
    return OvRemoteOutputCommands::getUserMode(identificationID);
}

QString OvWebSocketResponeHandler::onResponeUpdateUserMode(const QJsonObject &request)
{
    return OvRemoteOutputCommands::updateUserMode(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeProjectInfo(const QJsonObject &)
{
    return OvRemoteOutputCommands::projectInfo(identificationID);
}

// ---- timed tasks, lottery and the client's log -------------------------------------

QString OvWebSocketResponeHandler::onResponeGetSchedule(const QJsonObject &)
{
    return OvRemoteScheduleCommands::getSchedule(identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetLotteryState(const QJsonObject &)
{
    return OvRemoteScheduleCommands::getLotteryState(identificationID);
}

QString OvWebSocketResponeHandler::onResponeUpdateLottery(const QJsonObject &)
{
    return OvRemoteScheduleCommands::updateLottery(identificationID);
}

QString OvWebSocketResponeHandler::onResponeWriteLog(const QJsonObject &request)
{
    return OvRemoteScheduleCommands::writeLog(request, identificationID);
}

// ---- outputs, screens and central control ------------------------------------------

QString OvWebSocketResponeHandler::onResponeMonitors(const QJsonObject &)
{
    return OvRemoteScreenCommands::monitors(identificationID);
}

QString OvWebSocketResponeHandler::onResponeUpdateScreenList(const QJsonObject &)
{
    return OvRemoteScreenCommands::screenList(identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetMaxTexture(const QJsonObject &)
{
    return OvRemoteScreenCommands::maxTexture(identificationID);
}

QString OvWebSocketResponeHandler::onResponeExcuteCentreControlCommand(const QJsonObject &request)
{
    OvWebSocketService *service = OvWebSocketService::current();
    return OvRemoteCentralControl::executeCommand(request, service ? service->loginMode() : 0, identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetCentreControlPublicConfiger(const QJsonObject &)
{
    return OvRemoteCentralControl::picturesReply(identificationID);
}

// ---- program files on the canvas --------------------------------------------------

QString OvWebSocketResponeHandler::onResponeDropFile(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::dropFile(request, programEditArea(), loginModeNow(), identificationID);
}

QString OvWebSocketResponeHandler::onResponeDeleteProgFile(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::deleteProgFile(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeClearFileOnCanvas(const QJsonObject &)
{
    return OvRemoteProgramFileCommands::clearFileOnCanvas(identificationID);
}

QString OvWebSocketResponeHandler::onResponeFilePositionChanged(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::filePositionChanged(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetCurSelectFile(const QJsonObject &)
{
    return OvRemoteProgramFileCommands::getCurSelectFile(identificationID);
}

QString OvWebSocketResponeHandler::onResponeSetCurSelectFile(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::setCurSelectFile(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetProgFileMute(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::getProgFileMute(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeSetProgFileMute(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::setProgFileMute(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetProgFilePlayState(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::getProgFilePlayState(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeSetProgFilePlayState(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::setProgFilePlayState(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetProgFileVolume(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::getProgFileVolume(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeSetProgFileVolume(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::setProgFileVolume(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeProgFileSeek(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::progFileSeek(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeLayerAdjust(const QJsonObject &request)
{
    return OvRemoteProgramFileCommands::layerAdjust(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeUpdateProgFileList(const QJsonObject &)
{
    return OvRemoteProgramFileCommands::updateProgFileList(identificationID);
}

// ---- canvas view, thumbnails and web pages ----------------------------------------

QString OvWebSocketResponeHandler::onResponeCanvasScaleChanged(const QJsonObject &request)
{
    return OvRemoteCanvasCommands::canvasScaleChanged(request, programEditArea(), identificationID);
}

QString OvWebSocketResponeHandler::onResponeCanvasViewArea(const QJsonObject &request)
{
    return OvRemoteCanvasCommands::canvasViewArea(request, programEditArea(), identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetViewCanvasInfo(const QJsonObject &)
{
    return OvRemoteCanvasCommands::getViewCanvasInfo(programEditArea(), identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetThumbnail(const QJsonObject &request)
{
    return OvRemoteCanvasCommands::getThumbnail(request, identificationID);
}

QString OvWebSocketResponeHandler::onResponeSetBrowserUrl(const QJsonObject &request)
{
    return OvRemoteCanvasCommands::setBrowserUrl(request, identificationID);
}

// ---- media libraries and central-control modules ----------------------------------

QString OvWebSocketResponeHandler::onResponeGetMediaLibs(const QJsonObject &)
{
    return OvRemoteMediaLibraryTree::mediaLibsReply(OvMediaLibraryManager::library(), identificationID);
}

QString OvWebSocketResponeHandler::onResponeGetModuleList(const QJsonObject &)
{
    QJsonObject reply = OvRemoteModuleList::build(OvRemoteCentralControl::moduleListConfiguration());
    reply.insert(kName, QStringLiteral("OrvaneMsg_GetModuleList"));
    reply.insert(kId, identificationID);
    reply.insert(kCode, 1);
    return OvWebSocketService::render(reply);
}

// ---- the cloud platform ------------------------------------------------------------

QString OvWebSocketResponeHandler::onResponeCloudPlatformMsg_Login(const QJsonObject &message, QWebSocket *)
{
    return OvCloudCommands::login(cloudLink(), message);
}

QString OvWebSocketResponeHandler::onResponeCloudPlatformMsg_DropFile(const QJsonObject &command, QWebSocket *)
{
    return OvCloudCommands::dropFile(cloudLink(), command);
}

QString OvWebSocketResponeHandler::onResponeCloudPlatformMsg_DelFileOnPos(const QJsonObject &command, QWebSocket *)
{
    return OvCloudCommands::delFileOnPos(cloudLink(), command);
}

QString OvWebSocketResponeHandler::onResponeCloudPlatformMsg_GetAllFiles(const QJsonObject &command, QWebSocket *)
{
    return OvCloudCommands::getAllFiles(cloudLink(), command);
}

QString OvWebSocketResponeHandler::onResponeCloudPlatformMsg_PushStreamStart(const QJsonObject &command, QWebSocket *)
{
    return OvCloudCommands::pushStreamStart(cloudLink(), command);
}

QString OvWebSocketResponeHandler::onResponeCloudPlatformMsg_PushStreamStop(const QJsonObject &command, QWebSocket *)
{
    return OvCloudCommands::pushStreamStop(cloudLink(), command);
}

void OvWebSocketResponeHandler::SaveTreeNodeResourcesByGroup(QJsonArray &entries, OvMediaGroup *group)
{
    OvRemoteMediaLibraryTree::saveTreeNodeResourcesByGroup(entries, group);
}
