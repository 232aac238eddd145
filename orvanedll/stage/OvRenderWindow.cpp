#include "stage/OvRenderWindow.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRealTexture.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvWindowTargetHandOver.h"

#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QSet>
#include <QWidget>

#include <utility>

namespace {

// The windows alive, so that a canvas's end reaches each (main thread only).
QSet<OvRenderWindow *> &liveWindows()
{
    static QSet<OvRenderWindow *> windows;
    return windows;
}

} // namespace

OvRenderWindow::OvRenderWindow(QWidget *widget) : m_widget(widget)
{
    liveWindows().insert(this);
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    IOrvaneRenderTarget *target = nullptr;
    if (!core || FAILED(core->CreateRenderTarget(&target)) || !target)
        return;
    m_target = target;
    if (m_widget) {
        m_target->BindWindow(HWND(m_widget->winId()));
        m_target->SetBackColor(int32_t(m_backColor));
    }
}

OvRenderWindow::~OvRenderWindow()
{
    liveWindows().remove(this);
    deleteRealTextures();
    releaseCore();
}

// Textures left from a route that was never restored go with the window
// instead of keeping their core targets and rectangles alive.
void OvRenderWindow::deleteRealTextures()
{
    const QList<OvRenderRealTexture *> textures = m_realTextures.values();
    m_realTextures.clear();
    for (OvRenderRealTexture *texture : textures)
        delete texture;
}

IOrvaneRenderObject *OvRenderWindow::renderObject()
{
    return m_target;
}

void OvRenderWindow::removeRectsDrawnHere()
{
    IOrvaneRenderObject *target = m_target;
    if (OvRenderRectManager *rects = Instance<OvRenderRectManager>::existing()) {
        rects->removeRenderRect([target](OvRenderRectBase *rect) {
            OvAbstractRenderObject *destination = rect->info().destination;
            return destination && destination->renderObject() == target;
        });
    }
}

void OvRenderWindow::releaseCore()
{
    if (!m_target)
        return;
    removeRectsDrawnHere();
    if (IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player())
        core->RemoveRenderTarget(m_target);
    m_target->Release();
    m_target = nullptr;
}

void OvRenderWindow::handOver(QObject *owner, std::function<void()> gone)
{
    deleteRealTextures();
    if (m_target)
        removeRectsDrawnHere();
    // Last: `gone` may run at once and delete this window.
    OvWindowTargetHandOver::handOver(std::exchange(m_target, nullptr), owner, std::move(gone));
}

void OvRenderWindow::setFPS(bool on)
{
    if (m_target)
        m_target->SetFPS(on);
}

void OvRenderWindow::setVisible(bool visible)
{
    if (!m_target)
        return;
    m_target->SetVisible(visible);
    m_visible = visible;
}

void OvRenderWindow::setWaterMark(bool on)
{
    if (m_target)
        m_target->SetWaterMark(on);
}

void OvRenderWindow::setPreventCrash(bool on)
{
    if (m_target)
        m_target->SetPreventCrash(on);
}

void OvRenderWindow::setSyncTimestamp(bool on)
{
    if (m_target)
        m_target->SetSyncTimestamp(on);
}

void OvRenderWindow::setTestOutput(int mode)
{
    if (!m_target)
        return;
    m_target->SetTestOutput(mode != 0);
    m_target->SetTestLineDirect(mode == 1);
}

void OvRenderWindow::setCaptureToMobile(bool on)
{
    if (m_target)
        m_target->SetCaptureToMobile(on);
}

void OvRenderWindow::setBackColor(uint32_t argb)
{
    if (m_target)
        m_target->SetBackColor(int32_t(argb));
    m_backColor = argb;
}

void OvRenderWindow::resize(int width, int height)
{
    if (!m_target)
        return;
    m_target->SetSize(width, height);
    m_size = QSize(width, height);
    const PointRect full = OvPointRectGeometry::rectAt(0, 0, width, height);
    for (OvRenderRealTexture *texture : std::as_const(m_realTextures)) {
        for (OvRenderRectBase *rect : texture->getRenderRectList({})) {
            if (rect->info().destination != this)
                continue;
            rect->dstRect() = full;
            rect->update(false);
        }
    }
}

bool OvRenderWindow::setSpliceMode(int rows, int columns)
{
    return m_target && SUCCEEDED(m_target->SetSpliceMode(rows, columns));
}

bool OvRenderWindow::drawsHere(OvRenderRectBase *rect) const
{
    return m_target && rect && rect->info().destination == this;
}

bool OvRenderWindow::setRectLayer(OvRenderRectBase *rect, int layer)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    return drawsHere(rect) && core && SUCCEEDED(core->SetCanvasToWinRenderItemLayer(rect->renderItem(), layer));
}

int OvRenderWindow::rectLayer(OvRenderRectBase *rect)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    int32_t layer = -1;
    if (!drawsHere(rect) || !core || FAILED(core->GetCanvasToWinRenderItemLayer(rect->renderItem(), &layer)))
        return -1;
    return layer;
}

OvRenderRealTexture *OvRenderWindow::realTextureFor(IOrvaneRenderObject *canvasTarget)
{
    if (!canvasTarget)
        return nullptr;
    if (OvRenderRealTexture *texture = m_realTextures.value(canvasTarget))
        return texture;
    auto *texture = new OvRenderRealTexture;
    if (!texture->hasTarget()) {
        delete texture;
        return nullptr;
    }
    texture->setName(QStringLiteral("RealTexture_") + name());
    texture->setSize(m_size);
    texture->setBackColor(m_backColor);
    m_realTextures.insert(canvasTarget, texture);
    return texture;
}

OvRenderRealTexture *OvRenderWindow::realTextureOf(IOrvaneRenderObject *canvasTarget) const
{
    return m_realTextures.value(canvasTarget);
}

void OvRenderWindow::removeRealTexture(IOrvaneRenderObject *canvasTarget)
{
    OvRenderRealTexture *texture = m_realTextures.take(canvasTarget);
    delete texture;
}

void OvRenderWindow::forgetCanvasTarget(IOrvaneRenderObject *canvasTarget)
{
    if (!canvasTarget)
        return;
    const QSet<OvRenderWindow *> windows = liveWindows();
    for (OvRenderWindow *window : windows)
        if (liveWindows().contains(window))
            window->removeRealTexture(canvasTarget);
}
