#pragma once
// Placed into one row of a QListWidget (as the row's item widget): stacks the
// caller's content and a thin bar, and lets the user change the row's height
// (or width) by dragging within 5 pixels of its far edge, between limits
// taken from the content's minimum and maximum size.
#include "statemachine/StateMachine.h"

#include <QColor>
#include <QSize>
#include <QWidget>
#include <functional>

class QListWidgetItem;

namespace __OvListItemDragLine {
OV_DECLARE_EVENT(MousePressEvent)
OV_DECLARE_EVENT(MouseMoveEvent)
OV_DECLARE_EVENT(MouseReleaseEvent)
}

class OvListItemDragLine : public QWidget, public StateMachine
{
    Q_OBJECT
public:
    // Orientation 2: vertical (bar below, height changes); else horizontal.
    OvListItemDragLine(QListWidgetItem *item, QWidget *content, const QColor &barColour, int barThickness,
                       int orientation);

    // (width, height, position) -> in the grip zone.
    std::function<bool(int, int, const QPoint &)> gripTest;

    int minimumExtent() const { return minExtent; }
    int maximumExtent() const { return maxExtent; }
    QWidget *barWidget() const { return bar; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resizeStep(const QPoint &position);

    QListWidgetItem *item;
    QWidget *bar;
    QColor barColour;
    qint32 minExtent = 0;
    qint32 maxExtent = 0;
    qint32 orientation;
    QSize pressHint;
    QPoint pressPosition;
    TransitionTarget idleTarget, hoverTarget, resizeTarget;
};
