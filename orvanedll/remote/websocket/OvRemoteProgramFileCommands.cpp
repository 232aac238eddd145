#include "remote/websocket/OvRemoteProgramFileCommands.h"

#include "remote/websocket/OvRemoteCanvasView.h"
#include "remote/websocket/OvRemoteDropPoint.h"
#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteProgramFiles.h"
#include "remote/websocket/OvRemoteReply.h"

#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramFileChangeRenderRect.h"
#include "commands/ProgramFileRemove.h"
#include "commands/ProgramFileSetMute.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvWebSocketManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "ui/programeditor/OvProgramEditWidget.h"

#include "command/OvCommandManager.h"
#include "menus/OvMenuCommandTable.h"

#include <algorithm>

namespace programfilecommands_detail {
const QString kParams = QStringLiteral("params");

// The file a request names, or null (logged: the reply still says 1).
OvProgramFileItem *namedFile(const QJsonObject &params, const char *command)
{
    const QString guid = params.value(QStringLiteral("id")).toString();
    OvProgramFileItem *file = OvRemoteProgramFiles::find(guid);
    if (!file && !params.isEmpty())
        qCWarning(lcRemote, "remote %s: no program file %s", command, qPrintable(guid));
    return file;
}

PointRect cornersOf(const QJsonObject &params)
{
    static const char *const names[] = {"leftTop", "rightTop", "leftBottom", "rightBottom"};
    PointRect corners{};
    for (int corner = 0; corner < 4; ++corner) {
        const QString name = QLatin1String(names[corner]);
        corners.pt[corner].x = params.value(name + QStringLiteral(".x")).toDouble();
        corners.pt[corner].y = params.value(name + QStringLiteral(".y")).toDouble();
    }
    return corners;
}
} // namespace programfilecommands_detail
using namespace programfilecommands_detail;

QJsonObject OvRemoteProgramFileCommands::dropRefusal(int error)
{
    return {{QStringLiteral("error"), error},
            {QStringLiteral("msg"), error == AddingRefused ? QStringLiteral("当前模式不支持添加文件") : QStringLiteral("未知错误")}};
}

QString OvRemoteProgramFileCommands::dropFile(const QJsonObject &request, QWidget *programEditWidget, int loginMode,
                                              const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_DropFile"), id);
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (params.isEmpty())
        return reply.code(1).text();
    const double xRatio = params.value(QStringLiteral("x-ratio")).toDouble();
    const double yRatio = params.value(QStringLiteral("y-ratio")).toDouble();
    const QString mediaId = params.value(QStringLiteral("id")).toString();
    // A host without a program editor (the display station), or one that is
    // hidden or has no size, cannot take the drop.
    OvRenderEditWidget *editor = OvRemoteCanvasView::editorOf(programEditWidget);
    auto *area = qobject_cast<OvProgramEditWidget *>(programEditWidget);
    QPointF widgetPoint;
    QPointF canvasPoint;
    if (!editor || !area || !OvRemoteDropPoint::widgetPoint(editor->size(), xRatio, yRatio, &widgetPoint)
        || !OvRemoteDropPoint::canvasPoint(editor->viewPointRect(), xRatio, yRatio, &canvasPoint)) {
        qCWarning(lcRemote, "remote drop of %s refused: no program editor to drop on", qPrintable(mediaId));
        return reply.code(0).data(dropRefusal(UnknownError)).text();
    }
    const int answer = area->onDrogTest(mediaId, widgetPoint, canvasPoint, loginMode == OvWebSocketManager::CentralControl);
    if (answer != -1) {
        qCWarning(lcRemote, "remote drop of %s refused (%d)", qPrintable(mediaId), answer);
        return reply.code(0).data(dropRefusal(answer == AddingRefused ? AddingRefused : UnknownError)).text();
    }
    area->onDropFileToCanvars(mediaId, widgetPoint, canvasPoint);
    return reply.code(1).text();
}

QString OvRemoteProgramFileCommands::deleteProgFile(const QJsonObject &request, const QString &id)
{
    if (OvProgramFileItem *file = namedFile(OvRemoteReply::paramsOf(request), "DeleteProgFile"))
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Remove>(file->guid()));
    return OvRemoteReply(QStringLiteral("OrvaneMsg_DeleteProgFile"), id).code(1).text();
}

QString OvRemoteProgramFileCommands::clearFileOnCanvas(const QString &id)
{
    OvStageManager *stages = Instance<OvStageManager>::existing();
    if (OvStageItem *stage = stages ? stages->currentStage() : nullptr)
        OvUserCallerImpl::instance()->clearStage(stage->guid());
    return OvRemoteReply(QStringLiteral("OrvaneMsg_ClearFileOnCanvas"), id).code(1).text();
}

float OvRemoteProgramFileCommands::topEdgeDegrees(const PointRect &corners)
{
    float radians = 0.0f;
    OvPointRectGeometry::rectAngle(corners, radians);
    return float(radians * 180.0 / 3.141592653589);
}

QString OvRemoteProgramFileCommands::filePositionChanged(const QJsonObject &request, const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_filePositionChanged"), id);
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    OvProgramFileItem *file = namedFile(params, "FilePositionChanged");
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return reply.code(1).text();
    PointRect corners = cornersOf(params);
    // An audio file's rectangle lives in the editor's view.
    if (file->mediaType() == audioType)
        if (OvPointRectMapper *mapper = rect->info().mapper)
            corners = mapper->mapToView(corners);
    file->record().position = corners;
    const float degrees = topEdgeDegrees(corners);
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{{file->guid(), corners, degrees}}));
    return reply.code(1).text();
}

QString OvRemoteProgramFileCommands::getCurSelectFile(const QString &id)
{
    OvProgramFileItem *selected = OvProgramManager::instance()->currentFile();
    const QString guid = selected && OvRemoteProgramFiles::find(selected->guid()) == selected ? selected->guid() : QString();
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetCurSelectFile"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("id"), guid}})
        .text();
}

QString OvRemoteProgramFileCommands::setCurSelectFile(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (params.value(QStringLiteral("id")).toString().isEmpty())
        OvProgramManager::instance()->setCurrentFile(nullptr);
    else if (OvProgramFileItem *file = namedFile(params, "SetCurSelectFile"))
        OvProgramManager::instance()->setCurrentFile(file);
    return OvRemoteReply(QStringLiteral("OrvaneMsg_SetCurSelectFile"), id).code(1).text();
}

QString OvRemoteProgramFileCommands::getProgFileMute(const QJsonObject &request, const QString &id)
{
    OvProgramFileItem *file = namedFile(OvRemoteReply::paramsOf(request), "GetProgFileMute");
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetProgFileMute"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("bMute"), !file || !file->isAudioEnabled()}})
        .text();
}

QString OvRemoteProgramFileCommands::setProgFileMute(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (OvProgramFileItem *file = namedFile(params, "SetProgFileMute"))
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::SetMute>(
            file->guid(), params.value(QStringLiteral("bMute")).toBool()));
    return OvRemoteReply(QStringLiteral("OrvaneMsg_SetProgFileMute"), id).code(1).text();
}

QString OvRemoteProgramFileCommands::getProgFilePlayState(const QJsonObject &request, const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_GetProgFilePlayState"), id);
    if (OvProgramFileItem *file = namedFile(OvRemoteReply::paramsOf(request), "GetProgFilePlayState"))
        reply.data(OvRemoteProgramFiles::playStateOf(file));
    return reply.code(1).text();
}

QString OvRemoteProgramFileCommands::setProgFilePlayState(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    OvProgramFileItem *file = namedFile(params, "SetProgFilePlayState");
    if (file && (file->mediaType() & videoOrAudio)) {
        OvUserCallerImpl *facade = OvUserCallerImpl::instance();
        switch (params.value(QStringLiteral("playState")).toInt()) {
        case 1:
            facade->playProgramFile(file->guid());
            break;
        case 2:
            facade->pauseProgramFile(file->guid());
            break;
        case 3:
            facade->stopProgramFile(file->guid());
            break;
        default:
            break;
        }
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_SetProgFilePlayState"), id).code(1).text();
}

QString OvRemoteProgramFileCommands::getProgFileVolume(const QJsonObject &request, const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_GetProgFileVolume"), id);
    if (OvProgramFileItem *file = namedFile(OvRemoteReply::paramsOf(request), "GetProgFileVolume"))
        reply.data(QJsonObject{{QStringLiteral("volume"), int(file->record().iVolume)}});
    return reply.code(1).text();
}

QString OvRemoteProgramFileCommands::setProgFileVolume(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (OvProgramFileItem *file = namedFile(params, "SetProgFileVolume"))
        OvUserCallerImpl::instance()->setProgramFileVolume(
            file->guid(), std::clamp(params.value(QStringLiteral("volume")).toInt(), 0, mostVolume));
    return OvRemoteReply(QStringLiteral("OrvaneMsg_SetProgFileVolume"), id).code(1).text();
}

qint64 OvRemoteProgramFileCommands::seekPosition(const QString &text, qint64 duration)
{
    bool ok = false;
    const qint64 asked = text.toLongLong(&ok, 10);
    if (!ok || asked < 0)
        return 0;
    return duration > 0 ? std::min(asked, duration) : asked;
}

QString OvRemoteProgramFileCommands::progFileSeek(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (OvProgramFileItem *file = namedFile(params, "ProgFileSeek"))
        OvUserCallerImpl::instance()->seekProgramFile(
            file->guid(), seekPosition(params.value(QStringLiteral("pos")).toString(), file->playDuration()));
    return OvRemoteReply(QStringLiteral("OrvaneMsg_ProgFileSeek"), id).code(1).text();
}

QString OvRemoteProgramFileCommands::layerAdjust(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (OvProgramFileItem *file = namedFile(params, "LayerAdjust")) {
        // The editor selects the file's rectangle at once (1290 is sent,
        // not posted), so the menu command acts on it.
        OvProgramManager::instance()->setCurrentFile(file);
        static const int menuOf[] = {0, BringToTop, SendToBottom, MoveUpOne, MoveDownOne};
        const int adjust = params.value(QStringLiteral("layerAdjust")).toInt();
        if (adjust >= 1 && adjust <= 4)
            runMenuCommand(menuOf[adjust]);
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_LayerAdjust"), id).code(1).text();
}

// Without a current canvas program there is no side to list: no "data".
QString OvRemoteProgramFileCommands::updateProgFileList(const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_UpdateProgFileList"), id);
    const QJsonArray entries =
        OvRemoteProgramFiles::listOf(OvRemoteProgramFiles::sideOf(OvProgramManager::instance()->currentCanvasProgram()));
    if (!entries.isEmpty())
        reply.data(entries);
    return reply.code(1).text();
}
