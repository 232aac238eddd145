#include "stage/RenderEditMultiResize.h"

#include "stage/OvRenderRectBase.h"

namespace _RenderEditUndo_ {

MultiResize::MultiResize(const QUuid &gestureId, const QList<OvRenderRectBase *> &rects, const Areas &after,
                         QUndoCommand *parent)
    : ClosureUndo(gestureId, parent), m_rects(rects), m_after(after)
{
    setText(QStringLiteral("RenderEditCommand::MultiResize"));
    for (OvRenderRectBase *rect : rects) {
        if (!rect)
            continue;
        m_ids.insert(rect, rect->id());
        m_before.insert(rect, rect->dstRect());
        watch(rect);
    }
    m_rects.removeAll(nullptr);
    if (m_rects.isEmpty())
        setObsolete(true);
}

void MultiResize::apply(const Areas &areas)
{
    for (OvRenderRectBase *rect : qAsConst(m_rects)) {
        const auto area = areas.constFind(rect);
        if (area == areas.constEnd() || !isAlive(rect, m_ids.value(rect)))
            continue;
        rect->dstRect() = *area;
        rect->update(true);
    }
}

void MultiResize::redo()
{
    apply(m_after);
}

void MultiResize::undo()
{
    apply(m_before);
}

bool MultiResize::mergeWith(const QUndoCommand *other)
{
    const auto *step = dynamic_cast<const MultiResize *>(other);
    if (!ClosureUndo::mergeWith(other) || !step || step->id() != Id || step->m_rects != m_rects)
        return false;
    m_after = step->m_after;
    return true;
}

void MultiResize::onRectRemoved(OvRenderRectBase *rect)
{
    if (!rect || !m_rects.removeAll(rect))
        return;
    m_ids.remove(rect);
    m_before.remove(rect);
    m_after.remove(rect);
    if (m_rects.isEmpty())
        setObsolete(true);
}

} // namespace _RenderEditUndo_
