#pragma once
// What the output and screen editor asks of a canvas editor: a view of one
// stage through a render window of the player core, the rectangles put
// under it with their kind, edit flags and place in the z order, the
// current rectangle, and a tool bar row. The stage area's canvas editor
// answers it once it is installed; until then the editor shows its stages
// in the plain view of this area (OvStageCanvasView), which draws them and
// keeps the edit list but does not edit with the pointer.
#include <QWidget>

#include <functional>

class OvPointRectMapper;
class OvRenderRectBase;
class OvRenderWindow;
class OvStageItem;
class QUndoStack;

class OvEditCanvas : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<OvEditCanvas *(QWidget *parent)>;
    // Edit flag 8: the rectangle takes part in snapping.
    static constexpr int collisionFlag = 8;

    using QWidget::QWidget;

    // A canvas editor from the installed factory, else the plain view.
    static OvEditCanvas *create(QWidget *parent);
    // An empty factory goes back to the plain view.
    static void installFactory(const Factory &factory);

    virtual OvRenderWindow *createRenderWindow(const QString &name) = 0;
    virtual OvRenderWindow *renderWindow() const = 0;
    virtual void setStage(OvStageItem *stage) = 0;
    virtual OvStageItem *stage() const = 0;
    // Canvas coordinates to the view's window and back.
    virtual OvPointRectMapper *mapper() = 0;
    virtual void setUndoStack(QUndoStack *stack) = 0;
    // Drops every rectangle from the edit list (the rectangles stay).
    virtual void clear() = 0;

    // Puts the rectangle at the place of the z-order list (past the end:
    // appended); a rectangle already there only gets the new flags.
    virtual void addEditRect(OvRenderRectBase *rect, int kind, int editFlags, int place) = 0;
    virtual void removeEditRect(OvRenderRectBase *rect) = 0;
    // The edit list, bottom first.
    virtual QList<OvRenderRectBase *> editRects() const = 0;
    virtual int rectKind(OvRenderRectBase *rect) const = 0;
    virtual int rectEditFlags(OvRenderRectBase *rect) const = 0;
    virtual void setRectEditFlags(OvRenderRectBase *rect, int flags) = 0;
    virtual void setRectShown(OvRenderRectBase *rect, bool shown) = 0;
    virtual bool isRectShown(OvRenderRectBase *rect) const = 0;
    virtual void setCurrentRect(OvRenderRectBase *rect) = 0;
    virtual OvRenderRectBase *currentRect() const = 0;
    virtual void moveRectInOrder(OvRenderRectBase *rect, int place, int kindMask) = 0;
    // Fits the scene to the bounding box of the edit rectangles.
    virtual void updateSceneRect() = 0;

    // The tool bar row: widgets fixed at 28 x 28, in the order added.
    virtual void addToolBarWidget(QWidget *widget) = 0;
    virtual QWidget *addEditToolButton(const QString &picture, const QString &toolTip,
                                       const std::function<void()> &onClick) = 0;
    // Appends the canvas editor's own buttons after those added.
    virtual void buildEditToolBar() = 0;
    // The context menu, made anew for each right click (null: none).
    virtual void setMenuCreator(const std::function<QWidget *()> &creator) = 0;

signals:
    void currentRenderRectChanged(OvRenderRectBase *rect);
    void renderRectSelectStateChangedSignal(OvRenderRectBase *rect, bool selected);
    void rectDoubleClicked(OvRenderRectBase *rect);
};
