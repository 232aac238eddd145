#include "runner/OvEngineFrameWatch.h"

#include "runner/OvPageUnderlay.h"
#include "runner/OvScenePacer.h"

#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineView>

OvEngineFrameWatch::OvEngineFrameWatch(QWebEngineView *view, int frameIntervalMs)
    : QObject(view), view(view), pacer(new OvScenePacer(frameIntervalMs, this))
{
}

OvPageUnderlay *OvEngineFrameWatch::underlay() const
{
    return OvPageUnderlay::of(watched);
}

void OvEngineFrameWatch::follow()
{
    auto *quick = qobject_cast<QQuickWidget *>(view->focusProxy());
    pacer->watch(quick);
    if (quick == watched)
        return;
    if (watched)
        watched->quickWindow()->disconnect(this);
    watched = quick;
    changed = true;
    if (!quick)
        return;
    OvPageUnderlay::install(quick);
    // The widget animates (polishes its scene) only in an update of its own,
    // which a new picture from the engine starts; a grab renders without it.
    connect(quick->quickWindow(), &QQuickWindow::afterAnimating, this, [this] {
        changed = true;
        QTimer::singleShot(0, this, &OvEngineFrameWatch::pictureArrived);
    });
}
