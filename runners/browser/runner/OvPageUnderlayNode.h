#pragma once
// The scene graph node of `OvPageUnderlay`: an opaque rectangle the software
// scene graph draws first, in place of its own clearing. It clears its area
// with the window's colour only where the page's picture does not lie over
// it whole; under a picture that covers it, it draws nothing, as the
// opaque picture drawn next leaves nothing of what was below.
#include <QRectF>
#include <QSGRenderNode>

#include <memory>

class QQuickWindow;

class OvPageUnderlayNode : public QSGRenderNode
{
public:
    // Renders that had to clear, counted where the counts outlive the node,
    // which the scene graph deletes when it likes.
    OvPageUnderlayNode(QQuickWindow *window, std::shared_ptr<int> clears);

    void setArea(const QRectF &area);
    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return area; }

private:
    // True when a picture above covers the area and is opaque: the window's
    // colour (the page's background, which the engine gives the widget) is.
    bool pictureCovers() const;

    QQuickWindow *window;
    std::shared_ptr<int> clears;
    QRectF area;
};
