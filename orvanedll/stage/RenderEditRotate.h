#pragma once
// One step of turning one rectangle in the canvas editor: its angle before
// and after, in degrees. Steps of one gesture merge into one.
#include "stage/RenderEditClosureUndo.h"

namespace _RenderEditUndo_ {

class Rotate : public ClosureUndo
{
public:
    enum { Id = 2 };

    // A null rectangle gives a command that is obsolete at once.
    Rotate(const QUuid &gestureId, OvRenderRectBase *rect, float after, QUndoCommand *parent = nullptr);

    // The rectangle keeps whole degrees.
    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *other) override;

    float before() const { return m_before; }
    float after() const { return m_after; }

protected:
    void onRectRemoved(OvRenderRectBase *rect) override;

private:
    void apply(float angle);

    OvRenderRectBase *m_rect = nullptr;
    int m_rectId = 0;
    float m_before = 0;
    float m_after = 0;
};

} // namespace _RenderEditUndo_
