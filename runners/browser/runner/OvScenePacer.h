#pragma once
// Paces the Qt Quick widget through which the engine's page reaches the
// screen. The engine offers the widget a new picture on every tick of its
// own clock (60 a second) and waits for each to be drawn before it draws the
// next, while the frames take one every frame interval: every picture drawn
// between two frames cost the whole page's drawing, in the engine and in the
// widget, and was never taken. The widget draws at most once an interval; a
// render it asks for early waits for its turn. While the window is parked
// off the screen, the widget's paints into the window are skipped as well:
// no one sees them, and frames are drawn straight from the widget.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickWidget>

#include <functional>

class OvScenePacer : public QObject
{
    Q_OBJECT
public:
    OvScenePacer(int intervalMs, QObject *parent);

    // Paces `widget` from now on (the last one is let go); called again, it
    // follows the window the widget has moved into meanwhile.
    void watch(QQuickWidget *widget);
    // The widget's paints while a frame is drawn from it reach the frame,
    // parked or not.
    void setDrawingFrame(bool drawing) { drawingFrame = drawing; }
    // While the window is parked, the widget draws only when a frame drawn
    // then would be read: an item the main program does not read (off every
    // output, or its reader stalled) costs no drawing of the page.
    void setFrameWanted(std::function<bool()> wanted) { frameWanted = std::move(wanted); }
    // The widget's renders, and its render timer's events held back, so far.
    int renderCount() const { return renders; }
    int heldBackCount() const { return heldBack; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QWidget *next);
    bool holdRender(int timerId);
    bool isParked() const;
    bool unreadWhileParked() const;

    int interval;
    QPointer<QQuickWidget> widget;
    QPointer<QWidget> window;
    QElapsedTimer sinceRender;
    bool retryPending = false;
    bool drawingFrame = false;
    std::function<bool()> frameWanted;
    int renders = 0;
    int heldBack = 0;
};
