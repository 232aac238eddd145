#pragma once
// Edits the colour stops of a horizontal linear gradient: a bar shows the
// gradient, one arrow marker per stop below it. Double-click the bar to add a
// stop, drag a marker to move its stop, double-click a marker to pick its
// colour, press Delete over a marker to remove its stop. Every change is
// announced with `changed`.
#include "statemachine/StateMachine.h"

#include <QGradientStops>
#include <QWidget>
#include <functional>

namespace GradientCreatorspace {
OV_DECLARE_EVENT(MousePressEvent)
OV_DECLARE_EVENT(MouseMoveEvent)
OV_DECLARE_EVENT(MouseReleaseEvent)
OV_DECLARE_EVENT(MouseClickedEvent)
OV_DECLARE_EVENT(DeleteEvent)
OV_DECLARE_EVENT(MenuEvent)
OV_DECLARE_EVENT(DragMoveEvent)
OV_DECLARE_EVENT(MoveGradientEvent)
OV_DECLARE_EVENT(MoveCursorEvent)
OV_DECLARE_EVENT(MoveIdleEvent)
}

class OvGradientCreator : public QWidget, public StateMachine
{
    Q_OBJECT
public:
    // Picks a colour for a stop: true with the colour when accepted. The
    // default runs the toolkit's colour dialog with the alpha channel.
    using ColourPicker = std::function<bool(QColor &colour)>;

    explicit OvGradientCreator(QWidget *parent = nullptr);

    void setStops(const QGradientStops &stops) { stopList = stops; }
    QGradientStops stops() const { return stopList; }
    int currentStop() const { return currentIndex; }
    void setColourPicker(ColourPicker picker) { colourPicker = std::move(picker); }

    // Geometry helpers (widget coordinates).
    QRect markerRect(double position) const;
    double positionAt(int x) const;

signals:
    void changed(const QGradientStops &stops);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildStates();
    void classifyHover(const QPoint &q);
    bool hitStop(const QPoint &q);
    QColor colourAt(double x);
    void addStopAt(const QPoint &q);
    void moveCurrentStop(const QPoint &q);
    void editCurrentColour();
    void deleteCurrentStop();

    QGradientStops stopList;
    qint32 currentIndex = -1;
    ColourPicker colourPicker;
    TransitionTarget rootTarget, hoverIdleTarget, hoverBarTarget, hoverStopTarget, buttonUpTarget, buttonDownTarget;
};
