#include "runner/OvPageUnderlayNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>

namespace {

// Depth first, the first image node other than `self` whose picture covers
// `area` whole at its own size.
const QSGImageNode *coveringBelow(const QSGNode *node, const QSGNode *self, const QRectF &area)
{
    for (const QSGNode *child = node->firstChild(); child; child = child->nextSibling()) {
        if (child == self)
            continue;
        if (child->type() == QSGNode::GeometryNodeType) {
            const auto *image = dynamic_cast<const QSGImageNode *>(child);
            if (image && image->texture() && image->rect().contains(area)
                && QSizeF(image->texture()->textureSize()) == image->rect().size())
                return image;
        }
        if (const QSGImageNode *below = coveringBelow(child, self, area))
            return below;
    }
    return nullptr;
}

} // namespace

OvPageUnderlayNode::OvPageUnderlayNode(QQuickWindow *window, std::shared_ptr<Record> record)
    : window(window), record(std::move(record))
{
    this->record->node = this;
}

OvPageUnderlayNode::~OvPageUnderlayNode()
{
    if (record->node == this)
        record->node = nullptr;
}

void OvPageUnderlayNode::setArea(const QRectF &next)
{
    if (next == area)
        return;
    area = next;
    markDirty(DirtyGeometry);
}

const QSGImageNode *OvPageUnderlayNode::coveringPicture() const
{
    if (window->color().alpha() != 255 || area.isEmpty())
        return nullptr;
    const QSGNode *root = this;
    while (root->parent())
        root = root->parent();
    return coveringBelow(root, this, area);
}

void OvPageUnderlayNode::render(const RenderState *state)
{
    if (coveringPicture())
        return;
    auto *painter = static_cast<QPainter *>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    ++record->clears;
    painter->save();
    if (state->clipRegion() && !state->clipRegion()->isEmpty())
        painter->setClipRegion(*state->clipRegion());
    painter->setTransform(matrix()->toTransform());
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(area, window->color());
    painter->restore();
}
