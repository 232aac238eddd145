#include "stage/OvStageManager.h"

#include "stage/OvStageItem.h"

#include "displays/OvRealStageCanvases.h"
#include "programs/OvOfficeStageKeys.h"

#include "msgbus/OvMsgEngine.h"

#include <QEvent>

namespace {

// What the simulated monitor windows and the output senders show: the
// program canvases of the real stage, in stage order.
class RealStageProgramCanvases : public OvRealStageCanvases
{
public:
    QList<OvCanvasItem *> programCanvases() const override
    {
        OvStageManager *stages = Instance<OvStageManager>::existing();
        OvStageItem *real = stages ? stages->stage(OvStageItem::realOutputGuid) : nullptr;
        return real ? real->canvasInStage(false) : QList<OvCanvasItem *>();
    }
};

} // namespace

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

// Stages made and removed are announced (2101, 2102; sent, the stage as
// value), so that views of the stages (the program editing area) follow.
void OvStageManager::announceStages(const QList<OvStageItem *> &before, bool removed)
{
    const QList<OvStageItem *> now = stages({});
    OvMsgEngine *bus = OvMsgEngine::instance();
    const QList<OvStageItem *> &from = removed ? before : now;
    const QList<OvStageItem *> &against = removed ? now : before;
    for (OvStageItem *stage : from)
        if (!against.contains(stage))
            bus->sendMessage(removed ? MsgStageRemoved : MsgStageCreated, stage, false);
}

void OvStageManager::setImplementation(QSharedPointer<IStageRegistry> implementation)
{
    const QList<OvStageItem *> before = stages({});
    for (OvStageItem *stage : before)
        OvMsgEngine::instance()->sendMessage(MsgStageRemoved, stage, false);
    // The previous registry goes with its last reference.
    m_implementation.swap(implementation);
    implementation.reset();
    OvStages::install(m_implementation ? this : nullptr);
    // Answers nothing without stages; one installed by someone else stays.
    static RealStageProgramCanvases realCanvases;
    if (!OvRealStageCanvases::isInstalled())
        OvRealStageCanvases::install(&realCanvases);
    OvOfficeStageKeys::setStagePrograms([] {
        OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        return real ? real->programsInStage() : QList<OvProgramItem *>();
    });
}

void OvStageManager::prepareStages()
{
    if (!m_implementation)
        return;
    const QList<OvStageItem *> before = stages({});
    m_implementation->prepareStages();
    announceStages(before, false);
}

void OvStageManager::releaseStages()
{
    if (m_implementation)
        m_implementation->releaseStages();
}

OvStageItem *OvStageManager::createStage(const QString &id, const QString &name)
{
    OvStageItem *made = m_implementation ? m_implementation->createStage(id, name) : nullptr;
    if (made)
        OvMsgEngine::instance()->sendMessage(MsgStageCreated, made, false);
    return made;
}

void OvStageManager::removeStage(const QString &id)
{
    removeStage(stage(id));
}

void OvStageManager::removeStage(OvStageItem *stage)
{
    if (!m_implementation || !stage)
        return;
    // Told while the stage still lives.
    OvMsgEngine::instance()->sendMessage(MsgStageRemoved, stage, false);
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

OvProgramItem *OvStageManager::currentCanvasProgram() const
{
    OvStageItem *current = m_implementation ? m_implementation->currentStage() : nullptr;
    return current ? current->currentProgram() : nullptr;
}

void OvStageManager::showCanvas(OvStageItem *stage, OvCanvasItem *canvas) const
{
    if (stage && canvas)
        stage->setCurrentCanvas(canvas);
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
