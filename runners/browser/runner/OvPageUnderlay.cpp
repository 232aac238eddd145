#include "runner/OvPageUnderlay.h"

#include "runner/OvPageUnderlayNode.h"

#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>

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
    QQuickItem *content = window->contentItem();
    if (auto *existing = content->findChild<OvPageUnderlay *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new OvPageUnderlay(widget);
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
    update();
}

QSGNode *OvPageUnderlay::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = old ? static_cast<OvPageUnderlayNode *>(old) : new OvPageUnderlayNode(window(), clears);
    node->setArea(boundingRect());
    return node;
}
