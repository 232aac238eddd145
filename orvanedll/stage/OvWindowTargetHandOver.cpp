#include "stage/OvWindowTargetHandOver.h"

#include "stage/OvRenderWindow.h"

#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

const char pendingProperty[] = "ovTargetHandOversPending";

QPointer<QWidget> &parkingSlot()
{
    static QPointer<QWidget> parking;
    return parking;
}

QWidget *parkingWindow()
{
    QPointer<QWidget> &parking = parkingSlot();
    if (!parking) {
        parking = new QWidget;
        parking->setObjectName(QStringLiteral("OvWindowTargetParking"));
        parking->setAttribute(Qt::WA_DontShowOnScreen);
        // Native, so that a surface moved under it keeps its X window.
        parking->winId();
    }
    return parking;
}

void addPending(QWidget *surface, int change)
{
    surface->setProperty(pendingProperty, OvWindowTargetHandOver::pendingOf(surface) + change);
}

} // namespace

void OvWindowTargetHandOver::handOver(IOrvaneRenderTarget *target, QObject *owner, std::function<void()> gone)
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    // Told on the render thread (or the one that stops the player): the
    // owner hears it on its own, if it is still there.
    const QPointer<QObject> guard(owner);
    const auto told = [guard, gone] {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;  // the program is ending
        QMetaObject::invokeMethod(
            application, [guard, gone] {
                if (guard)
                    gone();
            },
            Qt::QueuedConnection);
    };
    const bool handed = target && player && QCoreApplication::instance()
                        && SUCCEEDED(player->RemoveRenderTargetAsync(target, told));
    if (target) {
        // A player that took no hand-over stops presenting before it returns.
        if (!handed && player)
            player->RemoveRenderTarget(target);
        // The engine's list keeps the target until its removal runs.
        target->Release();
    }
    if (!handed)
        gone();
}

void OvWindowTargetHandOver::handOver(OvRenderWindow *window, QWidget *surface)
{
    if (!window)
        return;
    if (surface)
        addPending(surface, 1);
    const QPointer<QWidget> kept(surface);
    // The application, not the surface, answers for the notice: the window
    // object goes in any case, the surface only when it is still there.
    window->handOver(QCoreApplication::instance(), [window, kept] {
        delete window;
        if (!kept)
            return;
        addPending(kept, -1);
        if (pendingOf(kept) <= 0 && isParked(kept))
            delete kept.data();
    });
}

void OvWindowTargetHandOver::ownerGoing(QWidget *surface)
{
    if (!surface || pendingOf(surface) <= 0)
        return;
    surface->hide();
    surface->setParent(parkingWindow());
}

int OvWindowTargetHandOver::pendingOf(const QWidget *surface)
{
    return surface ? surface->property(pendingProperty).toInt() : 0;
}

bool OvWindowTargetHandOver::isParked(const QWidget *surface)
{
    return surface && parkingSlot() && surface->parentWidget() == parkingSlot().data();
}
