#include "runner/OvPageUnderlay.h"

#include "memory/OvStreamCopy.h"
#include "runner/OvSoftwareTexture.h"

#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTransformNode>

namespace {

// True when nothing above `node` moves or scales it.
bool isUnmoved(const QSGNode *node)
{
    for (const QSGNode *above = node->parent(); above; above = above->parent()) {
        if (above->type() == QSGNode::TransformNodeType
            && !static_cast<const QSGTransformNode *>(above)->matrix().isIdentity())
            return false;
    }
    return true;
}

// The picture of `node` when it is drawn as it is at `size`: whole, unmoved,
// unmirrored, and in a format whose bytes are the frame's.
QImage wholePicture(const QSGImageNode *node, const QSize &size)
{
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    if (node->rect() != whole || !isUnmoved(node)
        || node->textureCoordinatesTransform() != QSGImageNode::NoTransform
        || (!node->sourceRect().isEmpty() && node->sourceRect() != whole))
        return QImage();
    const QImage picture = OvSoftwareTexture::image(node->texture());
    if (picture.size() != size
        || (picture.format() != QImage::Format_ARGB32_Premultiplied && picture.format() != QImage::Format_RGB32))
        return QImage();
    return picture;
}

} // namespace

OvPageUnderlay::OvPageUnderlay(QQuickWidget *widget) : QQuickItem(widget->quickWindow()->contentItem()), widget(widget)
{
    setObjectName(QStringLiteral("pageUnderlay"));
    setFlag(ItemHasContents);
    // Below the page, the content item's other child.
    setZ(-1);
    // The page's picture has the widget's size, whatever its items' sizes.
    widget->installEventFilter(this);
    followWidget();
}

OvPageUnderlay *OvPageUnderlay::install(QQuickWidget *widget)
{
    QQuickWindow *window = widget->quickWindow();
    const QSGRendererInterface *renderer = window->rendererInterface();
    if (!renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
        return nullptr;
    if (OvPageUnderlay *existing = of(widget))
        return existing;
    return new OvPageUnderlay(widget);
}

OvPageUnderlay *OvPageUnderlay::of(QQuickWidget *widget)
{
    return widget ? widget->quickWindow()->contentItem()->findChild<OvPageUnderlay *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

int OvPageUnderlay::clearCount() const
{
    return record->clears;
}

bool OvPageUnderlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget && event->type() == QEvent::Resize)
        followWidget();
    return false;
}

void OvPageUnderlay::followWidget()
{
    setSize(widget->size());
    // Until the engine's picture of the new size arrives, frames are read
    // from the widget's image, which must hold the page.
    setPageDrawn(true);
    update();
}

QSGNode *OvPageUnderlay::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = old ? static_cast<OvPageUnderlayNode *>(old) : new OvPageUnderlayNode(window(), record);
    node->setArea(boundingRect());
    return node;
}

bool OvPageUnderlay::copyPicture(uchar *frame, const QSize &size) const
{
    // The widget renders its scene on this thread: between its renders the
    // nodes and the picture they hold stay as the last render left them.
    const QSGImageNode *node = record->node ? record->node->coveringPicture() : nullptr;
    const QImage picture = node ? wholePicture(node, size) : QImage();
    if (picture.isNull())
        return false;
    // The main program reads the frame, not this thread: the copy streams
    // past the caches.
    const size_t row = size_t(size.width()) * 4;
    if (size_t(picture.bytesPerLine()) == row) {
        OvStreamCopy::copy(frame, picture.constBits(), row * size_t(size.height()));
        return true;
    }
    for (int y = 0; y < size.height(); ++y)
        OvStreamCopy::copy(frame + y * row, picture.constScanLine(y), row);
    return true;
}

void OvPageUnderlay::setPageDrawn(bool drawn)
{
    if (drawn == pageDrawn)
        return;
    pageDrawn = drawn;
    // The page's items stay in the scene and keep taking the engine's
    // pictures; at no opacity the scene graph leaves them out of its drawing.
    for (QQuickItem *item : parentItem()->childItems()) {
        if (item != this)
            item->setOpacity(drawn ? 1.0 : 0.0);
    }
}
