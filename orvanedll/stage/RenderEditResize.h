#pragma once
// One step of moving or resizing one rectangle in the canvas editor: its
// destination area before the step and after it. Steps of one gesture merge
// into one, from the first area to the last.
#include "stage/RenderEditClosureUndo.h"

#include "interfaces/PlayerTypes.h"

namespace _RenderEditUndo_ {

class Resize : public ClosureUndo
{
public:
    enum { Id = 1 };

    // A null rectangle gives a command that is obsolete at once.
    Resize(const QUuid &gestureId, OvRenderRectBase *rect, const PointRect &after, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *other) override;

    OvRenderRectBase *rect() const { return m_rect; }
    PointRect before() const { return m_before; }
    PointRect after() const { return m_after; }

protected:
    void onRectRemoved(OvRenderRectBase *rect) override;

private:
    void apply(const PointRect &area);

    OvRenderRectBase *m_rect = nullptr;
    int m_rectId = 0;
    PointRect m_before{};
    PointRect m_after{};
};

} // namespace _RenderEditUndo_
