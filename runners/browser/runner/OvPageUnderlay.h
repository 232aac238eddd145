#pragma once
// An opaque item under the page in the engine's Qt Quick widget, for the
// software scene graph. The engine's picture of the page covers the widget
// and its pixels are opaque, yet it reaches the scene graph as a picture with
// an alpha channel: the scene graph cleared the widget's whole image before
// drawing each picture over it, a pass over every pixel of the page for
// nothing. Over an opaque item the scene graph leaves the clearing to it,
// and the item clears only where no picture covers it (before the page's
// first picture, or while a resized page has none of its new size yet).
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
    // Renders that had to clear the widget's image, so far.
    int clearCount() const { return *clears; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void followWidget();

    QQuickWidget *widget;
    std::shared_ptr<int> clears = std::make_shared<int>(0);
};
