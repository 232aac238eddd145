// Brightness and contrast of the outputs: the Monitor commands write them
// into the placement of every screen's output view in the real player core,
// inside one render freeze, clamped to the operator's range, and leave the
// other rectangles alone; the last values stay in the settings for windows
// shown later.
#include "MonitorManagerFixture.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorCommands.h"
#include "displays/OvRealStageCanvases.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvStageItem.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"
#include "support/OvPlayerCoreLibrary.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "invoker/InvokerHelper.h"

using namespace MonitorTest;

namespace {

VIDEO_PROPERTY lookOf(OvRenderRectBase *rect)
{
    VIDEO_PROPERTY look{};
    EXPECT_EQ(rect->renderItem()->GetVideoProperty(&look), S_OK);
    return look;
}

} // namespace

TEST_F(MonitorManagerTest, BrightnessIsOneFreezeOfTheScreensViews)
{
    FreezeCountingPlayer player;
    PlayerLoader loader(&player);
    addScreen(QStringLiteral("A"), rect(0, 0, 10, 10));
    manager()->setBrightness(50);
    manager()->setContrast(20);
    EXPECT_EQ(player.freezes, 2);
    EXPECT_EQ(player.unfreezes, 2);
    manager()->setRegistry(nullptr);
    manager()->setBrightness(50);
    EXPECT_EQ(player.freezes, 2) << "nothing to change without a registry";
    manager()->setRegistry(registry);
}

TEST_F(MonitorManagerTest, BrightnessReachesEveryOutputViewOfTheRealCoreAndNothingElse)
{
    InvokerHelper::initOnLoad();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(error);
    PlayerLoader loader(player);
    OvTest::CoreCanvas main(player, 640, 360), overlay(player, 640, 360);
    OvTest::ProgramCanvas mainCanvas(main.target(), QStringLiteral("Main"));
    OvTest::ProgramCanvas overlayCanvas(overlay.target(), QStringLiteral("Overlay"));
    StageCanvases stage;
    stage.canvases = {&mainCanvas, &overlayCanvas};
    OvRealStageCanvases::install(&stage);

    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    OvMonitorItem *first = addScreen(QStringLiteral("First"), rect(0, 0, 320, 360));
    OvMonitorItem *second = addScreen(QStringLiteral("Second"), rect(320, 0, 320, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    QList<OvRenderRectBase *> views = window->screenViews();
    ASSERT_EQ(views.size(), 4);
    for (OvRenderRectBase *view : views)
        ASSERT_NE(view->renderItem(), nullptr);
    // A rectangle of a screen that is no output view.
    st_RenderRectInfo other;
    other.owner = first;
    other.source = main.target();
    other.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
    other.srcRect = rect(0, 0, 320, 360);
    other.dstRect = rect(0, 0, 320, 360);
    other.group = st_RenderRectInfo::GroupRealStage;
    OvRenderRectBase *notAView = OvRenderRectManager::instance()->addRenderRect(other);
    ASSERT_NE(notAView, nullptr);

    // The operator's 0..100 onto the core's -1..1: the middle leaves the
    // picture unchanged, the ends darken or brighten fully; values from
    // elsewhere are held to the range.
    struct Level { int value; float core; };
    for (const Level &level : {Level{50, 0.0f}, Level{0, -1.0f}, Level{-5, -1.0f}, Level{75, 0.5f},
                               Level{100, 1.0f}, Level{250, 1.0f}}) {
        OvMonitorCommands::runLocally(OvMonitorCommands::setBrightness(level.value));
        for (OvRenderRectBase *view : views)
            EXPECT_FLOAT_EQ(lookOf(view).brightness, level.core) << level.value << " " << qPrintable(view->name());
    }
    EXPECT_FLOAT_EQ(lookOf(notAView).brightness, 0.0f);
    EXPECT_EQ(OvConfiger::instance()->value(QStringLiteral("RT_OutputBrightness")).toInt(), 100);

    OvMonitorCommands::runLocally(OvMonitorCommands::setContrast(30));
    OvMonitorCommands::runLocally(OvMonitorCommands::setBrightness(250));
    for (OvRenderRectBase *view : views) {
        EXPECT_FLOAT_EQ(lookOf(view).brightness, 1.0f) << "held to the operator's range";
        EXPECT_FLOAT_EQ(lookOf(view).contrast, -0.4f);
    }
    EXPECT_EQ(OvConfiger::instance()->value(QStringLiteral("RT_OutputBrightness")).toInt(), 100);

    // A window refreshed later takes the last values from the settings.
    manager()->refreshAnalogMonitors({});
    views = window->screenViews();
    ASSERT_EQ(views.size(), 4);
    for (OvRenderRectBase *view : views) {
        EXPECT_FLOAT_EQ(lookOf(view).brightness, 1.0f);
        EXPECT_FLOAT_EQ(lookOf(view).contrast, -0.4f);
    }
    Q_UNUSED(second);
    OvRenderRectManager::instance()->removeRenderRect(notAView);
    manager()->clearAll();
    OvRealStageCanvases::install(nullptr);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_OutputBrightness"));
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_OutputContrast"));
}
