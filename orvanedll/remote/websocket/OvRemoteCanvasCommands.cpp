#include "remote/websocket/OvRemoteCanvasCommands.h"

#include "remote/websocket/OvRemoteCanvasView.h"
#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteReply.h"
#include "remote/websocket/OvRemoteThumbnail.h"
#include "remote/websocket/OvRemoteWebAddress.h"

#include "commands/MediaBrowserSetUrl.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvBrowserMediaItem.h"
#include "stage/OvRenderEditWidget.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvSafeObject.h"


QString OvRemoteCanvasCommands::canvasScaleChanged(const QJsonObject &request, QWidget *programEditWidget, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (OvRenderEditWidget *editor = params.isEmpty() ? nullptr : OvRemoteCanvasView::editorOf(programEditWidget)) {
        const int step = params.value(QStringLiteral("scaleAdd")).toInt();
        if (step == 1)
            editor->onBtnScaleAdd();
        else if (step == -1)
            editor->onBtnScaleSub();
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_CanvasScaleChanged"), id).code(1).text();
}

QString OvRemoteCanvasCommands::canvasViewArea(const QJsonObject &request, QWidget *programEditWidget, const QString &id)
{
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (OvRenderEditWidget *editor = params.isEmpty() ? nullptr : OvRemoteCanvasView::editorOf(programEditWidget))
        editor->setScrollPosition(params.value(QStringLiteral("cavasXOffset")).toInt(),
                                  params.value(QStringLiteral("cavasYOffset")).toInt());
    return OvRemoteReply(QStringLiteral("OrvaneMsg_UpdateViewCanvasInfo"), id).code(1).text();
}

QString OvRemoteCanvasCommands::getViewCanvasInfo(QWidget *programEditWidget, const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_GetViewCanvasInfo"), id);
    const QJsonObject view = OvRemoteCanvasView::viewObjectOf(programEditWidget);
    if (!view.isEmpty())
        reply.data(view);
    return reply.code(1).text();
}

// "code" is 0 whatever happens: the client reads success from "data".
QString OvRemoteCanvasCommands::getThumbnail(const QJsonObject &request, const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_GetThumbnailImage"), id);
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    const QString itemId = params.value(QStringLiteral("id")).toString();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaItemBase *item = params.isEmpty() || !library ? nullptr : library->itemById(itemId);
    if (item)
        reply.data(OvRemoteThumbnail::dataOf(item, itemId));
    return reply.code(0).text();
}

QString OvRemoteCanvasCommands::setBrowserUrl(const QJsonObject &request, const QString &id)
{
    OvRemoteReply reply(QStringLiteral("OrvaneMsg_SetBrowserUrl"), id);
    reply.code(1);
    const QJsonObject params = OvRemoteReply::paramsOf(request);
    if (params.isEmpty())
        return reply.text();
    const QString itemId = params.value(QStringLiteral("id")).toString();
    const QString asked = params.value(QStringLiteral("url")).toString();
    auto *page = itemId.isEmpty() ? nullptr : OvSafeObject::castGet<OvBrowserMediaItem>(itemId);
    if (!page) {
        qCWarning(lcRemote, "remote SetBrowserUrl: no web page item %s", qPrintable(itemId));
        return reply.text();
    }
    // A page must not be pointed at local files or scripts.
    if (!OvRemoteWebAddress::isLoadable(asked)) {
        qCWarning(lcRemote, "remote SetBrowserUrl refused: \"%s\" is no http or https address", qPrintable(asked.left(200)));
        return reply.text();
    }
    if (OvRemoteWebAddress::isSamePage(page->path(), asked))
        return reply.text();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::BrowserSetUrl>(page, asked));
    return reply.text();
}
