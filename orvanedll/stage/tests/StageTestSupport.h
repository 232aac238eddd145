#pragma once
// The stage suites' real player core: the player binding loads the built
// libMediaPlayCore.so and starts it on the software device, and answers as
// the installed binding for the whole test program (a child on a real X
// display may ask for another renderer through OV_STAGE_RENDER_ENGINE: 3 is
// GlPaint, which presents into X windows); a canvas of the core as a render
// object rectangles draw into.
#include "stage/OvAbstractRenderObject.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvVideoPlayerBinding.h"
#include "stage/OvWindowTargetHandOver.h"

#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <cstring>

namespace StageTest {

class RealBinding : public ::testing::Environment
{
public:
    static OvVideoPlayerBinding *binding() { return s_binding; }
    static IVideoPlayerCOM *player() { return s_binding ? s_binding->player() : nullptr; }

    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvConfiger *settings = OvConfiger::instance();
        const QByteArray engine = qgetenv("OV_STAGE_RENDER_ENGINE");
        settings->setConfigValue(QStringLiteral("RenderEngine"), engine.isEmpty() ? 0 : engine.toInt());   // 0: the software device
        settings->setConfigValue(QStringLiteral("Adapter"), 0);
        settings->setConfigValue(QStringLiteral("FPSFixed"), false);
        settings->setConfigValue(QStringLiteral("SyncFPS"), 3);
        s_binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
        OvVideoPlayerLoader::install(s_binding);
    }
    void TearDown() override
    {
        OvVideoPlayerLoader::install(nullptr);
        delete s_binding;
        s_binding = nullptr;
    }

private:
    static inline OvVideoPlayerBinding *s_binding = nullptr;
};

// Whether two PointRects are the same to the last bit.
inline bool samePointRect(const PointRect &a, const PointRect &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A canvas target of the core as a render object (the target stays the
// test's).
class CanvasObject : public OvAbstractRenderObject
{
public:
    explicit CanvasObject(IOrvaneRenderTarget *target) : m_target(target) {}
    IOrvaneRenderObject *renderObject() override { return m_target; }
    void releaseCore() override { m_target = nullptr; }

private:
    IOrvaneRenderTarget *m_target;
};

// The canvas's area of the size drawn over the whole window, as an output
// shows it: a rectangle the canvas owns (made hidden when not visible).
inline OvRenderRectBase *showCanvasInWindow(OvCanvasItem *canvas, OvAbstractRenderObject *window, const QSize &size,
                                            bool visible = true)
{
    st_RenderRectInfo shown;
    shown.owner = canvas;
    shown.source = canvas->coreTarget();
    shown.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
    shown.destination = window;
    shown.coordinateSpace = st_RenderRectInfo::WindowSpace;
    shown.srcRect = OvPointRectGeometry::rectAt(0, 0, size.width(), size.height());
    shown.dstRect = shown.srcRect;
    shown.group = st_RenderRectInfo::GroupCanvasToWindow;
    shown.visible = visible;
    return OvRenderRectManager::instance()->addRenderRect(shown);
}

// A view's native surface whose owner was deleted while a hand-over of its
// window target ran: kept, hidden, with the same X window, under the
// parking window, and deleted once the core has let go of the target.
inline void expectSurfaceKeptUntilTheCoreLetsGo(const QPointer<QWidget> &kept, WId native)
{
    ASSERT_FALSE(kept.isNull()) << "kept while the core may still present to it";
    EXPECT_TRUE(OvWindowTargetHandOver::isParked(kept));
    EXPECT_FALSE(kept->isVisible());
    EXPECT_EQ(kept->internalWinId(), native) << "the same X window, not a new one";
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return kept.isNull(); })) << "deleted once the core lets go";
}

} // namespace StageTest
