// The echo window with the real player core, the host's stage and output
// registries: the echo mapping, the background frame and the screens'
// regions of the output stage, their visibility by "EnableEchoRender", and
// the control pane's transport, volume and work-mode rules.
#include "ui/programeditor/OvProgramEchoContainer.h"
#include "ui/programeditor/OvProgramEchoWidget.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvToolButton.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "smallwidgets/OvSimpleButtonGroup.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvWindowTargetHandOver.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "programs/OvProgramItem.h"
#include "programs/OvSwitchDetector.h"
#include "invoker/InvokerHelper.h"

#include "OutputPathsTestSupport.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include "support/OvWaitUntil.h"
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace OvPointRectGeometry;

namespace {

OvStageItem *makeEchoTestStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

st_MonitorInfoStru screenRecord(const QString &name, int x)
{
    st_MonitorInfoStru record;
    record.guid = createGuid();
    record.name = name;
    record.position = rectAt(x, 0, 1920, 1080);
    record.posInSrceenMangeDlg = record.position;
    return record;
}

void setEchoSetting(const char *key, const QVariant &value)
{
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), value);
}

struct ProgramEchoTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        setEchoSetting("EnableEchoRender", true);
        setEchoSetting("RT_BlackOutput", false);
        setEchoSetting("RealMode", true);
        OvMonitorManager::instance()->setRegistry(
            std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        echo = std::make_unique<OvProgramEchoContainer>();
        echo->resize(404, 160);
        OvSetStageRegistry(new OvHostStageRegistry(makeEchoTestStage));
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    }
    void TearDown() override
    {
        echo.reset();
        OvMonitorManager::instance()->clearAll();
        OvMonitorManager::instance()->setRegistry(nullptr);
        OvStageManager::instance()->setImplementation({});
    }
    OvProgramEchoWidget *view() const { return echo->view(); }
    QList<OvMonitorItem *> addTwoScreens()
    {
        QList<OvMonitorItem *> screens;
        // The manager announces each screen it makes; the view lays them out
        // once the event loop turns.
        for (const auto &record : {screenRecord(QStringLiteral("左屏"), 0), screenRecord(QStringLiteral("右屏"), 1920)})
            screens.append(OvMonitorManager::instance()->addScreen(record));
        QApplication::processEvents();
        return screens;
    }
    // The screens' regions drawn in the view, by the registry of every
    // rectangle rather than by the view's own list.
    QList<OvRenderRectBase *> regionsInTheView() const
    {
        QList<OvRenderRectBase *> regions;
        for (OvRenderRectBase *rect :
             OvRenderRectManager::instance()->getRenderRectListOfGroup(st_RenderRectInfo::GroupEchoView))
            if (view()->renderWindow() && rect->info().destination == view()->renderWindow())
                regions.append(rect);
        return regions;
    }

    // A program on the real stage, shown at once or, as a pre-plan opens it
    // ahead, hidden until its cut.
    std::unique_ptr<OvProgramItem> openProgram(bool shown)
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("echo"));
        if (!program->createProgCoreObj(StageTest::RealBinding::player()))
            return nullptr;
        if (!shown)
            program->setSwitchFlag(st_RenderRectInfo::SwitchIn);
        program->open(real, shown);
        QApplication::processEvents();
        return program;
    }
    // The regions of one canvas in the view.
    QList<OvRenderRectBase *> regionsOf(const OvCanvasItem *canvas) const
    {
        QList<OvRenderRectBase *> regions;
        for (OvRenderRectBase *rect : view()->screenRects())
            if (canvas && rect->info().source == canvas->coreTarget())
                regions.append(rect);
        return regions;
    }
    void TearDownProgram(std::unique_ptr<OvProgramItem> &program)
    {
        if (program)
            program->close();
        program.reset();
    }

    std::unique_ptr<OvProgramEchoContainer> echo;
    OvStageItem *real = nullptr;
};

} // namespace

TEST(ProgramEchoMapping, TwoScreensSideBySideInASmallView)
{
    const auto m = OvProgramEchoWidget::mappingFor(QRectF(0, 0, 3840, 1080), 394, 120);
    EXPECT_FLOAT_EQ(m.scale, 0.1f);
    EXPECT_FLOAT_EQ(m.offsetX, 5.0f);
    EXPECT_FLOAT_EQ(m.offsetY, 6.0f);
    const QPointF corner = m.map(1920, 1080);
    EXPECT_NEAR(corner.x(), 197, 1e-4);
    EXPECT_NEAR(corner.y(), 114, 1e-4);
    // A canvas that does not start at the origin maps its origin to the offsets.
    const auto shifted = OvProgramEchoWidget::mappingFor(QRectF(100, 50, 2048, 1300), 1034, 660);
    EXPECT_EQ(shifted.originX, 100);
    EXPECT_EQ(shifted.originY, 50);
    EXPECT_FLOAT_EQ(float(shifted.map(100, 50).x()), shifted.offsetX);
    EXPECT_FLOAT_EQ(float(shifted.map(100, 50).y()), shifted.offsetY);
}

TEST_F(ProgramEchoTest, BindsTheOutputStageWithABackgroundFrameOverTheWholeView)
{
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(view()->boundStage(), real);
    ASSERT_NE(view()->renderWindow(), nullptr);
    EXPECT_EQ(view()->renderWindow()->name(), QStringLiteral("回显窗口"));
    OvRenderRectBase *background = view()->backgroundRect();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->name(), QStringLiteral("Frame[EchoBackground]->Window[回显窗口]"));
    echo->show();
    QApplication::processEvents();
    const QSize size = view()->size();
    EXPECT_EQ(background->dstRect().pt[3].x, size.width());
    EXPECT_EQ(background->dstRect().pt[3].y, size.height());
    // No screens: the background shows, over the default bounds.
    EXPECT_TRUE(background->isVisible());
    const auto expected = OvProgramEchoWidget::mappingFor(QRectF(0, 0, 2048, 1300), size.width(), size.height());
    EXPECT_FLOAT_EQ(view()->mapping().scale, expected.scale);
    // The pre-edit stage is not echoed; a second output stage does not rebind.
    OvMsgEngine::instance()->sendMessage(2101, OvStageManager::instance()->stage(OvStageItem::preeditGuid), false);
    EXPECT_EQ(view()->boundStage(), real);
    OvStageManager::instance()->removeStage(real);
    EXPECT_EQ(view()->boundStage(), nullptr);
    EXPECT_EQ(view()->renderWindow(), nullptr);
    EXPECT_EQ(view()->backgroundRect(), nullptr);
}

TEST_F(ProgramEchoTest, ScreensGetRegionsOfTheStagesCanvasesThatFollowTheSetting)
{
    ASSERT_NE(real, nullptr);
    ASSERT_FALSE(real->canvasInStage(true).isEmpty());
    echo->show();
    QApplication::processEvents();
    const QList<OvMonitorItem *> screens = addTwoScreens();
    std::unique_ptr<OvProgramItem> program = openProgram(true);
    ASSERT_NE(program, nullptr);
    const int canvases = real->canvasInStage(true).size();
    ASSERT_EQ(canvases, 2) << "the background and the program's canvas";
    const QList<OvRenderRectBase *> regions = view()->screenRects();
    ASSERT_EQ(regions.size(), 2 * canvases);
    const QString canvas = real->canvasInStage(true).first()->name();
    QStringList names;
    for (OvRenderRectBase *rect : regions) {
        names << rect->name();
        EXPECT_EQ(rect->info().group, st_RenderRectInfo::GroupEchoView);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Canvas[%1(左屏)]->Window[回显窗口]").arg(canvas)));
    EXPECT_TRUE(names.contains(QStringLiteral("Canvas[%1(右屏)]->Window[回显窗口]").arg(canvas)));
    // What the outputs show is drawn: the program, not the stage's
    // background with the editor's frames on it.
    const QList<OvRenderRectBase *> shown = regionsOf(program->renderCanvas());
    ASSERT_EQ(shown.size(), 2);
    for (OvRenderRectBase *rect : shown)
        EXPECT_TRUE(rect->isVisible()) << qPrintable(rect->name());
    for (OvRenderRectBase *rect : regionsOf(real->background()))
        EXPECT_FALSE(rect->isVisible()) << qPrintable(rect->name());
    // The right screen's region sits right of the left one under the mapping.
    const auto m = view()->mapping();
    for (OvRenderRectBase *rect : regions) {
        const auto *screen = dynamic_cast<OvMonitorItem *>(rect->info().owner);
        const double x = screen == screens.at(0) ? 0 : 1920;
        EXPECT_DOUBLE_EQ(rect->dstRect().pt[0].x, m.map(x, 0).x());
        EXPECT_DOUBLE_EQ(rect->dstRect().pt[2].y, m.map(x, 1080).y() + 1);
    }
    EXPECT_FALSE(view()->backgroundRect()->isVisible());

    setEchoSetting("EnableEchoRender", false);
    OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("EnableEchoRender")}, false);
    for (OvRenderRectBase *rect : view()->screenRects())
        EXPECT_FALSE(rect->isVisible());
    EXPECT_TRUE(view()->backgroundRect()->isVisible());
    setEchoSetting("EnableEchoRender", true);
    OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("EnableEchoRender")}, false);
    for (OvRenderRectBase *rect : regionsOf(program->renderCanvas()))
        EXPECT_TRUE(rect->isVisible());
    EXPECT_FALSE(view()->backgroundRect()->isVisible());
    // Hidden with the view, back with it.
    echo->hide();
    QApplication::processEvents();
    EXPECT_FALSE(view()->renderWindow()->isVisible());
    TearDownProgram(program);
}

// A pre-plan opens its program hidden on the output stage ahead of its cut:
// the view shows it only once it has come in, as the outputs do.
TEST_F(ProgramEchoTest, AProgramOpenedAheadShowsOnceItsCutHasComeIn)
{
    echo->show();
    QApplication::processEvents();
    addTwoScreens();
    std::unique_ptr<OvProgramItem> program = openProgram(false);
    ASSERT_NE(program, nullptr);
    const QList<OvRenderRectBase *> regions = regionsOf(program->renderCanvas());
    ASSERT_EQ(regions.size(), 2);
    for (OvRenderRectBase *rect : regions)
        EXPECT_FALSE(rect->isVisible()) << "shown before its cut: " << qPrintable(rect->name());
    bool cutDone = false;
    ASSERT_TRUE(real->cut(1, 1, 0, false, [&] { cutDone = true; }));
    InvokerHelper::waitUntil(10000, [&] {
        QApplication::processEvents();
        return cutDone;
    });
    ASSERT_TRUE(cutDone);
    for (OvRenderRectBase *rect : regionsOf(program->renderCanvas()))
        EXPECT_TRUE(rect->isVisible()) << "still hidden after its cut: " << qPrintable(rect->name());
    TearDownProgram(program);
}

TEST_F(ProgramEchoTest, ControlPaneFollowsTheWorkModeAndTheTransportButtonsExcludeEachOther)
{
    echo->show();
    QApplication::processEvents();
    EXPECT_FALSE(echo->controlPane()->isVisible()) << "hidden until pre-edit mode";
    setEchoSetting("Volume", 37);
    setEchoSetting("Mute", true);
    setEchoSetting("RealMode", false);
    OvMsgEngine::instance()->sendMessage(1107, std::any(), false);
    EXPECT_TRUE(echo->controlPane()->isVisible());
    EXPECT_EQ(echo->volumeSlider()->value(), 37);
    EXPECT_TRUE(echo->muteButton()->isChecked());
    EXPECT_EQ(echo->pauseButton()->toolTip(), QStringLiteral("暂停[Space]"));
    EXPECT_EQ(echo->muteButton()->toolTip(), QStringLiteral("静音[Atl+V]"));
    EXPECT_EQ(echo->blackButton()->toolTip(), QStringLiteral("黑屏[Ctrl+B]"));
    EXPECT_EQ(echo->switchButton()->toolTip(), QStringLiteral("复制输出到预编"));

    echo->playButton()->click();
    QTest::mouseClick(echo->pauseButton(), Qt::LeftButton);
    EXPECT_TRUE(echo->pauseButton()->isChecked());
    EXPECT_FALSE(echo->playButton()->isChecked());
    EXPECT_FALSE(echo->stopButton()->isChecked());
    // The real stage reports stop.
    OvMsgEngine::instance()->sendMessage(real, 2114, 2, false);
    EXPECT_TRUE(echo->stopButton()->isChecked());
    EXPECT_FALSE(echo->pauseButton()->isChecked());

    setEchoSetting("RealMode", true);
    OvMsgEngine::instance()->sendMessage(1107, std::any(), false);
    EXPECT_FALSE(echo->controlPane()->isVisible());
}

TEST_F(ProgramEchoTest, BlackOutputMessagesLockTheBlackButtonWhileTheFadeRuns)
{
    echo->show();
    OvMsgEngine::instance()->sendMessage(2109, true, false);
    EXPECT_TRUE(echo->blackButton()->isChecked());
    EXPECT_FALSE(echo->blackButton()->isEnabled());
    OvMsgEngine::instance()->sendMessage(2110, true, false);
    EXPECT_TRUE(echo->blackButton()->isChecked());
    EXPECT_TRUE(echo->blackButton()->isEnabled());
    // Turning black off: the button follows and waits for the fade again.
    OvMsgEngine::instance()->sendMessage(2109, false, false);
    EXPECT_FALSE(echo->blackButton()->isChecked());
    EXPECT_FALSE(echo->blackButton()->isEnabled());
    // The fade back ends as the stage ends it: the switch is over for the
    // whole station, and the button takes clicks again.
    OvMsgEngine::instance()->sendMessage(2110, false, false);
    EXPECT_FALSE(echo->blackButton()->isChecked());
    EXPECT_TRUE(echo->blackButton()->isEnabled());
    EXPECT_TRUE(OvSwitchDetector::instance()->isIdle());
}

TEST_F(ProgramEchoTest, ABlackOutOfTheOutputStageFadesNoTextureRouteIntoTheEchoWindow)
{
    ASSERT_NE(real, nullptr);
    echo->show();
    QApplication::processEvents();
    addTwoScreens();
    OvProgramItem program(createGuid(), QStringLiteral("black"));
    program.setFromPreplan(createGuid(), 1);
    ASSERT_TRUE(program.createProgCoreObj(StageTest::RealBinding::player()));
    program.open(real, true);
    const QList<OvCanvasItem *> shown = real->canvasInStage(false);
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_EQ(view()->screenRects().size(), 2 * real->canvasInStage(true).size());

    bool done = false;
    ASSERT_TRUE(real->black(true, 0, [&done] { done = true; }));
    // The echo shows screens' regions, not whole canvases: the black-out
    // leaves it to its own background.
    for (OvCanvasItem *canvas : shown)
        EXPECT_EQ(view()->renderWindow()->realTextureOf(canvas->coreTarget()), nullptr);
    InvokerHelper::waitUntil(10000, [&done] {
        QApplication::processEvents();
        return done;
    });
    EXPECT_TRUE(done) << "the black-out ends";
    program.close();
}

TEST(ProgramEchoSettings, TheEchoIsDrawnInAFreshStoreAndAStoredOffStays)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    {
        OvConfiger fresh(OvConfigLocations::underRoot(root.path()));
        fresh.loadConfig();
        OvProgramEchoWidget::registerSettings(&fresh);
        EXPECT_TRUE(fresh.getConfigBool(QStringLiteral("EnableEchoRender")));
        fresh.setConfigValue(QStringLiteral("EnableEchoRender"), false);
    }
    OvConfiger again(OvConfigLocations::underRoot(root.path()));
    again.loadConfig();
    OvProgramEchoWidget::registerSettings(&again);
    EXPECT_FALSE(again.getConfigBool(QStringLiteral("EnableEchoRender"))) << "the operator's choice is kept";
}

TEST_F(ProgramEchoTest, WithTheSettingNeverSetTheScreensRegionsAreDrawn)
{
    OvConfiger::instance()->removeConfigValue(QStringLiteral("EnableEchoRender"));
    echo = std::make_unique<OvProgramEchoContainer>();
    echo->resize(404, 160);
    echo->show();
    QApplication::processEvents();
    ASSERT_EQ(view()->boundStage(), real);
    addTwoScreens();
    std::unique_ptr<OvProgramItem> program = openProgram(true);
    ASSERT_NE(program, nullptr);
    ASSERT_FALSE(regionsOf(program->renderCanvas()).isEmpty());
    for (OvRenderRectBase *rect : regionsOf(program->renderCanvas()))
        EXPECT_TRUE(rect->isVisible());
    EXPECT_FALSE(view()->backgroundRect()->isVisible());
    TearDownProgram(program);
}

struct ProgramEchoPathTest : ProgramEchoTest, ::testing::WithParamInterface<OutputPaths::Path>
{
};

// Nothing but the output manager announces the screen, and the Remove
// command takes it away.
TEST_P(ProgramEchoPathTest, TheViewFollowsTheScreenOfANewOutputUntilItIsRemoved)
{
    ASSERT_NE(real, nullptr);
    echo->show();
    QApplication::processEvents();
    OutputPaths::makeOutputWithScreen(GetParam(), QStringLiteral("Out"), 0);
    QApplication::processEvents();
    ASSERT_EQ(OvMonitorManager::instance()->screenCount(), 1);
    OvMonitorItem *screen = OvMonitorManager::instance()->screens().first();
    EXPECT_EQ(view()->followedScreens(), QList<OvMonitorItem *>{screen});
    ASSERT_EQ(regionsInTheView().size(), real->canvasInStage(true).size());
    for (OvRenderRectBase *rect : regionsInTheView()) {
        EXPECT_EQ(rect->info().owner, screen);
        // Only the stage's background is there, which no output shows.
        EXPECT_FALSE(rect->isVisible());
    }
    EXPECT_FALSE(view()->backgroundRect()->isVisible());
    const auto filling = OvProgramEchoWidget::mappingFor(QRectF(0, 0, 1920, 1080), view()->width(), view()->height());
    EXPECT_FLOAT_EQ(view()->mapping().scale, filling.scale);
    // Moved by the Modify command (1203 from the screen): the mapping and the
    // regions follow.
    st_MonitorInfoStru moved = screen->getInfo();
    moved.position = rectAt(0, 0, 960, 540);
    OvMonitorCommands::runLocally(OvMonitorCommands::modify(moved.guid, moved));
    QApplication::processEvents();
    const auto quarter = OvProgramEchoWidget::mappingFor(QRectF(0, 0, 960, 540), view()->width(), view()->height());
    EXPECT_FLOAT_EQ(view()->mapping().scale, quarter.scale);
    for (OvRenderRectBase *rect : regionsInTheView())
        EXPECT_DOUBLE_EQ(rect->dstRect().pt[1].x, quarter.map(960, 0).x());

    OvMonitorCommands::runLocally(OvMonitorCommands::remove(screen->getInfo().guid));
    QApplication::processEvents();
    EXPECT_EQ(OvMonitorManager::instance()->screenCount(), 0);
    EXPECT_TRUE(view()->followedScreens().isEmpty());
    EXPECT_TRUE(regionsInTheView().isEmpty());
    EXPECT_FALSE(OvMsgEngine::instance()->isSubscribed(view(), 1203));
    EXPECT_FALSE(OvMsgEngine::instance()->isSubscribed(view(), 1207));
    EXPECT_TRUE(view()->backgroundRect()->isVisible()) << "no screen left to draw";
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramEchoPathTest,
                         ::testing::Values(OutputPaths::Path::AddCommand, OutputPaths::Path::StoredLayout),
                         [](const auto &info) { return std::string(OutputPaths::nameOf(info.param)); });

// The host's registry deletes its items with itself, without removing them
// through the manager: the view lets go of them as they die, and goes on.
TEST_F(ProgramEchoTest, ScreensDestroyedWithTheirRegistryLeaveNoEntryOrRegionBehind)
{
    ASSERT_NE(real, nullptr);
    echo->show();
    QApplication::processEvents();
    addTwoScreens();
    ASSERT_EQ(view()->followedScreens().size(), 2);
    ASSERT_FALSE(regionsInTheView().isEmpty());
    OvMonitorManager::instance()->setRegistry(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(view()->followedScreens().isEmpty());
    EXPECT_TRUE(regionsInTheView().isEmpty());
    EXPECT_TRUE(view()->screenRects().isEmpty());
    EXPECT_FALSE(OvMsgEngine::instance()->isSubscribed(view(), 1203));
    EXPECT_TRUE(view()->backgroundRect()->isVisible());
    // Resized, given a new layout and unbound, the view reads no dead screen.
    echo->resize(600, 240);
    QApplication::processEvents();
    OvMonitorManager::instance()->setRegistry(
        std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    OutputPaths::makeOutputWithScreen(OutputPaths::Path::AddCommand, QStringLiteral("Again"), 0);
    EXPECT_EQ(view()->followedScreens().size(), 1);
    OvStageManager::instance()->removeStage(real);
    EXPECT_TRUE(view()->followedScreens().isEmpty());
}

// The echo's window leaves without waiting for the render thread's frame,
// as an output's does: unbound from its stage, its target is handed to the
// core at once and the window object goes once the core tells that it
// presents nothing to it any more; an echo deleted meanwhile leaves its
// surface's native window, hidden and kept, until then.
TEST_F(ProgramEchoTest, TheEchoWindowLeavesAtOnceAndItsSurfaceGoesOnceTheCoreLetsGo)
{
    ASSERT_NE(real, nullptr);
    echo->show();
    QApplication::processEvents();
    QWidget *surface = view()->surface();
    ASSERT_NE(view()->renderWindow(), nullptr);
    ASSERT_NE(view()->renderWindow()->renderObject(), nullptr) << "presented to by the core";
    OvStageManager::instance()->removeStage(real);
    EXPECT_EQ(view()->renderWindow(), nullptr);
    EXPECT_EQ(OvWindowTargetHandOver::pendingOf(surface), 1) << "handed to the core, not waited for";
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return OvWindowTargetHandOver::pendingOf(surface) == 0; }))
        << "the window object goes once the core tells it";
    EXPECT_FALSE(OvWindowTargetHandOver::isParked(surface));

    // An echo of a new output stage, deleted before the core has told.
    echo.reset();
    OvSetStageRegistry(new OvHostStageRegistry(makeEchoTestStage));
    real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    echo = std::make_unique<OvProgramEchoContainer>();
    echo->resize(404, 160);
    echo->show();
    QApplication::processEvents();
    ASSERT_EQ(view()->boundStage(), real);
    ASSERT_NE(view()->renderWindow()->renderObject(), nullptr);
    surface = view()->surface();
    const WId native = surface->internalWinId();
    ASSERT_NE(native, WId(0));
    const QPointer<QWidget> kept(surface);
    echo.reset();
    StageTest::expectSurfaceKeptUntilTheCoreLetsGo(kept, native);
}
