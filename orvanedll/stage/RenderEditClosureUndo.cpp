#include "stage/RenderEditClosureUndo.h"

#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

namespace _RenderEditUndo_ {

ClosureUndo::ClosureUndo(const QUuid &gestureId, QUndoCommand *parent) : QUndoCommand(parent), m_gestureId(gestureId)
{
}

ClosureUndo::~ClosureUndo()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

bool ClosureUndo::mergeWith(const QUndoCommand *other)
{
    const auto *step = dynamic_cast<const ClosureUndo *>(other);
    return step && step->m_gestureId == m_gestureId;
}

void ClosureUndo::watch(OvRenderRectBase *rect)
{
    OvMsgEngine::instance()->subscribe(this, OvRenderRectManager::MsgAboutToRemove, rect);
}

bool ClosureUndo::isAlive(const OvRenderRectBase *rect, int id)
{
    return rect && OvRenderRectManager::instance()->renderRectExisted(rect, id);
}

void ClosureUndo::customEvent(QEvent *event)
{
    if (int(event->type()) != OvRenderRectManager::MsgAboutToRemove)
        return;
    if (const auto *message = dynamic_cast<OvDataEvent *>(event))
        onRectRemoved(static_cast<OvRenderRectBase *>(message->data()));
}

} // namespace _RenderEditUndo_
