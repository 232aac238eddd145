// What the output manager answers the areas that wait for it: which
// placements this station's outputs show, screen and output areas, the
// screens of local outputs, the screens' order and the shaping a stage's
// real-texture copy of a screen's rectangle takes, and the project's
// "MonitorLayout" part.
#include "MonitorManagerFixture.h"
#include "RecordingRenderItem.h"

#include "displays/OvDisplaysSeams.h"
#include "displays/OvScreenItem.h"
#include "displays/W6MonitorManager.h"
#include "project/OvProjectParts.h"
#include "screen/OvDisplayTopology.h"
#include "screen/OvScreenDetector.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvWindowServices.h"
#include "safeobject/OvGuid.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvRenderRealTexture.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"

#include "TestXScreen.h"

#include <QSignalSpy>

using namespace MonitorTest;

TEST_F(MonitorManagerTest, TheAreasSeeTheScreensOfThisStationsOutputs)
{
    OvDisplaysSeams seams(manager());
    addOutput(QStringLiteral("local"), rect(0, 0, 1920, 1080));
    OvMonitorItem *remote = addOutput(QStringLiteral("remote"), rect(1920, 0, 1920, 1080));
    remote->getInfo().address = QStringLiteral("10.0.0.7");
    addScreen(QStringLiteral("here"), rect(0, 0, 1000, 1000));
    addScreen(QStringLiteral("there"), rect(2000, 0, 1000, 1000));
    addScreen(QStringLiteral("off"), rect(100, 100, 10, 10), true);

    struct Case { PointRect placement; bool shown; };
    const Case cases[] = {{rect(10, 10, 50, 50), true}, {rect(2100, 10, 50, 50), false}, {rect(1000, 0, 10, 10), false}};
    for (const Case &c : cases)
        EXPECT_EQ(seams.showsPlacement(c.placement), c.shown) << c.placement.pt[0].x;
    const QList<PointRect> shown = seams.shownScreenRects();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).pt[3].x, 1000);
    PointRect area{};
    EXPECT_TRUE(seams.screenArea(QStringLiteral("{scr-there}"), &area));
    EXPECT_EQ(area.pt[0].x, 2000);
    EXPECT_FALSE(seams.screenArea(QStringLiteral("{nobody}"), &area));
    EXPECT_EQ(seams.outputAreas().size(), 2);
}

TEST_F(MonitorManagerTest, TheDisplayFooterSeesTheOutputsOfOtherMachinesWithTheirOperatorsNames)
{
    OvDisplaysSeams seams(manager());
    struct Case { const char *address; bool listed; };
    const Case cases[] = {{"", false},          {"127.0.0.1", false},   {"127.0.0.1:5000", false},
                          {"localhost", false}, {"192.0.2.7", true},    {"192.0.2.8:5000", true},
                          {"10.0.0.7", true}};
    QList<OvRemoteOutput> expected;
    int i = 0;
    for (const Case &c : cases) {
        OvMonitorItem *output = addOutput(QStringLiteral("out%1").arg(i), rect(1920.0 * i, 0, 1920, 1080));
        output->getInfo().address = QLatin1String(c.address);
        output->getInfo().userName = QStringLiteral("Wall %1").arg(i++);
        if (c.listed)
            expected.append({output->getInfo().address, output->getInfo().userName});
    }
    const QList<OvRemoteOutput> listed = seams.remoteOutputs();
    ASSERT_EQ(listed.size(), expected.size());
    for (int k = 0; k < listed.size(); ++k) {
        EXPECT_EQ(listed.at(k).address, expected.at(k).address);
        EXPECT_EQ(listed.at(k).userName, expected.at(k).userName);
    }

    // The process's answer is the output manager's once it is installed.
    OvDisplaysSeams::installFor(manager());
    ASSERT_TRUE(OvRemoteOutputs::isInstalled());
    EXPECT_EQ(OvRemoteOutputs::shared()->remoteOutputs().size(), expected.size());
}

TEST_F(MonitorManagerTest, AProjectSavesAndOpensItsOutputLayout)
{
    OvDisplaysSeams::installProjectPart(manager(), nullptr);
    addOutput(QStringLiteral("Out"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("Scr"), rect(0, 0, 960, 1080));
    OvProjectParts &parts = OvProjectParts::shared();
    const OvDataPack saved = parts.pack(QStringLiteral("MonitorLayout"));
    EXPECT_EQ(saved.name(), QStringLiteral("MonitorLayout"));
    EXPECT_EQ(saved.childAt(0).name(), QStringLiteral("Orvane"));
    EXPECT_EQ(saved.childAt(1).name(), QStringLiteral("PushStreams"));
    parts.clear(QStringLiteral("MonitorLayout"));
    EXPECT_EQ(manager()->monitorCount() + manager()->screenCount(), 0);
    parts.load(QStringLiteral("MonitorLayout"), saved, false);
    EXPECT_EQ(manager()->monitorCount(), 1);
    EXPECT_EQ(manager()->screenCount(), 1);
    parts.install(QStringLiteral("MonitorLayout"), {});
}

TEST_F(MonitorManagerTest, TheScreenModeMenuReadsTheDesktopsTopologyAndSwitchesIt)
{
    TestXScreen screen(1920, 1080);
    if (!screen.ready())
        GTEST_SKIP() << "no Xvfb";
    OvDisplaysSeams::installFor(manager());
    const int topology = OvScreenDetector::getDisplayConfigType();
    ASSERT_NE(topology, OvDisplayTopology::TOPOLOGY_UNKNOWN) << "the private display has XRandR";
    EXPECT_EQ(OvShellCaptionState::shared().displayTopology(), topology);
    // One output: cloned and extended are the same layout, which the
    // desktop takes at once.
    ASSERT_TRUE(OvWindowServices::shared().switchDisplayMode);
    QSignalSpy settled(OvScreenDetector::instance(), &OvScreenDetector::displayModeSettled);
    EXPECT_TRUE(OvWindowServices::shared().switchDisplayMode(QStringLiteral("/extend")));
    EXPECT_EQ(settled.count(), 0) << "the switch returns before the desktop has settled";
    EXPECT_EQ(OvShellCaptionState::shared().displayTopology(), OvScreenDetector::getDisplayConfigType());
    EXPECT_FALSE(OvWindowServices::shared().switchDisplayMode(QStringLiteral("/mirror")));
}

TEST_F(MonitorManagerTest, AScreensOrderIsItsLayerAndOnlyScreensHaveOne)
{
    OvDisplaysSeams seams(manager());
    OvMonitorItem *output = addOutput(QStringLiteral("out"), rect(0, 0, 1920, 1080));
    OvMonitorItem *low = addScreen(QStringLiteral("low"), rect(0, 0, 100, 100));
    OvMonitorItem *middle = addScreen(QStringLiteral("middle"), rect(100, 0, 100, 100));
    OvMonitorItem *high = addScreen(QStringLiteral("high"), rect(200, 0, 100, 100));
    EXPECT_EQ(seams.screenOrder(low), 0);
    EXPECT_EQ(seams.screenOrder(middle), 1);
    EXPECT_EQ(seams.screenOrder(high), 2);
    registry->setScreenLayers({high->getInfo().guid, low->getInfo().guid, middle->getInfo().guid});
    EXPECT_EQ(seams.screenOrder(high), 0) << "the order follows the layers as they change";
    EXPECT_EQ(seams.screenOrder(middle), 2);
    OvRenderRectOwner stranger;
    EXPECT_EQ(seams.screenOrder(output), -1) << "an output is not a screen";
    EXPECT_EQ(seams.screenOrder(&stranger), -1);
    EXPECT_EQ(seams.screenOrder(nullptr), -1);
}

TEST_F(MonitorManagerTest, ARealTextureCopyOfAScreensRectangleTakesTheScreensShaping)
{
    RecordingItemsPlayer player;
    PlayerLoader loader(&player);
    OvDisplaysSeams seams(manager());
    auto *screen = dynamic_cast<OvScreenItem *>(addScreen(QStringLiteral("led"), rect(0, 0, 100, 100)));
    ASSERT_NE(screen, nullptr);
    screen->getInfo().darkCompensate = 40;
    OvRenderRectOwner stranger;
    auto rectOf = [](OvRenderRectOwner *owner) {
        st_RenderRectInfo info;
        info.owner = owner;
        info.group = st_RenderRectInfo::GroupCanvasToWindow;
        info.dstRect = rect(0, 0, 100, 100);
        return OvRenderRectManager::instance()->addRenderRect(info);
    };
    auto itemOf = [](OvRenderRectBase *r) { return static_cast<RecordingRenderItem *>(r->renderItem()); };

    struct Case { E_ScreenTransformMode mode; int32_t specialShaped; };
    const Case cases[] = {{NoTransform, -1}, {SpecialShaped, 1}, {Scalable, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        screen->getInfo().transform = c.mode;
        OvRenderRectBase *shown = rectOf(screen);
        OvRenderRectBase *copy = rectOf(nullptr);
        ASSERT_NE(itemOf(copy), nullptr);
        seams.carryScreenShaping(shown, copy);
        EXPECT_EQ(itemOf(copy)->specialShaped, c.specialShaped);
        EXPECT_EQ(itemOf(copy)->darkCompensate, 1) << "the screen's dark compensation goes with the copy";
        EXPECT_EQ(itemOf(copy)->darkColour, qRgba(102, 102, 102, 255));
        OvRenderRectManager::instance()->removeRenderRects({shown, copy});
    }
    // A rectangle that is no screen's gives the copy nothing.
    OvRenderRectBase *shown = rectOf(&stranger);
    OvRenderRectBase *copy = rectOf(nullptr);
    seams.carryScreenShaping(shown, copy);
    EXPECT_EQ(itemOf(copy)->darkCompensate, -1);
    EXPECT_EQ(itemOf(copy)->specialShaped, -1);
    OvRenderRectManager::instance()->removeRenderRects({shown, copy});
}

TEST_F(MonitorManagerTest, ACutsRealTextureRouteKeepsAnLedScreensShapeThroughTheInstalledAreas)
{
    RecordingItemsPlayer player;
    PlayerLoader loader(&player);
    OvDisplaysSeams seams(manager());
    OvScreenAreas::install(&seams);
    auto *led = dynamic_cast<OvScreenItem *>(addScreen(QStringLiteral("led"), rect(0, 0, 960, 1080)));
    auto *plain = dynamic_cast<OvScreenItem *>(addScreen(QStringLiteral("plain"), rect(960, 0, 960, 1080)));
    ASSERT_TRUE(led && plain);
    led->getInfo().transform = SpecialShaped;
    plain->getInfo().transform = NoTransform;
    {
        OvCanvasItem canvas(createGuid(), QStringLiteral("Show"), 1920, 1080);
        OvRenderWindow window(nullptr);
        window.resize(1920, 1080);
        // The screens' parts of the canvas in the output's window; the plain
        // screen's is made first, but the LED screen lies below it.
        for (OvScreenItem *screen : {plain, led}) {
            st_RenderRectInfo info;
            info.owner = screen;
            info.source = canvas.coreTarget();
            info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
            info.destination = &window;
            info.coordinateSpace = st_RenderRectInfo::WindowSpace;
            info.srcRect = info.dstRect = screen->getInfo().position;
            info.group = st_RenderRectInfo::GroupCanvasToWindow;
            ASSERT_NE(OvRenderRectManager::instance()->addRenderRect(info), nullptr);
        }
        ASSERT_NE(canvas.routeThroughRealTexture(&window, true), nullptr);
        OvRenderRealTexture *texture = window.realTextureOf(canvas.coreTarget());
        ASSERT_NE(texture, nullptr);
        const QList<OvRenderRectBase *> route = texture->getRenderRectList({});
        ASSERT_EQ(route.size(), 3);
        auto itemOf = [](OvRenderRectBase *r) { return static_cast<RecordingRenderItem *>(r->renderItem()); };
        EXPECT_EQ(route.at(0)->info().dstRect.pt[0].x, 0) << "the lower screen is copied first";
        EXPECT_EQ(itemOf(route.at(0))->specialShaped, 1) << "the LED screen's copy keeps its shape";
        EXPECT_EQ(itemOf(route.at(1))->specialShaped, -1);
        EXPECT_EQ(itemOf(route.at(2))->specialShaped, -1) << "the texture's picture in the window is not shaped";
        canvas.restoreDirectRoute(&window, true);
    }
    OvScreenAreas::install(nullptr);
}
