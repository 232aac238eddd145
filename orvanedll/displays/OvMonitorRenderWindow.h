#pragma once
// The player core's window target of a simulated monitor window: the
// render target bound to the window's native window, sized with it. Render
// rectangles that show screens in the window draw into it. Without a player
// it has no render target, and rectangles made for it draw nothing.
#include "stage/OvAbstractRenderObject.h"

#include <QSize>
#include <QString>

#include <functional>

class QObject;

class OvRenderRectBase;
struct IOrvaneRenderTarget;

class OvMonitorRenderWindow : public OvAbstractRenderObject
{
public:
    explicit OvMonitorRenderWindow(unsigned long nativeWindow);
    ~OvMonitorRenderWindow() override;

    IOrvaneRenderObject *renderObject() override;
    // Waits for the render thread to stop presenting to the window.
    void releaseCore() override;
    // Lets go of the target without waiting: `gone` runs later on the main
    // thread, once the render thread presents nothing to the window any
    // more, and only then may the window be destroyed (at once without a
    // player or a target). Nothing runs once `owner` is gone.
    void handOver(QObject *owner, std::function<void()> gone);
    IOrvaneRenderTarget *target() const { return m_target; }

    void setSize(const QSize &size);
    // The name the player core lists the target under.
    void setName(const QString &name) override;
    // The output options of the target; nothing without a player.
    void setWaterMark(bool on);
    void setPreventCrash(bool on);
    // 0: no test output; 1: test output with the line running across;
    // any other value: test output with the line running down.
    void setTestLine(int mode);
    // The two numbers of a splicing text such as "2x1".
    void setSpliceMode(int rows, int columns);
    QSize spliceMode() const { return m_splice; }
    // The drawing order of a rectangle drawn into this window; false (or -1)
    // for another window's rectangle or without a player.
    bool setRectLayer(OvRenderRectBase *rect, int layer);
    int rectLayer(OvRenderRectBase *rect) const;

private:
    IOrvaneRenderTarget *m_target = nullptr;
    QSize m_splice{1, 1};
};
