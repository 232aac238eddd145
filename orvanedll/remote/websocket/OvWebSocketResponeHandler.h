#pragma once
// The remote-control commands, one operation per command named "onRespone"
// and the command's name, each taking the request's JSON object and
// returning the reply's text (empty: no reply). The host's message receiver
// makes the handler (export OvCreateWebSocketResponeHandler), sets the
// request's identificationID and calls the operation by name on the main
// thread; the operations that also take the request's socket say so.
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class OvMediaGroup;
class OvWebSocketService;
class QWebSocket;

class OvWebSocketResponeHandler : public QObject
{
    Q_OBJECT
public:
    explicit OvWebSocketResponeHandler(QObject *parent = nullptr);

    Q_INVOKABLE void setIdentificationID(const QString &id) { identificationID = id; }

    // Sign-in with an account of "CloudControlUserData" (takes the socket).
    Q_INVOKABLE QString onResponeAuthentication(const QJsonObject &request, QWebSocket *socket);
    Q_INVOKABLE QString onResponeLoginMode(const QJsonObject &request);
    Q_INVOKABLE QString onResponeHeartBeat(const QJsonObject &request);

    // Playback and pre-plans (OvRemotePlaybackCommands).
    Q_INVOKABLE QString onResponePlay(const QJsonObject &request);
    Q_INVOKABLE QString onResponePause(const QJsonObject &request);
    Q_INVOKABLE QString onResponeStop(const QJsonObject &request);
    Q_INVOKABLE QString onResponePlayPrePlan(const QJsonObject &request);
    Q_INVOKABLE QString onResponeIndexInvokePrePlan(const QJsonObject &request);
    Q_INVOKABLE QString onResponeAddPreplan(const QJsonObject &request);
    Q_INVOKABLE QString onResponeUpdatePrePlan(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetPrePlanUsingMark(const QJsonObject &request);
    Q_INVOKABLE QString onResponeMute(const QJsonObject &request);
    Q_INVOKABLE QString onResponeVolume(const QJsonObject &request);

    // Office pages, black output, outputs and modes (OvRemoteOutputCommands).
    Q_INVOKABLE QString onResponeNextPage(const QJsonObject &request);
    Q_INVOKABLE QString onResponePrevPage(const QJsonObject &request);
    Q_INVOKABLE QString onResponeBlackScreen(const QJsonObject &request);
    Q_INVOKABLE QString onResponeUpdateBlackScreen(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetBlackScreen(const QJsonObject &request);
    Q_INVOKABLE QString onResponeCopyOutPutToEdit(const QJsonObject &request);
    Q_INVOKABLE QString onResponeOutPutToEchoWindow(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetPretidingMode(const QJsonObject &request);
    Q_INVOKABLE QString onResponePretidingModeChanged(const QJsonObject &request);
    Q_INVOKABLE QString onResponeUpdateStateChanged(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetUserMode(const QJsonObject &request);
    Q_INVOKABLE QString onResponeUpdateUserMode(const QJsonObject &request);
    Q_INVOKABLE QString onResponeProjectInfo(const QJsonObject &request);

    // Timed tasks, lottery and the client's log (OvRemoteScheduleCommands).
    Q_INVOKABLE QString onResponeGetSchedule(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetLotteryState(const QJsonObject &request);
    Q_INVOKABLE QString onResponeUpdateLottery(const QJsonObject &request);
    Q_INVOKABLE QString onResponeWriteLog(const QJsonObject &request);

    // Outputs, screens and central control (OvRemoteScreenCommands).
    Q_INVOKABLE QString onResponeMonitors(const QJsonObject &request);
    Q_INVOKABLE QString onResponeUpdateScreenList(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetMaxTexture(const QJsonObject &request);
    Q_INVOKABLE QString onResponeExcuteCentreControlCommand(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetCentreControlPublicConfiger(const QJsonObject &request);

    // Program files on the canvas (OvRemoteProgramFileCommands).
    Q_INVOKABLE QString onResponeDropFile(const QJsonObject &request);
    Q_INVOKABLE QString onResponeDeleteProgFile(const QJsonObject &request);
    Q_INVOKABLE QString onResponeClearFileOnCanvas(const QJsonObject &request);
    Q_INVOKABLE QString onResponeFilePositionChanged(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetCurSelectFile(const QJsonObject &request);
    Q_INVOKABLE QString onResponeSetCurSelectFile(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetProgFileMute(const QJsonObject &request);
    Q_INVOKABLE QString onResponeSetProgFileMute(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetProgFilePlayState(const QJsonObject &request);
    Q_INVOKABLE QString onResponeSetProgFilePlayState(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetProgFileVolume(const QJsonObject &request);
    Q_INVOKABLE QString onResponeSetProgFileVolume(const QJsonObject &request);
    Q_INVOKABLE QString onResponeProgFileSeek(const QJsonObject &request);
    Q_INVOKABLE QString onResponeLayerAdjust(const QJsonObject &request);
    Q_INVOKABLE QString onResponeUpdateProgFileList(const QJsonObject &request);

    // Canvas view, thumbnails and web pages (OvRemoteCanvasCommands).
    Q_INVOKABLE QString onResponeCanvasScaleChanged(const QJsonObject &request);
    Q_INVOKABLE QString onResponeCanvasViewArea(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetViewCanvasInfo(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetThumbnail(const QJsonObject &request);
    Q_INVOKABLE QString onResponeSetBrowserUrl(const QJsonObject &request);

    // Media libraries and central-control modules.
    Q_INVOKABLE QString onResponeGetMediaLibs(const QJsonObject &request);
    Q_INVOKABLE QString onResponeGetModuleList(const QJsonObject &request);
    // The cloud platform's messages (OvCloudCommands), for frames of the
    // cloud socket; the socket is not used.
    Q_INVOKABLE QString onResponeCloudPlatformMsg_Login(const QJsonObject &message, QWebSocket *socket);
    Q_INVOKABLE QString onResponeCloudPlatformMsg_DropFile(const QJsonObject &command, QWebSocket *socket);
    Q_INVOKABLE QString onResponeCloudPlatformMsg_DelFileOnPos(const QJsonObject &command, QWebSocket *socket);
    Q_INVOKABLE QString onResponeCloudPlatformMsg_GetAllFiles(const QJsonObject &command, QWebSocket *socket);
    Q_INVOKABLE QString onResponeCloudPlatformMsg_PushStreamStart(const QJsonObject &command, QWebSocket *socket);
    Q_INVOKABLE QString onResponeCloudPlatformMsg_PushStreamStop(const QJsonObject &command, QWebSocket *socket);

    // Appends the entries of the group's direct children, as the client
    // reads them in "MediaLibs".
    Q_DECL_EXPORT static void SaveTreeNodeResourcesByGroup(QJsonArray &entries, OvMediaGroup *group);

private:
    QJsonObject replyStart(const QString &name) const;
    // The sign-in's reply, once the address may try again.
    QString authenticate(const QJsonObject &params, QWebSocket *socket, const QString &id);
    QJsonObject refusal(int error, const QString &message) const;

    QString identificationID;
};
