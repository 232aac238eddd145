#pragma once
// An opaque item under the page in the engine's Qt Quick widget, for the
// software scene graph. The engine's picture of the page covers the widget
// and its pixels are opaque, yet it reaches the scene graph as a picture with
// an alpha channel: the scene graph cleared the widget's whole image before
// drawing each picture over it, a pass over every pixel of the page for
// nothing. Over an opaque item the scene graph leaves the clearing to it,
// and the item clears only where no picture covers it (before the page's
// first picture, or while a resized page has none of its new size yet).
//
// A frame is copied from the engine's picture itself where the scene graph
// holds one that is the whole page: drawing the picture into the widget's
// image and reading the frame from there would be two passes over every
// pixel where one does. While no one sees the widget (its window parked off
// the screen) the scene graph may then leave the page out of the widget's
// image altogether.
#include "runner/OvPageUnderlayNode.h"

#include <QQuickItem>

#include <memory>

class QQuickWidget;

class OvPageUnderlay : public QQuickItem
{
    Q_OBJECT
public:
    // Under the items of `widget`, its size.
    explicit OvPageUnderlay(QQuickWidget *widget);

    // The widget's underlay, put in when the widget draws with the software
    // scene graph; null for other scene graphs.
    static OvPageUnderlay *install(QQuickWidget *widget);
    // The underlay `install` put into `widget`, or null.
    static OvPageUnderlay *of(QQuickWidget *widget);
    // Renders that had to clear the widget's image, so far.
    int clearCount() const;

    // Copies the page's picture, as the widget's last render took it, into
    // `frame` (rows of size.width() x 4 bytes, premultiplied ARGB32) when the
    // picture is the whole page: opaque, unmoved and of `size`. False, with
    // `frame` untouched, otherwise.
    bool copyPicture(uchar *frame, const QSize &size) const;
    // While false, the scene graph leaves the page out of the widget's image
    // (which keeps what it showed last); the engine's pictures still reach
    // the scene graph, and so `copyPicture`. A resize draws the page again.
    void setPageDrawn(bool drawn);
    bool isPageDrawn() const { return pageDrawn; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void followWidget();

    QQuickWidget *widget;
    std::shared_ptr<OvPageUnderlayNode::Record> record = std::make_shared<OvPageUnderlayNode::Record>();
    bool pageDrawn = true;
};
