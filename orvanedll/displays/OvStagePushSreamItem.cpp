#include "displays/OvStagePushSreamItem.h"

#include "displays/OvMonitorSendInputs.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvProjectStateProbe.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "interfaces/IOrvaneOutput.h"

#include <QEvent>

OvStagePushSreamItem::OvStagePushSreamItem(QObject *parent)
    : OvPushSreamItem(parent), m_stageId(OvStageItem::realOutputGuid)
{
    for (int id : {int(CanvasInserted), int(CanvasRemoved)})
        OvMsgEngine::instance()->subscribe(this, id);
}

OvStageItem *OvStagePushSreamItem::stage() const
{
    OvStageManager *stages = Instance<OvStageManager>::existing();
    return stages ? stages->stage(m_stageId) : nullptr;
}

OvPushSreamItem::State OvStagePushSreamItem::startPush(bool inputsOnly)
{
    if (!OvProjectStateProbe::isOpen())
        return PushIdle;
    const st_PushStreamStru wanted = settings();
    if (!wanted.enable)
        return PushIdle;
    OvStageItem *pictured = stage();
    int width = 0, height = 0;
    if (!pictured || !canPush(wanted, &width, &height))
        return PushSetupFailed;
    if (inputsOnly && !mayRebind())
        return state();
    if (!ensureOutput())
        return PushSetupFailed;
    if (!inputsOnly)
        output()->SetListenMode(wanted.listenMode ? 1 : 0);
    OvRenderWindow *window = pictured->performWindow();
    IOrvaneRenderObject *windowObject = window ? window->renderObject() : nullptr;
    feed(windowObject ? OvMonitorSendInputs::forWindow(windowObject, width, height)
                      : OvMonitorSendInputs::forStage(width, height));
    if (!inputsOnly)
        setStream(wanted, width, height, noSound);
    return PushStarting;
}

void OvStagePushSreamItem::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == CanvasInserted || id == CanvasRemoved) {
        if (settings().enable)
            startPush(true);
        return;
    }
    OvPushSreamItem::customEvent(event);
}
