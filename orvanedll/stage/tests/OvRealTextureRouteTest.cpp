// A canvas's real-texture route in one window, on the real player core: the
// texture rectangles follow the screens' order, the direct rectangles hide
// and come back, the window's resize stretches only the texture's picture,
// and the texture goes with its route or with its window.
#include "StageTestSupport.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRealTexture.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"

#include "programs/OvScreenAreas.h"

#include "safeobject/OvGuid.h"

#include <QMap>

#include <memory>

using namespace OvPointRectGeometry;

namespace {

// Screens as the displays area reports them: an owner and its order.
class ScreenOrders : public OvScreenAreas
{
public:
    int screenOrder(const OvRenderRectOwner *owner) const override { return orders.value(owner, -1); }
    QMap<const OvRenderRectOwner *, int> orders;
};

struct RealTextureRouteTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
        canvas = std::make_unique<OvCanvasItem>(createGuid(), QStringLiteral("Show"), 1920, 1080);
        window = std::make_unique<OvRenderWindow>(nullptr);
        window->setName(QStringLiteral("Out"));
        window->resize(1920, 1080);
        OvScreenAreas::install(&screens);
    }
    void TearDown() override
    {
        OvScreenAreas::install(nullptr);
        window.reset();
        canvas.reset();
    }
    // A screen's region of the canvas shown in the window.
    OvRenderRectBase *showIn(OvRenderRectOwner *owner, const PointRect &source, const PointRect &destination)
    {
        st_RenderRectInfo info;
        info.owner = owner;
        info.source = canvas->coreTarget();
        info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
        info.destination = window.get();
        info.coordinateSpace = st_RenderRectInfo::WindowSpace;
        info.srcRect = source;
        info.dstRect = destination;
        info.group = st_RenderRectInfo::GroupCanvasToWindow;
        return OvRenderRectManager::instance()->addRenderRect(info);
    }
    static bool alive(OvRenderRectBase *rect, int id) { return OvRenderRectManager::instance()->renderRectExisted(rect, id); }

    ScreenOrders screens;
    // The rectangles' owners outlive the window and the canvas.
    OvRenderRectOwner first, second, third, screen, media;
    std::unique_ptr<OvCanvasItem> canvas;
    std::unique_ptr<OvRenderWindow> window;
};

} // namespace

TEST_F(RealTextureRouteTest, TextureRectanglesFollowTheScreensOrderAndTheDirectOnesHide)
{
    screens.orders = {{&third, 3}, {&first, 1}, {&second, 2}};
    OvRenderRectBase *rects[] = {showIn(&third, rectAt(1280, 0, 640, 1080), rectAt(1280, 0, 640, 1080)),
                                 showIn(&first, rectAt(0, 0, 640, 1080), rectAt(0, 0, 640, 1080)),
                                 showIn(&second, rectAt(640, 0, 640, 1080), rectAt(640, 0, 640, 1080))};

    OvRenderRectBase *whole = canvas->routeThroughRealTexture(window.get(), true);
    ASSERT_NE(whole, nullptr);
    OvRenderRealTexture *texture = window->realTextureOf(canvas->coreTarget());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(window->realTextureFor(canvas->coreTarget()), texture);
    EXPECT_EQ(texture->name(), QStringLiteral("RealTexture_Out"));
    EXPECT_EQ(texture->size(), QSize(1920, 1080));
    const QList<OvRenderRectBase *> route = texture->getRenderRectList({});
    ASSERT_EQ(route.size(), 4);
    // Screens 1, 2, 3, then the texture's picture in the window.
    for (int i = 0; i < 3; ++i) {
        OvRenderRectBase *direct = rects[(i + 1) % 3];
        EXPECT_TRUE(StageTest::samePointRect(route.at(i)->info().srcRect, direct->info().srcRect)) << i;
        EXPECT_TRUE(StageTest::samePointRect(route.at(i)->info().dstRect, direct->info().dstRect)) << i;
        EXPECT_EQ(route.at(i)->info().destination, texture);
        EXPECT_EQ(route.at(i)->info().coordinateSpace, st_RenderRectInfo::RealTextureSpace);
        EXPECT_EQ(route.at(i)->name(), QStringLiteral("Canvas[Show]->RealTexture[RealTexture_Out]"));
        EXPECT_FALSE(direct->isVisible());
    }
    EXPECT_EQ(route.at(3), whole);
    EXPECT_EQ(whole->name(), QStringLiteral("RealTexture[RealTexture_Out]->Window[Out]"));
    EXPECT_EQ(whole->info().source, texture->renderObject());
    EXPECT_TRUE(StageTest::samePointRect(whole->dstRect(), rectAt(0, 0, 1920, 1080)));
    EXPECT_TRUE(whole->isVisible());
    // The window is listed once although three rectangles draw into it.
    EXPECT_EQ(canvas->renderWindows(), QList<OvRenderWindow *>{window.get()});
}

TEST_F(RealTextureRouteTest, ResizingTheWindowStretchesOnlyTheTexturesPicture)
{
    OvRenderRectBase *direct = showIn(&screen, rectAt(0, 0, 1920, 1080), rectAt(0, 0, 1920, 1080));
    OvRenderRectBase *whole = canvas->routeThroughRealTexture(window.get(), true);
    OvRenderRealTexture *texture = window->realTextureOf(canvas->coreTarget());
    OvRenderRectBase *copy = texture->getRenderRectAt(0);
    window->resize(1280, 720);
    EXPECT_EQ(window->size(), QSize(1280, 720));
    EXPECT_TRUE(StageTest::samePointRect(whole->dstRect(), rectAt(0, 0, 1280, 720)));
    EXPECT_TRUE(StageTest::samePointRect(copy->dstRect(), rectAt(0, 0, 1920, 1080)));
    EXPECT_TRUE(StageTest::samePointRect(direct->dstRect(), rectAt(0, 0, 1920, 1080)));
    EXPECT_EQ(texture->size(), QSize(1920, 1080));
}

TEST_F(RealTextureRouteTest, RestoringHiddenKeepsTheDirectRectanglesHiddenAndDeletesTheRoute)
{
    OvRenderRectBase *direct = showIn(&screen, rectAt(0, 0, 960, 540), rectAt(0, 0, 1920, 1080));
    OvRenderRectBase *whole = canvas->routeThroughRealTexture(window.get(), false);
    EXPECT_FALSE(whole->isVisible());
    const int wholeId = whole->id();
    OvRenderRectBase *copy = window->realTextureOf(canvas->coreTarget())->getRenderRectAt(0);
    const int copyId = copy->id();

    canvas->restoreDirectRoute(window.get(), false);
    EXPECT_EQ(window->realTextureOf(canvas->coreTarget()), nullptr);
    EXPECT_FALSE(alive(whole, wholeId));
    EXPECT_FALSE(alive(copy, copyId));
    EXPECT_FALSE(direct->isVisible());
    // A new request makes a new texture.
    EXPECT_NE(window->realTextureFor(canvas->coreTarget()), nullptr);
    canvas->restoreDirectRoute(window.get(), true);
    EXPECT_TRUE(direct->isVisible());
}

TEST_F(RealTextureRouteTest, AWindowTakesTheTexturesOfRoutesNeverRestoredWithIt)
{
    OvRenderRectBase *direct = showIn(&screen, rectAt(0, 0, 1920, 1080), rectAt(0, 0, 1920, 1080));
    const int directId = direct->id();
    OvRenderRectBase *whole = canvas->routeThroughRealTexture(window.get(), true);
    const int wholeId = whole->id();
    OvRenderRectBase *copy = window->realTextureOf(canvas->coreTarget())->getRenderRectAt(0);
    const int copyId = copy->id();
    window.reset();
    EXPECT_FALSE(alive(whole, wholeId));
    EXPECT_FALSE(alive(copy, copyId));
    EXPECT_FALSE(alive(direct, directId));   // drawn into the window
}

TEST_F(RealTextureRouteTest, NoRouteWithoutAWindowAndLayersOnlyForTheWindowsOwnRectangles)
{
    EXPECT_EQ(canvas->routeThroughRealTexture(nullptr, true), nullptr);
    EXPECT_EQ(window->realTextureFor(nullptr), nullptr);
    st_RenderRectInfo onCanvas;
    onCanvas.owner = &media;
    onCanvas.destination = canvas.get();
    onCanvas.dstRect = rectAt(0, 0, 10, 10);
    OvRenderRectBase *drawnOnCanvas = OvRenderRectManager::instance()->addRenderRect(onCanvas);
    EXPECT_EQ(window->rectLayer(drawnOnCanvas), -1);
    EXPECT_FALSE(window->setRectLayer(drawnOnCanvas, 2));
    EXPECT_FALSE(canvas->isVisibleIn(window.get()));
    EXPECT_FALSE(canvas->isVisibleIn(nullptr));
}

// A canvas that goes while its route through a window's real texture is
// still taken (a program closed during its cut) takes the route and the
// window-sized texture along; the window keeps none for it, and a canvas
// made after it gets a texture of its own.
TEST_F(RealTextureRouteTest, ACanvasThatGoesMidRouteTakesItsTextureAlong)
{
    showIn(&screen, rectAt(0, 0, 1920, 1080), rectAt(0, 0, 1920, 1080));
    OvRenderRectBase *whole = canvas->routeThroughRealTexture(window.get(), true);
    ASSERT_NE(whole, nullptr);
    const int wholeId = whole->id();
    OvRenderRealTexture *texture = window->realTextureOf(canvas->coreTarget());
    ASSERT_NE(texture, nullptr);
    OvRenderRectBase *copy = texture->getRenderRectAt(0);
    const int copyId = copy->id();
    ASSERT_EQ(window->realTextureCount(), 1);

    canvas.reset();
    EXPECT_EQ(window->realTextureCount(), 0);
    EXPECT_FALSE(alive(whole, wholeId)) << "the texture's picture no longer drawn into the window";
    EXPECT_FALSE(alive(copy, copyId));

    canvas = std::make_unique<OvCanvasItem>(createGuid(), QStringLiteral("Next"), 1920, 1080);
    showIn(&screen, rectAt(0, 0, 1920, 1080), rectAt(0, 0, 1920, 1080));
    ASSERT_NE(canvas->routeThroughRealTexture(window.get(), true), nullptr);
    EXPECT_EQ(window->realTextureCount(), 1);
    EXPECT_EQ(window->realTextureOf(canvas->coreTarget())->getRenderRectList({}).size(), 2)
        << "only the new canvas's route";
}
