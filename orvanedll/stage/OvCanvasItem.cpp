#include "stage/OvCanvasItem.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderFreeze.h"
#include "stage/OvRenderRealTexture.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"

#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramItem.h"
#include "programs/OvScreenAreas.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <QPair>

#include <algorithm>

namespace {

OvRenderRectManager *rectManager()
{
    return OvRenderRectManager::instance();
}

} // namespace

OvCanvasItem::OvCanvasItem(const QString &guid, const QString &name, int width, int height)
    : m_width(width), m_height(height)
{
    setName(name);
    setSafeId(guid);
    createCore();
}

OvCanvasItem::OvCanvasItem() = default;

OvCanvasItem::~OvCanvasItem()
{
    OvSafeObject::invalidate(this);
    // No rectangle was ever made when the manager does not exist yet.
    if (OvRenderRectManager *rects = Instance<OvRenderRectManager>::existing()) {
        rects->removeRenderRectByOwner(this);
        // The rectangles of the program's media on the canvas, its frames
        // and its texture routes draw the canvas or onto it without being
        // the canvas's own.
        IOrvaneRenderObject *target = m_target;
        rects->removeRenderRect([this, target](OvRenderRectBase *rect) {
            const st_RenderRectInfo &info = rect->info();
            if (info.destination == this)
                return true;
            if (!target)
                return false;
            return info.source == target || (info.destination && info.destination->renderObject() == target);
        });
    }
    releaseCore();
}

IOrvaneRenderObject *OvCanvasItem::renderObject()
{
    return coreTarget();
}

void OvCanvasItem::createCore()
{
    if (m_target)
        return;
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    IOrvaneRenderTarget *target = nullptr;
    if (!core || FAILED(core->CreateRenderTarget(&target)) || !target) {
        qCDebug(lcOrvane) << "Create canvas faild";
        return;
    }
    m_target = target;
    // The size is the canvas's logical one: the core allocates no picture
    // of it, it draws the canvas's items straight into each destination.
    m_target->BindCanvas();
    m_target->SetSize(m_width, m_height);
    setName(name());
    m_target->SetBackColor(int32_t(m_backColor.rgba()));
}

void OvCanvasItem::releaseCore()
{
    if (!m_target)
        return;
    // A route through a window's real texture that was never restored goes
    // with the canvas, its window-sized texture too.
    OvRenderWindow::forgetCanvasTarget(m_target);
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    if (!core || FAILED(core->RemoveRenderTarget(m_target)))
        qCDebug(lcOrvane) << "Remove canvas faild";
    m_target->Release();
    m_target = nullptr;
}

void OvCanvasItem::setBackColor(const QColor &color)
{
    if (m_target)
        m_target->SetBackColor(int32_t(color.rgba()));
    m_backColor = color;
}

void OvCanvasItem::addStage(OvStageItem *stage)
{
    if (!m_otherStages.contains(stage))
        m_otherStages.append(stage);
}

void OvCanvasItem::removeStage(OvStageItem *stage)
{
    m_otherStages.removeOne(stage);
}

void OvCanvasItem::setVisible(bool visible)
{
    m_visible = visible;
    OvRenderFreeze freeze;
    for (OvRenderRectBase *rect : sourceRects())
        rect->setVisible(visible, true);
    refreshProgramFrames();
}

void OvCanvasItem::setVisibleIn(OvRenderWindow *window, bool visible)
{
    OvRenderRectBase *rect = ownRectIn(window);
    if (!rect)
        return;
    {
        OvRenderFreeze freeze;
        rect->setVisible(visible, true);
        refreshProgramFrames();
    }
    OvMsgEngine::instance()->sendPointer(MsgVisibleInWindow, static_cast<void *>(this), true);
}

bool OvCanvasItem::isVisibleIn(OvRenderWindow *window) const
{
    OvRenderRectBase *rect = ownRectIn(window);
    return rect && rect->isVisible();
}

bool OvCanvasItem::isHighLightIn(OvRenderWindow *window) const
{
    OvRenderRectBase *rect = ownRectIn(window);
    return rect && rect->isHighLight();
}

OvRenderRectBase *OvCanvasItem::ownRectIn(OvRenderWindow *window) const
{
    if (!window)
        return nullptr;
    return findRenderRect([window](OvRenderRectBase *rect) { return rect->info().destination == window; });
}

void OvCanvasItem::refreshProgramFrames()
{
    // The files' border frames are drawn in the windows, apart from the
    // canvas: they follow the canvas's visibility at the current progress.
    if (m_program)
        m_program->refreshFileFrame(-1);
}

QList<OvRenderRectBase *> OvCanvasItem::sourceRects() const
{
    OvRenderRectManager *rects = rectManager();
    IOrvaneRenderObject *target = m_target;
    if (!rects || !target)
        return {};
    return rects->getRenderRectList([target](OvRenderRectBase *rect) { return rect->info().source == target; });
}

QList<OvRenderWindow *> OvCanvasItem::renderWindows(const std::function<bool(OvRenderRectBase *)> &filter) const
{
    QList<OvRenderWindow *> windows;
    for (OvRenderRectBase *rect : sourceRects()) {
        if (rect->info().coordinateSpace != st_RenderRectInfo::WindowSpace || (filter && !filter(rect)))
            continue;
        if (auto *window = dynamic_cast<OvRenderWindow *>(rect->info().destination))
            windows.append(window);
    }
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    return windows;
}

QList<OvRenderRectBase *> OvCanvasItem::rectsInto(OvRenderWindow *window) const
{
    QList<OvRenderRectBase *> rects;
    for (OvRenderRectBase *rect : sourceRects()) {
        if (rect->info().destination == window)
            rects.append(rect);
    }
    return rects;
}

OvRenderRectBase *OvCanvasItem::routeThroughRealTexture(OvRenderWindow *window, bool visible)
{
    if (!window || !m_target)
        return nullptr;
    const QSize windowSize = window->size();
    const PointRect full = OvPointRectGeometry::rectAt(0, 0, windowSize.width(), windowSize.height());

    // Screens draw in their output order; rectangles of other owners keep
    // their place among them.
    // Each order is asked once: a split output has thousands of screens.
    const OvScreenAreas *screens = OvScreenAreas::shared();
    QList<QPair<int, OvRenderRectBase *>> ordered;
    for (OvRenderRectBase *rect : rectsInto(window))
        ordered.append({screens->screenOrder(rect->info().owner), rect});
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
        return a.first >= 0 && b.first >= 0 && a.first < b.first;
    });
    QList<OvRenderRectBase *> direct;
    for (const auto &entry : std::as_const(ordered))
        direct.append(entry.second);

    OvRenderRealTexture *texture = window->realTextureFor(m_target);
    if (!texture)
        return nullptr;
    OvRenderRectManager *rects = rectManager();
    for (OvRenderRectBase *shown : std::as_const(direct)) {
        st_RenderRectInfo info;
        info.owner = texture;
        info.source = m_target;
        info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
        info.destination = texture;
        info.coordinateSpace = st_RenderRectInfo::RealTextureSpace;
        info.srcRect = shown->info().srcRect;
        info.dstRect = shown->info().dstRect;
        OvRenderRectBase *copy = rects->addRenderRect(info);
        if (copy) {
            copy->setYCStretch(false);
            copy->setName(QStringLiteral("Canvas[%1]->RealTexture[%2]").arg(name(), texture->name()));
        }
        shown->setVisible(false, true);
        if (copy && shown->info().group == st_RenderRectInfo::GroupCanvasToWindow)
            screens->carryScreenShaping(shown, copy);
    }

    st_RenderRectInfo info;
    info.owner = texture;
    info.source = texture->renderObject();
    info.sourceKind = st_RenderRectInfo::SourceRealTexture;
    info.destination = window;
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.dstRect = full;
    info.visible = visible;
    OvRenderRectBase *whole = rects->addRenderRect(info);
    if (whole) {
        whole->setName(QStringLiteral("RealTexture[%1]->Window[%2]").arg(texture->name(), window->name()));
        whole->setYCStretch(false);
    }
    return whole;
}

void OvCanvasItem::restoreDirectRoute(OvRenderWindow *window, bool visible)
{
    if (!window || !m_target || !window->realTextureOf(m_target))
        return;
    for (OvRenderRectBase *rect : rectsInto(window))
        rect->setVisible(visible, true);
    window->removeRealTexture(m_target);
}
