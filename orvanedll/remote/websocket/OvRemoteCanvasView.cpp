#include "remote/websocket/OvRemoteCanvasView.h"

#include "stage/OvRenderEditWidget.h"
#include "ui/programeditor/OvProgramEditWidget.h"

OvRenderEditWidget *OvRemoteCanvasView::editorOf(QWidget *programEditWidget)
{
    auto *area = qobject_cast<OvProgramEditWidget *>(programEditWidget);
    if (!area || area->width() <= 0 || area->height() <= 0)
        return nullptr;
    OvRenderEditWidget *editor = area->renderEditWidget();
    if (!editor || editor->width() <= 0 || editor->height() <= 0)
        return nullptr;
    return editor;
}

QJsonObject OvRemoteCanvasView::viewObject(const PointRect &visible)
{
    const DPOINT &leftTop = visible.pt[0];
    return {{QStringLiteral("cavasXOffset"), int(leftTop.x)},
            {QStringLiteral("cavasYOffset"), int(leftTop.y)},
            {QStringLiteral("canvasViewWidth"), int(visible.pt[1].x - leftTop.x)},
            {QStringLiteral("canvasViewHeight"), int(visible.pt[2].y - leftTop.y)},
            {QStringLiteral("canvasWidth"), canvasWidth},
            {QStringLiteral("canvasHeight"), canvasHeight}};
}

QJsonObject OvRemoteCanvasView::viewObjectOf(QWidget *programEditWidget)
{
    OvRenderEditWidget *editor = editorOf(programEditWidget);
    return editor ? viewObject(editor->viewPointRect()) : QJsonObject();
}
