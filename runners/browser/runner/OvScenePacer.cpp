#include "runner/OvScenePacer.h"

#include "runner/OvPageUnderlay.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QTimerEvent>

OvScenePacer::OvScenePacer(int intervalMs, QObject *parent) : QObject(parent), interval(intervalMs)
{
}

void OvScenePacer::watch(QQuickWidget *next)
{
    watchWindow(next ? next->window() : nullptr);
    if (next == widget)
        return;
    if (widget) {
        widget->removeEventFilter(this);
        widget->quickWindow()->disconnect(this);
    }
    widget = next;
    sinceRender.invalidate();
    if (!widget)
        return;
    widget->installEventFilter(this);
    // The widget's turn counts from its renders, not from the timer events
    // let through: one of those may find the widget with nothing to draw.
    connect(widget->quickWindow(), &QQuickWindow::afterAnimating, this, [this] {
        sinceRender.start();
        ++renders;
    });
}

void OvScenePacer::watchWindow(QWidget *next)
{
    if (next == window)
        return;
    if (window)
        window->removeEventFilter(this);
    window = next;
    if (window)
        window->installEventFilter(this);
}

bool OvScenePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && watched != widget) {
        // Back on the screen, the window gets the picture its paints skipped,
        // with the page the widget may have left out of it meanwhile.
        if (event->type() == QEvent::DynamicPropertyChange && widget && !isParked()) {
            if (OvPageUnderlay *underlay = OvPageUnderlay::of(widget))
                underlay->setPageDrawn(true);
            widget->update();
        }
        return false;
    }
    if (watched != widget)
        return false;
    switch (event->type()) {
    case QEvent::Timer:
        // The widget renders its scene from its own timers only.
        return holdRender(static_cast<QTimerEvent *>(event)->timerId());
    case QEvent::Paint:
        return isParked() && !drawingFrame;
    default:
        return false;
    }
}

bool OvScenePacer::holdRender(int timerId)
{
    const bool unread = unreadWhileParked();
    const qint64 paced = sinceRender.isValid() ? interval - sinceRender.elapsed() : 0;
    if (paced <= 0 && !unread)
        return false;
    // Unread, the render is asked again an interval later.
    const qint64 wait = unread ? qMax<qint64>(paced, interval) : paced;
    ++heldBack;
    // The widget's timer repeats until a render goes through; the turn is
    // also kept to the millisecond by sending the same timer's event then.
    if (!retryPending) {
        retryPending = true;
        QPointer<QQuickWidget> target = widget;
        QTimer::singleShot(int(wait), Qt::PreciseTimer, this, [this, target, timerId] {
            retryPending = false;
            if (target != widget || !target)
                return;
            QTimerEvent turn(timerId);
            QCoreApplication::sendEvent(target, &turn);
        });
    }
    return true;
}

bool OvScenePacer::unreadWhileParked() const
{
    return frameWanted && isParked() && !frameWanted();
}

bool OvScenePacer::isParked() const
{
    return widget && widget->window()->property("parked").toBool();
}
