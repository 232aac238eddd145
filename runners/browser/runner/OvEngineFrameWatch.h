#pragma once
// Watches what the Qt engine view draws: its page reaches the screen through
// a Qt Quick widget, whose own scene updates (a new picture from the engine)
// are told apart from the renders a grab of ours makes. The view asks for a
// frame only when the page drew since the last one was taken, and tells a
// finished load once the page's picture has arrived. The widget it follows
// is paced to the view's frames and, on the software scene graph, gets an
// underlay that spares it the clearing of its page (OvPageUnderlay).
#include <QObject>
#include <QPointer>

#include <QQuickWidget>
class QWebEngineView;

class OvPageUnderlay;
class OvScenePacer;

class OvEngineFrameWatch : public QObject
{
    Q_OBJECT
public:
    OvEngineFrameWatch(QWebEngineView *view, int frameIntervalMs);

    // Follows the view's render widget, which the engine replaces when a
    // page moves to another render process.
    void follow();
    bool hasNewPicture() const { return !watched || changed; }
    void markChanged() { changed = true; }
    void markTaken() { changed = false; }
    // True while the view's render widget is one this watch understands.
    bool isWatching() const { return watched; }
    OvScenePacer *scenePacer() const { return pacer; }
    // The underlay of the render widget followed, on the software scene
    // graph; null otherwise.
    OvPageUnderlay *underlay() const;

Q_SIGNALS:
    // The render widget drew a new picture of the page; emitted once its
    // render has finished, from the event loop.
    void pictureArrived();

private:
    QWebEngineView *view;
    OvScenePacer *pacer;
    QPointer<QQuickWidget> watched;
    bool changed = true;
};
