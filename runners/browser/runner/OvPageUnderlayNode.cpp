#include "runner/OvPageUnderlayNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>

namespace {

// Depth first, the first image node other than `self` whose picture covers
// `area` whole.
bool coveredBelow(const QSGNode *node, const QSGNode *self, const QRectF &area)
{
    for (const QSGNode *child = node->firstChild(); child; child = child->nextSibling()) {
        if (child == self)
            continue;
        if (child->type() == QSGNode::GeometryNodeType) {
            const auto *image = dynamic_cast<const QSGImageNode *>(child);
            if (image && image->texture() && image->rect().contains(area)
                && QSizeF(image->texture()->textureSize()) == image->rect().size())
                return true;
        }
        if (coveredBelow(child, self, area))
            return true;
    }
    return false;
}

} // namespace

OvPageUnderlayNode::OvPageUnderlayNode(QQuickWindow *window, std::shared_ptr<int> clears)
    : window(window), clears(std::move(clears))
{
}

void OvPageUnderlayNode::setArea(const QRectF &next)
{
    if (next == area)
        return;
    area = next;
    markDirty(DirtyGeometry);
}

bool OvPageUnderlayNode::pictureCovers() const
{
    if (window->color().alpha() != 255 || area.isEmpty())
        return false;
    const QSGNode *root = this;
    while (root->parent())
        root = root->parent();
    return coveredBelow(root, this, area);
}

void OvPageUnderlayNode::render(const RenderState *state)
{
    if (pictureCovers())
        return;
    auto *painter = static_cast<QPainter *>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    ++*clears;
    painter->save();
    if (state->clipRegion() && !state->clipRegion()->isEmpty())
        painter->setClipRegion(*state->clipRegion());
    painter->setTransform(matrix()->toTransform());
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(area, window->color());
    painter->restore();
}
