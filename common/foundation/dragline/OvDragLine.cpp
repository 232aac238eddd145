#include "dragline/OvDragLine.h"

#include "datapack/ObjectSeeker.h"
#include "maskwidget/OvMaskWidget.h"

#include <QMouseEvent>
#include <QPainter>

OvDragLine::OvDragLine(int lineOrientation, QWidget *parent)
    : QFrame(parent, Qt::WindowFlags()), orientation(lineOrientation)
{
    if (orientation == 1)
        setFixedHeight(4);
    else if (orientation == 2)
        setFixedWidth(4);
    setMouseTracking(true);

    guidingTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [this] {
            if (!guide)
                return;
            guide->maskPainter = [this](QPainter &p) { paintGuide(p); };
            guide->update();
            guide->show();
        };
        state->exit = [this] {
            if (guide)
                guide->hide();
        };
        state->addTransition("DragMoveEvent", &StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &) {
            if (guide)
                guide->update();
        });
        return state;
    };
    waitingTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("DragMoveEvent", guidingTarget);
        return state;
    };
    pressedTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addRegion(waitingTarget);
        state->addTransition("DragReleaseEvent", idleTarget, [this](const StatePtr &, const EventPtr &event) {
            emit dragDown(deltaBetween(pressPosition, std::any_cast<QPoint>(event->data)));
        });
        return state;
    };
    idleTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("DragPressEvent", pressedTarget);
        return state;
    };
    start(idleTarget);
}

void OvDragLine::setLineWidth(int width)
{
    if (orientation == 1)
        setFixedHeight(width);
    else if (orientation == 2)
        setFixedWidth(width);
}

int OvDragLine::deltaBetween(const QPoint &from, const QPoint &to) const
{
    int delta = orientation == 1 ? to.y() - from.y() : to.x() - from.x();
    if (deltaAdjuster)
        deltaAdjuster(delta);
    return delta;
}

void OvDragLine::paintGuide(QPainter &painter) const
{
    if (!guide || !guide->parentWidget())
        return;
    QPoint origin = mapTo(guide->parentWidget(), QPoint(0, 0));
    const int delta = deltaBetween(pressPosition, movePosition);
    if (orientation == 1)
        origin.ry() += delta;
    else
        origin.rx() += delta;
    painter.fillRect(QRect(origin, size()), QColor(255, 255, 255, 150));
}

void OvDragLine::mousePressEvent(QMouseEvent *event)
{
    pressPosition = event->pos();
    postEvent(Event::make<DragPressEvent>(event->pos()));
}

void OvDragLine::mouseMoveEvent(QMouseEvent *event)
{
    movePosition = event->pos();
    postEvent(Event::make<DragMoveEvent>(event->pos()));
}

void OvDragLine::mouseReleaseEvent(QMouseEvent *event)
{
    postEvent(Event::make<DragReleaseEvent>(event->pos()));
}

void OvDragLine::enterEvent(QEvent *)
{
    setCursor(orientation == 1 ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void OvDragLine::leaveEvent(QEvent *)
{
    setCursor(Qt::ArrowCursor);
}

void OvDragLine::findGuide()
{
    auto *item = qobject_cast<QWidget *>(
        ObjectSeeker(this).ancestors(false).byClassName("OvFreeLayoutItem").first());
    // Outside a dockable item there is nothing to draw the guide on; the line
    // still reports its drags.
    guide = item ? OvMaskWidget::maskOn(item, QStringLiteral("dragLine")) : nullptr;
    if (guide)
        guide->raise();
}

void OvDragLine::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    findGuide();
}
