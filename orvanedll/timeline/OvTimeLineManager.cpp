#include "timeline/OvTimeLineManager.h"

#include "timeline/OvTimeCanvasWidget.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLinePayload.h"
#include "timeline/OvTimeLineWidget.h"

#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "msgbus/OvMsgEngine.h"

OvTimeLineManager::OvTimeLineManager(QObject *parent) : QObject(parent)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {MsgStageCreated, MsgStageRemoved, MsgCurrentStage})
        bus->subscribe(this, id);
    takeExistingStages();
}

OvTimeLineManager::~OvTimeLineManager()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    qDeleteAll(m_canvases);
}

void OvTimeLineManager::takeExistingStages()
{
    OvStageManager *stages = OvStageManager::existing();
    if (!stages)
        return;
    for (OvStageItem *stage : stages->stages({}))
        addCanvasDone(stage);
    followCurrentStage();
}

OvTimeLineCanvas *OvTimeLineManager::canvasOf(const OvStageItem *stage) const
{
    for (OvTimeLineCanvas *node : m_canvases) {
        if (node->stage() == stage)
            return node;
    }
    return nullptr;
}

void OvTimeLineManager::addCanvasDone(OvStageItem *item)
{
    if (!item)
        return;
    if (OvTimeLineCanvas *old = m_canvases.value(item->name())) {
        // A stage made again under a name replaces the node kept for it.
        if (old->stage() == item)
            return;
        removeCanvasDone(old->stage());
    }
    auto *node = new OvTimeLineCanvas(item);
    m_canvases.insert(item->name(), node);
    if (OvTimeLineWidget *panel = OvTimeLineWidget::instance())
        panel->addCanvas(node);
}

void OvTimeLineManager::removeCanvasDone(OvStageItem *item)
{
    OvTimeLineCanvas *node = canvasOf(item);
    if (!node)
        return;
    m_canvases.remove(m_canvases.key(node));
    if (m_current == node)
        m_current = nullptr;
    if (OvTimeLineWidget *panel = OvTimeLineWidget::instance())
        panel->removeCanvas(node);
    delete node;
}

void OvTimeLineManager::setCurrentCanvas(OvTimeLineCanvas *item)
{
    if (!item)
        return;
    if (m_current)
        m_current->list()->hide();
    m_current = item;
    m_current->list()->show();
}

void OvTimeLineManager::followCurrentStage()
{
    OvStageManager *stages = OvStageManager::existing();
    OvStageItem *stage = stages ? stages->currentStage() : nullptr;
    if (OvTimeLineCanvas *node = stage ? m_canvases.value(stage->name()) : nullptr)
        setCurrentCanvas(node);
}

void OvTimeLineManager::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case MsgStageCreated:
        addCanvasDone(OvTimeLinePayload::pointerOf<OvStageItem>(event));
        break;
    case MsgStageRemoved:
        removeCanvasDone(OvTimeLinePayload::pointerOf<OvStageItem>(event));
        break;
    case MsgCurrentStage:
        followCurrentStage();
        break;
    default:
        QObject::customEvent(event);
    }
}
