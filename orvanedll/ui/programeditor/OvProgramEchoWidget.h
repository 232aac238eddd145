#pragma once
// The echo view: what the output stage shows on the logical screens, each
// screen's region of the output canvas drawn scaled down at its place inside
// the view by the player core, over a black background frame. The view binds
// to the first output stage the stage area announces and follows the screens
// and canvases as they come and go.
#include "media/OvRenderRectOwner.h"

#include "invoker/OvOncePerTurn.h"

#include <QFrame>
#include <QHash>
#include <QPair>
#include <QVector>
#include <QPointF>
#include <QPointer>
#include <QRectF>

struct PointRect;
class OvCanvasItem;
class OvConfiger;
class OvMonitorItem;
class OvRenderRectBase;
class OvRenderWindow;
class OvStageItem;

class OvProgramEchoWidget : public QFrame, public OvRenderRectOwner
{
    Q_OBJECT
public:
    // The mapping from canvas points to view points.
    struct Mapping
    {
        float scale = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        int originX = 0;
        int originY = 0;
        QPointF map(double x, double y) const;
    };

    explicit OvProgramEchoWidget(QWidget *parent = nullptr);
    ~OvProgramEchoWidget() override;

    // Gives the view's settings their defaults ("EnableEchoRender": on);
    // every view does so as it is made.
    static void registerSettings(OvConfiger *settings);

    // The mapping that centres the bounds in a view of W x H with a margin
    // of at least 5 pixels.
    static Mapping mappingFor(const QRectF &bounds, int width, int height);
    // A canvas rectangle in view pixels, the bottom corners one pixel lower.
    PointRect mapRect(const PointRect &canvasRect) const;

    const Mapping &mapping() const { return echoMapping; }
    OvStageItem *boundStage() const { return stage; }
    OvRenderWindow *renderWindow() const { return window; }
    OvRenderRectBase *backgroundRect() const { return background; }
    QWidget *surface() const { return surfaceWidget; }
    // The rectangles of the screens' regions drawn here.
    QList<OvRenderRectBase *> screenRects() const;
    // Whether the rectangle draws a canvas into this view's window.
    bool isRegion(const OvRenderRectBase *rect) const;
    // The screens whose regions are drawn here, in no particular order.
    QList<OvMonitorItem *> followedScreens() const;

    void computeMapping();
    void placeScreenRects();
    void updateBackground(bool visible);
    void updateScreenRects(bool visible);

Q_SIGNALS:
    void sizeChanged();
    void showSignal();
    void hideSignal();

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void bindStage(OvStageItem *stage);
    void unbindStage();
    bool isW6Bound() const;
    QHash<const void *, bool> canvasesReachingOutputs() const;
    QRectF screenBounds() const;
    void fitMapping();
    void addScreenRect(OvCanvasItem *canvas, OvMonitorItem *screen);
    void relayout();
    void screenAdded(OvMonitorItem *screen);
    void screenGoing(OvMonitorItem *screen);
    void screenDestroyed(QObject *gone);
    void stopFollowing(OvMonitorItem *screen);
    void unsubscribeScreen(const QObject *screen);
    void applyOutputTop();
    void previewOutput(QEvent *event);

    QWidget *surfaceWidget = nullptr;
    OvRenderRectBase *background = nullptr;
    OvStageItem *stage = nullptr;
    OvRenderWindow *window = nullptr;
    Mapping echoMapping;
    QRectF screenArea;
    // A screen whose regions are drawn here, by its address, which is only
    // compared: the entry goes when the screen goes away or is destroyed.
    // A screen may be destroyed without going away through the output
    // manager (its registry deleted with it); the regions made for it are
    // then found by their ids, since they still name it as their owner.
    struct Followed
    {
        QPointer<OvMonitorItem> screen;
        QVector<QPair<OvRenderRectBase *, int>> regions;
    };
    QHash<const QObject *, Followed> followed;
    // One relayout for all the screens a turn of the event loop brings or
    // takes: an output editor's Apply makes thousands.
    OvOncePerTurn relayoutLater{this, [this] { relayout(); }};
};
