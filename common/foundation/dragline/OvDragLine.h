#pragma once
// A thin splitter line dragged to resize the panels on either side. The line
// never moves: while dragged, a translucent copy follows the mouse on the
// "dragLine" overlay of the dockable layout item that holds it, and on
// release the line reports the distance dragged along its axis (dragDown).
#include "statemachine/StateMachine.h"

#include <QFrame>
#include <QPoint>
#include <functional>

class OvMaskWidget;

OV_DECLARE_EVENT(DragPressEvent)
OV_DECLARE_EVENT(DragMoveEvent)
OV_DECLARE_EVENT(DragReleaseEvent)

class OvDragLine : public QFrame, public StateMachine
{
    Q_OBJECT
public:
    // 1: horizontal line (drags change y); anything else: vertical.
    OvDragLine(int orientation, QWidget *parent = nullptr);

    void setLineWidth(int width);
    void setDeltaAdjuster(std::function<void(int &)> adjuster) { deltaAdjuster = std::move(adjuster); }
    OvMaskWidget *guideOverlay() const { return guide; }
    int lineOrientation() const { return orientation; }
    // The guide's painting, as installed on the overlay while guiding.
    void paintGuide(QPainter &painter) const;

signals:
    void dragDown(int delta);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int deltaBetween(const QPoint &from, const QPoint &to) const;
    void findGuide();

    qint32 orientation;
    OvMaskWidget *guide = nullptr;
    QPoint pressPosition;
    QPoint movePosition;
    std::function<void(int &)> deltaAdjuster;
    TransitionTarget idleTarget, pressedTarget, waitingTarget, guidingTarget;
};

class OvHorizontalDragLine : public OvDragLine
{
    Q_OBJECT
public:
    explicit OvHorizontalDragLine(QWidget *parent = nullptr) : OvDragLine(1, parent) {}
};
