#pragma once
// One step of moving several rectangles at once in the canvas editor: the
// rectangles in selection order and each one's area before and after.
// Steps of one gesture over the same rectangles in the same order merge.
#include "stage/RenderEditClosureUndo.h"

#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QMap>

namespace _RenderEditUndo_ {

class MultiResize : public ClosureUndo
{
public:
    enum { Id = 3 };
    using Areas = QMap<OvRenderRectBase *, PointRect>;

    MultiResize(const QUuid &gestureId, const QList<OvRenderRectBase *> &rects, const Areas &after,
                QUndoCommand *parent = nullptr);

    // Each rectangle still held by the rectangle manager that has an area.
    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *other) override;

    QList<OvRenderRectBase *> rects() const { return m_rects; }

protected:
    void onRectRemoved(OvRenderRectBase *rect) override;

private:
    void apply(const Areas &areas);

    QList<OvRenderRectBase *> m_rects;
    QMap<OvRenderRectBase *, int> m_ids;
    Areas m_before;
    Areas m_after;
};

} // namespace _RenderEditUndo_
