#include "remote/websocket/OvRemoteOutputCommands.h"

#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteReply.h"

#include "commands/MediaOfficePrevNext.h"
#include "commands/OvUserCallerImpl.h"
#include "media/OvOfficeMedia.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvSwitchDetector.h"
#include "project/OvProjectManager.h"
#include "shell/OvFileIniManager.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int blackSwitchType = 4;
// Presentations, Word, PDF and Excel documents.
constexpr unsigned long officeTypes = 0xE040;

bool blackOutput()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BlackOutput"));
}

bool blackSwitching()
{
    return OvSwitchDetector::instance()->switchType() == blackSwitchType;
}

QJsonObject blackState(bool black)
{
    return {{QStringLiteral("blackscreenSwitching"), blackSwitching()}, {QStringLiteral("blackscreen"), black}};
}

} // namespace

QList<OvOfficeMedia *> OvRemoteOutputCommands::documentsToPage(const QJsonObject &params)
{
    const QString globalKey = QStringLiteral("isGlobalTurnPage");
    QList<OvOfficeMedia *> documents;
    if (params.contains(globalKey) && !params.value(globalKey).toBool()) {
        auto *file = OvSafeObject::castGet<OvProgramOfficeFileItem>(params.value(QStringLiteral("id")).toString());
        if (auto *document = file ? dynamic_cast<OvOfficeMedia *>(file->mediaItem()) : nullptr)
            documents.append(document);
        return documents;
    }
    OvProgramManager *manager = OvProgramManager::instance();
    QList<OvProgramItem *> programs;
    if (params.contains(globalKey) && params.value(QStringLiteral("onlySetReal")).toBool())
        programs = manager->realStagePrograms();
    else if (OvProgramItem *current = manager->currentCanvasProgram())
        programs.append(current);
    for (OvProgramItem *program : programs)
        for (OvProgramFileItem *file : program ? program->getAllFiles(officeTypes) : QList<OvProgramFileItem *>()) {
            auto *document = file && file->isInTimeRange(-1) ? dynamic_cast<OvOfficeMedia *>(file->mediaItem()) : nullptr;
            if (document && !documents.contains(document))
                documents.append(document);
        }
    return documents;
}

QString OvRemoteOutputCommands::turnPages(bool previous, const QJsonObject &request, const QString &id)
{
    const QList<OvOfficeMedia *> documents = documentsToPage(OvRemoteReply::paramsOf(request));
    if (documents.isEmpty())
        qCWarning(lcRemote, "remote page turn: no office document to page");
    for (OvOfficeMedia *document : documents)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::OfficePrevNext>(document, previous));
    return OvRemoteReply(previous ? QStringLiteral("OrvaneMsg_PrevPage") : QStringLiteral("OrvaneMsg_NextPage"), id).code(1).text();
}

QString OvRemoteOutputCommands::blackScreen(BlackReply form, const QJsonObject &request, const QString &id)
{
    OvRemoteReply reply(form == BlackScreen ? QStringLiteral("OrvaneMsg_BlackScreen") : QStringLiteral("OrvaneMsg_UpdateBlackScreen"), id);
    reply.code(1);
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    const bool current = blackOutput();
    if (params.isEmpty()) {
        if (form == BlackScreen)
            reply.data(QJsonObject{{QStringLiteral("blackscreen"), current}});
        return reply.text();
    }
    const bool black = params.value(QStringLiteral("blackscreen")).toBool();
    if (black == current) {
        reply.data(form == BlackScreen ? QJsonObject{{QStringLiteral("blackscreen"), current}} : blackState(current));
        return reply.text();
    }
    if (!OvSwitchDetector::instance()->isIdle())
        qCWarning(lcRemote, "remote black output %s dropped: a switch is running", black ? "on" : "off");
    OvUserCallerImpl::instance()->setBlackOutput(black);
    return reply.data(QJsonObject{{QStringLiteral("blackscreen"), black}}).text();
}

QString OvRemoteOutputCommands::getBlackScreen(const QString &id)
{
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetBlackScreen"), id).code(1).data(blackState(blackOutput())).text();
}

QString OvRemoteOutputCommands::copyOutputToEdit(const QString &id)
{
    if (OvConfiger::instance()->getConfigBool(QStringLiteral("RT_Locked")))
        qCWarning(lcRemote, "remote copy of the output to the pre-edit stage refused: editing is locked");
    OvUserCallerImpl::instance()->copyOutputToPreedit(1);
    return OvRemoteReply(QStringLiteral("OrvaneMsg_CopyOutPutToEdit"), id).code(1).text();
}

QString OvRemoteOutputCommands::outputToEchoWindow(const QString &id)
{
    OvUserCallerImpl::instance()->preeditOutput(true);
    return OvRemoteReply(QStringLiteral("OrvaneMsg_OutPutToEchoWindow"), id).code(1).text();
}

QString OvRemoteOutputCommands::getPretidingMode(const QString &id)
{
    const bool real = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    return OvRemoteReply(QStringLiteral("OrvaneMsg_LayerAdjust"), id).code(1).data(QJsonObject{{QStringLiteral("realMode"), real}}).text();
}

QString OvRemoteOutputCommands::pretidingModeChanged(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (!params.isEmpty())
        OvUserCallerImpl::instance()->setWorkMode(params.value(QStringLiteral("realMode")).toBool() ? 1 : 0, false);
    return OvRemoteReply(QStringLiteral("OrvaneMsg_SetPretidingMode"), id).code(1).text();
}

QString OvRemoteOutputCommands::updateStateChanged(const QString &id)
{
    OvUserCallerImpl::instance()->syncProjectToPeers();
    return OvRemoteReply(QStringLiteral("OrvaneMsg_UpdateStateChanged"), id).code(1).text();
}

QString OvRemoteOutputCommands::getUserMode(const QString &id)
{
    const int stored = OvFileIniManager::value(QStringLiteral("usermode"), 0).toInt();
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetUserMode"), id).code(1).data(QJsonObject{{QStringLiteral("userMode"), stored + 1}}).text();
}

int OvRemoteOutputCommands::portNumber(const QString &portName)
{
    static const QRegularExpression trailingDigits(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch match = trailingDigits.match(portName.trimmed());
    bool ok = false;
    const int number = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
    return ok ? number : 0;
}

QString OvRemoteOutputCommands::updateUserMode(const QJsonObject &request, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (!params.isEmpty()) {
        const int mode = params.value(QStringLiteral("userMode")).toInt() - 1;
        OvFileIniManager::setValue(QStringLiteral("usermode"), mode);
        const int port = portNumber(OvFileIniManager::value(QStringLiteral("comport"), QStringLiteral("com1")).toString());
        OvMsgEngine::instance()->sendText(UserModeRecall, nullptr,
                                          QStringLiteral("%1*%2").arg(mode).arg(port).toLocal8Bit());
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_UpdateUserMode"), id).code(1).text();
}

QString OvRemoteOutputCommands::projectInfo(const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_ProjectInfo"), id);
    reply.code(1);
    OvProjectManager *projects = OvProjectManager::instance();
    const QString name = projects ? QFileInfo(projects->projectPath()).fileName() : QString();
    if (!name.isEmpty())
        reply.data(QJsonObject{{QStringLiteral("projectName"), name}});
    return reply.text();
}
