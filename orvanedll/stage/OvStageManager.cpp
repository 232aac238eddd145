#include "stage/OvStageManager.h"

#include "stage/OvStageItem.h"

#include "programs/OvOfficeStageKeys.h"

#include "msgbus/OvMsgEngine.h"

#include <QEvent>

OvStageManager::OvStageManager()
{
    for (int id : {MsgProjectOpening, MsgProjectCreating, MsgProjectClosed})
        OvMsgEngine::instance()->subscribe(this, id);
}

OvStageManager::~OvStageManager()
{
    for (int id : {MsgProjectOpening, MsgProjectCreating, MsgProjectClosed})
        OvMsgEngine::instance()->unsubscribe(this, id);
    if (OvStages::shared() == this)
        OvStages::install(nullptr);
}

void OvStageManager::setImplementation(QSharedPointer<IStageRegistry> implementation)
{
    // The previous registry goes with its last reference.
    m_implementation.swap(implementation);
    implementation.reset();
    OvStages::install(m_implementation ? this : nullptr);
    OvOfficeStageKeys::setStagePrograms([] {
        OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        return real ? real->programsInStage() : QList<OvProgramItem *>();
    });
}

void OvStageManager::prepareStages()
{
    if (m_implementation)
        m_implementation->prepareStages();
}

void OvStageManager::releaseStages()
{
    if (m_implementation)
        m_implementation->releaseStages();
}

OvStageItem *OvStageManager::createStage(const QString &id, const QString &name)
{
    return m_implementation ? m_implementation->createStage(id, name) : nullptr;
}

void OvStageManager::removeStage(const QString &id)
{
    if (m_implementation)
        m_implementation->removeStage(id);
}

void OvStageManager::removeStage(OvStageItem *stage)
{
    if (m_implementation)
        m_implementation->removeStage(stage);
}

int OvStageManager::invokeImplementation6(void *first, void *second, void *third)
{
    return m_implementation ? m_implementation->invokeImplementation6(first, second, third) : 0;
}

OvStageItem *OvStageManager::stage(const QString &id) const
{
    return m_implementation ? m_implementation->stage(id) : nullptr;
}

QList<OvStageItem *> OvStageManager::stages(const std::function<bool(OvStageItem *)> &filter)
{
    return m_implementation ? m_implementation->stages(filter) : QList<OvStageItem *>();
}

void OvStageManager::setCurrentStage(OvStageItem *stage)
{
    if (m_implementation)
        m_implementation->setCurrentStage(stage);
}

OvStageItem *OvStageManager::currentStage()
{
    return m_implementation ? m_implementation->currentStage() : nullptr;
}

void OvStageManager::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case MsgProjectOpening:
    case MsgProjectCreating:
        prepareStages();
        break;
    case MsgProjectClosed:
        releaseStages();
        break;
    default:
        break;
    }
}
