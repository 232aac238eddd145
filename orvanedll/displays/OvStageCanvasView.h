#pragma once
// The plain canvas editor of the output and screen editor until the stage
// area's canvas editor is installed: a native view in which the player core
// draws the stage's canvases, fitted to the bounding box of the rectangles
// put under it, with each rectangle's border frame drawn in the view. It
// keeps the edit list (kind, flags, z order, shown state, current
// rectangle) and the tool bar row; it does not edit with the pointer.
#include "displays/OvEditCanvas.h"
#include "media/OvRenderRectOwner.h"
#include "stage/OvPointRectMapper.h"

#include <QList>
#include <QRectF>

#include <memory>

class QHBoxLayout;

class OvStageCanvasView : public OvEditCanvas, public OvRenderRectOwner, public OvPointRectMapper
{
    Q_OBJECT
public:
    explicit OvStageCanvasView(QWidget *parent = nullptr);
    ~OvStageCanvasView() override;

    OvRenderWindow *createRenderWindow(const QString &name) override;
    OvRenderWindow *renderWindow() const override { return m_window.get(); }
    void setStage(OvStageItem *stage) override;
    OvStageItem *stage() const override { return m_stage; }
    OvPointRectMapper *mapper() override { return this; }
    void setUndoStack(QUndoStack *stack) override { m_undoStack = stack; }
    QUndoStack *undoStack() const { return m_undoStack; }
    void clear() override;

    void addEditRect(OvRenderRectBase *rect, int kind, int editFlags, int place) override;
    void removeEditRect(OvRenderRectBase *rect) override;
    QList<OvRenderRectBase *> editRects() const override;
    int rectKind(OvRenderRectBase *rect) const override;
    int rectEditFlags(OvRenderRectBase *rect) const override;
    void setRectEditFlags(OvRenderRectBase *rect, int flags) override;
    void setRectShown(OvRenderRectBase *rect, bool shown) override;
    bool isRectShown(OvRenderRectBase *rect) const override;
    void setCurrentRect(OvRenderRectBase *rect) override;
    OvRenderRectBase *currentRect() const override { return m_current; }
    void moveRectInOrder(OvRenderRectBase *rect, int place, int kindMask) override;
    void updateSceneRect() override;

    void addToolBarWidget(QWidget *widget) override;
    QWidget *addEditToolButton(const QString &picture, const QString &toolTip,
                               const std::function<void()> &onClick) override;
    void buildEditToolBar() override;
    void setMenuCreator(const std::function<QWidget *()> &creator) override { m_menuCreator = creator; }

    // The canvas area the view shows, in canvas coordinates.
    QRectF sceneRect() const { return m_scene; }
    QWidget *viewWidget() const { return m_view; }

    PointRect mapToView(const PointRect &canvasRect) const override;
    PointRect mapToCanvas(const PointRect &viewRect) const override;

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        OvRenderRectBase *rect = nullptr;
        int id = 0;
        int kind = 0;
        int flags = 0;
        bool shown = true;
    };

    int indexOf(const OvRenderRectBase *rect) const;
    void dropEntry(int index);
    // Re-places the canvas views and every border frame after the scene or
    // the view's size changed.
    void relayout();
    void placeFrame(OvRenderRectBase *rect);
    void rebuildCanvasViews();
    void releaseCanvasViews();
    void applyLayers();
    double viewScale() const;

    QHBoxLayout *m_toolBar = nullptr;
    QWidget *m_view = nullptr;
    std::unique_ptr<OvRenderWindow> m_window;
    OvStageItem *m_stage = nullptr;
    QList<Entry> m_entries;
    QList<OvRenderRectBase *> m_canvasViews;
    OvRenderRectBase *m_current = nullptr;
    QUndoStack *m_undoStack = nullptr;
    QRectF m_scene{0, 0, 3840, 2160};
    std::function<QWidget *()> m_menuCreator;
};
