#include "stage/RenderEditRotate.h"

#include "stage/OvRenderRectBase.h"

namespace _RenderEditUndo_ {

Rotate::Rotate(const QUuid &gestureId, OvRenderRectBase *rect, float after, QUndoCommand *parent)
    : ClosureUndo(gestureId, parent), m_rect(rect), m_after(after)
{
    setText(QStringLiteral("RenderEditCommand::Rotate"));
    if (!rect) {
        setObsolete(true);
        return;
    }
    m_rectId = rect->id();
    m_before = rect->angle();
    watch(rect);
}

void Rotate::apply(float angle)
{
    if (isAlive(m_rect, m_rectId))
        m_rect->rotate(angle, true);
}

void Rotate::redo()
{
    apply(m_after);
}

void Rotate::undo()
{
    apply(m_before);
}

bool Rotate::mergeWith(const QUndoCommand *other)
{
    const auto *step = dynamic_cast<const Rotate *>(other);
    if (!ClosureUndo::mergeWith(other) || !step || step->id() != Id || step->m_rect != m_rect || !m_rect)
        return false;
    m_after = step->m_after;
    return true;
}

void Rotate::onRectRemoved(OvRenderRectBase *rect)
{
    if (!rect || rect != m_rect)
        return;
    m_rect = nullptr;
    setObsolete(true);
}

} // namespace _RenderEditUndo_
