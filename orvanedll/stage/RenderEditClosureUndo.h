#pragma once
// Base of the canvas editor's undo commands: each step of one pointer
// gesture carries the gesture's id, so that the steps merge into one undo
// step on the stack and two gestures never do. The rectangles a command
// moves are held with their ids and checked with the rectangle manager
// before use; when the manager announces a rectangle's removal (bus message
// 1277) the command forgets it, and one left with nothing to move becomes
// obsolete, which the undo stack drops.
//
// Main thread only.
#include <QObject>
#include <QUndoCommand>
#include <QUuid>

class OvRenderRectBase;

namespace _RenderEditUndo_ {

class ClosureUndo : public QObject, public QUndoCommand
{
public:
    ClosureUndo(const QUuid &gestureId, QUndoCommand *parent);
    ~ClosureUndo() override;

    QUuid gestureId() const { return m_gestureId; }
    // Merges only the steps of the same gesture; subclasses add their own
    // conditions.
    bool mergeWith(const QUndoCommand *other) override;

protected:
    void customEvent(QEvent *event) override;
    virtual void onRectRemoved(OvRenderRectBase *rect) = 0;
    // Listens for the rectangle's removal.
    void watch(OvRenderRectBase *rect);
    // Whether the rectangle with that id is still the manager's.
    static bool isAlive(const OvRenderRectBase *rect, int id);

private:
    QUuid m_gestureId;
};

} // namespace _RenderEditUndo_
