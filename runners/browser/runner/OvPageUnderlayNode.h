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
class QSGImageNode;

class OvPageUnderlayNode : public QSGRenderNode
{
public:
    // What the underlay item reads of its node, kept where it outlives the
    // node, which the scene graph deletes when it likes.
    struct Record
    {
        // Renders that had to clear.
        int clears = 0;
        // The node while it lives.
        const OvPageUnderlayNode *node = nullptr;
    };

    OvPageUnderlayNode(QQuickWindow *window, std::shared_ptr<Record> record);
    ~OvPageUnderlayNode() override;

    void setArea(const QRectF &area);
    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return area; }

    // The picture above that covers the area whole, drawn at its own size,
    // when it is opaque: the window's colour (the page's background, which
    // the engine gives the widget) is. Null otherwise.
    const QSGImageNode *coveringPicture() const;

private:
    QQuickWindow *window;
    std::shared_ptr<Record> record;
    QRectF area;
};
