#include "stage/RenderEditResize.h"

#include "stage/OvRenderRectBase.h"

namespace _RenderEditUndo_ {

Resize::Resize(const QUuid &gestureId, OvRenderRectBase *rect, const PointRect &after, QUndoCommand *parent)
    : ClosureUndo(gestureId, parent), m_rect(rect), m_after(after)
{
    setText(QStringLiteral("RenderEditCommand::Resize"));
    if (!rect) {
        setObsolete(true);
        return;
    }
    m_rectId = rect->id();
    m_before = rect->dstRect();
    watch(rect);
}

void Resize::apply(const PointRect &area)
{
    if (!isAlive(m_rect, m_rectId))
        return;
    m_rect->dstRect() = area;
    m_rect->update(true);
}

void Resize::redo()
{
    apply(m_after);
}

void Resize::undo()
{
    apply(m_before);
}

bool Resize::mergeWith(const QUndoCommand *other)
{
    const auto *step = dynamic_cast<const Resize *>(other);
    if (!ClosureUndo::mergeWith(other) || !step || step->id() != Id || step->m_rect != m_rect || !m_rect)
        return false;
    m_after = step->m_after;
    return true;
}

void Resize::onRectRemoved(OvRenderRectBase *rect)
{
    if (!rect || rect != m_rect)
        return;
    m_rect = nullptr;
    setObsolete(true);
}

} // namespace _RenderEditUndo_
