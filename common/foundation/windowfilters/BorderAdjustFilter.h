#pragma once
// Gives a frameless top-level window what a system frame would: drag the
// header to move, drag the 3-pixel border to resize, double-click the header
// to maximise or restore. A window dropped off its screen is pulled back so
// that 50 pixels stay reachable; one dropped against the top of the screen is
// maximised.
//
// The filter only turns the window's mouse events into machine events; two
// parallel regions decide: the pointer region turns presses, moves and
// releases into drags, the zone region knows what is under the mouse (header,
// border, elsewhere) and moves or resizes.
#include "statemachine/Event.h"
#include "statemachine/StateMachine.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace __BorderAdjustFilterSpace {
OV_DECLARE_EVENT(MousePressEvent)
OV_DECLARE_EVENT(MouseMoveEvent)
OV_DECLARE_EVENT(MouseReleaseEvent)
OV_DECLARE_EVENT(DoubleClickedEvent)
OV_DECLARE_EVENT(DragBeginEvent)
OV_DECLARE_EVENT(DragMoveEvent)
OV_DECLARE_EVENT(DragEndEvent)
OV_DECLARE_EVENT(MoveNormalEvent)
OV_DECLARE_EVENT(MoveHeaderEvent)
OV_DECLARE_EVENT(MoveBorderEvent)
}

class BorderAdjustFilter : public QObject, public StateMachine
{
    Q_OBJECT
public:
    // Edge bits of the border zones; a corner sets two.
    enum Edge { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8 };

    using GeometryApplier = std::function<void(QWidget *window, const QRect &geometry)>;

    BorderAdjustFilter(QWidget *window, QWidget *header);

    // Non-zero: double-clicking the header of a normal window makes it full
    // screen instead of maximised.
    void setDoubleClickFullScreen(int flag) { doubleClickFullScreen = flag; }
    void setGeometryApplier(const GeometryApplier &applier) { geometryApplier = applier; }

    int borderSize() const { return borderWidth; }

    // Where a window whose top-left corner is `topLeft` and whose width is
    // `width` goes so that it stays reachable inside `area`.
    static QPoint reachablePosition(QPoint topLeft, int width, const QRect &area);
    // The cursor shape for edge bits; false for combinations without one.
    static bool edgeCursor(int edges, Qt::CursorShape *shape);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StatePtr makeRoot();
    StatePtr makePointerIdle();
    StatePtr makePointerPressed(const QPoint &press);
    StatePtr makePointerDragging();
    StatePtr makeZoneNormal();
    StatePtr makeZoneBorder(int edges);
    StatePtr makeZoneHeader();

    void classifyPosition(const QPoint &p);
    void updateEdgeCursor(int edges);
    void resizeByEdges(int edges, const QPoint &p);
    void beginMove(const StatePtr &state, const QPoint &p);
    void moveWindow(const StatePtr &state, const QPoint &p);
    void keepReachable(const QPoint &p);
    void toggleMaximized();
    void applyMargins();

    QWidget *window;
    QWidget *header;
    int borderWidth = 3;
    QSize maximumSize = QSize(2147483647, 2147483647);
    int doubleClickFullScreen = 0;
    GeometryApplier geometryApplier;
    TransitionTarget rootTarget, pointerIdleTarget, pointerDraggingTarget, zoneNormalTarget,
        zoneHeaderTarget;
};
