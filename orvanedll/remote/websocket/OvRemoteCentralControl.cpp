#include "remote/websocket/OvRemoteCentralControl.h"

#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteReply.h"
#include "remote/websocket/OvRemoteThumbnail.h"

#include "control/centralcontrol/OvCCtrlJsonReader.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvWebSocketManager.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>

namespace remotecentral_detail {
OvCentralControlManager *manager()
{
    return OrvaneDllProvider::instance()->centralControlManager();
}

// The host hands in no logo of its own here: the program's icon stands in.
QString pictureText(const QString &source)
{
    if (source == OvCentralControlManager::hostLogoPicture) {
        const QIcon icon = QGuiApplication::windowIcon();
        return icon.isNull() ? QString() : OvRemoteThumbnail::pngBase64(icon.pixmap(256).toImage());
    }
    return source.isEmpty() ? QString() : OvRemoteThumbnail::pngBase64(QImage(source));
}

QJsonObject refusal(const QString &message)
{
    return {{QStringLiteral("error"), 0}, {QStringLiteral("msg"), message}};
}
} // namespace remotecentral_detail

QJsonObject OvRemoteCentralControl::moduleListConfiguration()
{
    OvCentralControlManager *central = remotecentral_detail::manager();
    return central ? central->moduleListJson() : QJsonObject();
}

CentralControl::st_CommonCmdSendStru OvRemoteCentralControl::sendRequestOf(const QJsonObject &params)
{
    using R = CentralControl::OvCCtrlJsonReader;
    CentralControl::st_CommonCmdSendStru request;
    request.connectionType = R::intOf(params, QStringLiteral("connectionType"));
    request.commandSendType = R::intOf(params, QStringLiteral("commandSendType"));
    request.address = R::stringOf(params, QStringLiteral("address"));
    request.port = R::intOf(params, QStringLiteral("port"));
    request.commandText = R::stringOf(params, QStringLiteral("commandText"));
    request.com = R::stringOf(params, QStringLiteral("com"));
    request.baudRate = R::intOf(params, QStringLiteral("baudRate"));
    request.comDataBits = R::intOf(params, QStringLiteral("comDataBits"), 8);
    request.comStopBit = R::intOf(params, QStringLiteral("comStopBit"), 1);
    request.comParity = R::intOf(params, QStringLiteral("comParity"), 0);
    return request;
}

QString OvRemoteCentralControl::executeCommand(const QJsonObject &request, int loginMode, const QString &id)
{
    using remotecentral_detail::refusal;
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_ExcuteCentreControlCommand"), id);
    if (loginMode != OvWebSocketManager::Administrator && loginMode != OvWebSocketManager::CentralControl) {
        qCWarning(lcRemote, "remote central-control command refused in login mode %d", loginMode);
        return reply.code(0).data(refusal(QStringLiteral("当前模式不支持该操作"))).text();
    }
    OvCentralControlManager *central = remotecentral_detail::manager();
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (!central)
        return reply.code(0).data(refusal(QStringLiteral("本机未提供中控功能"))).text();
    switch (central->sendStoredCommand(sendRequestOf(params))) {
    case OvCentralControlManager::StoredSend::Sent:
        return reply.code(1).text();
    case OvCentralControlManager::StoredSend::Failed:
        return reply.code(0).data(refusal(QStringLiteral("中控命令发送失败"))).text();
    default:
        return reply.code(0).data(refusal(QStringLiteral("该命令不在可见的中控模块中"))).text();
    }
}

QJsonObject OvRemoteCentralControl::pictures()
{
    OvCentralControlManager *central = remotecentral_detail::manager();
    const QMap<int, QString> sources = central ? central->images() : QMap<int, QString>();
    return {{QStringLiteral("name"), remotecentral_detail::pictureText(sources.value(0))},
            {QStringLiteral("logo"), remotecentral_detail::pictureText(sources.value(1))}};
}

QString OvRemoteCentralControl::picturesReply(const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_GetCentreControlPublicConfiger"), id);
    if (!remotecentral_detail::manager())
        return reply.code(0).data(remotecentral_detail::refusal(QStringLiteral("本机未提供中控功能"))).text();
    return reply.code(1).data(pictures()).text();
}
