// The simulated monitor's own picture and its views on the real player
// core: the output picture with the slogan (shown only while a project is
// open and no program holds a file), the play area that a placed file
// brings up, the fade level new views start at, the layer order the
// screens' order gives them, and the views a canvas inserted into the real
// stage gets.
#include "MonitorManagerFixture.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorRenderWindow.h"
#include "media/OvImageMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramPackNames.h"
#include "programs/OvStageItem.h"
#include "project/OvProjectManager.h"
#include "stage/OvRenderEffectorBase.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"
#include "stage/OvSwitchEffectLength.h"
#include "stage/SwitchEffectState.h"
#include "support/OvWaitUntil.h"
#include "support/OvProgramFilePack.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"
#include "support/OvPlayerCoreLibrary.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

using namespace MonitorTest;

namespace {

const QRgb sloganColour = qRgb(0xFF, 0xDC, 0x5B);

// Rows of the picture that hold slogan-coloured pixels.
QList<int> sloganRows(const QImage &picture)
{
    QList<int> rows;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (OvTest::nearColour(picture.pixel(x, y), sloganColour)) {
                rows.append(y);
                break;
            }
    return rows;
}

// Colour runs of slogan rows: separate lines of text leave gaps between them.
int textLines(const QList<int> &rows)
{
    int lines = rows.isEmpty() ? 0 : 1;
    for (int i = 1; i < rows.size(); ++i)
        if (rows.at(i) - rows.at(i - 1) > 20)
            ++lines;
    return lines;
}

OvStageItem *makeViewsTestStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// The stages as the host makes them, with nothing standing in for the stage
// area: its own answer of the real stage's canvases is used.
OvStageItem *madeRealStage()
{
    OvRealStageCanvases::install(nullptr);
    OvSetStageRegistry(new OvHostStageRegistry(makeViewsTestStage));
    return OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
}

IVideoPlayerCOM *realPlayer()
{
    InvokerHelper::initOnLoad();
    QString error;
    return OvTest::PlayerCoreLibrary::player(&error);
}

// One 640 x 360 program canvas, "Main", on the real core, standing in as the
// real stage's canvases while it lives.
struct MainCanvasStage
{
    explicit MainCanvasStage(IVideoPlayerCOM *player)
        : loader(player), main(player, 640, 360), canvas(main.target(), QStringLiteral("Main"))
    {
        stage.canvases = {&canvas};
        OvRealStageCanvases::install(&stage);
    }
    ~MainCanvasStage() { OvRealStageCanvases::install(nullptr); }

    PlayerLoader loader;
    OvTest::CoreCanvas main;
    OvTest::ProgramCanvas canvas;
    StageCanvases stage;
};

// The real player core with the host's stages and program registry, for
// tests that open programs on the real stage.
struct RealStagePrograms
{
    explicit RealStagePrograms(IVideoPlayerCOM *core)
        : player(core), loader(core), real(madeRealStage()), programs(OvProgramManager::instance())
    {
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
    }
    IVideoPlayerCOM *player;
    PlayerLoader loader;
    OvStageItem *real;
    OvProgramManager *programs;
};

} // namespace

TEST(AnalogMonitorPicture, TheSloganSitsInItsBandOneLinePerBreak)
{
    struct Case
    {
        QString slogan;
        bool black;
        int lines;
    };
    const Case cases[] = {
        {QStringLiteral("欢迎光临 Welcome"), false, 1},
        {QStringLiteral("第一行\r\n第二行"), false, 2},
        {QStringLiteral("黑底"), true, 1},
        {QString(), false, 0},
    };
    const QImage picture = OvAnalogMonitor::defaultOutputPicture();
    ASSERT_EQ(picture.size(), QSize(3840, 2160));
    EXPECT_TRUE(sloganRows(picture).isEmpty()) << "the bare picture holds no slogan colour";
    for (const Case &c : cases) {
        const QImage shown = OvAnalogMonitor::composeOutputPicture(picture, c.slogan, c.black);
        const QList<int> rows = sloganRows(shown);
        EXPECT_EQ(textLines(rows), c.lines) << qPrintable(c.slogan);
        if (!rows.isEmpty()) {
            EXPECT_GE(rows.first(), 1780) << "the band starts at y 1780: " << qPrintable(c.slogan);
        }
        if (c.black)
            EXPECT_EQ(shown.pixel(100, 100), qRgb(0, 0, 0));
        else
            EXPECT_EQ(shown.pixel(100, 100), picture.pixel(100, 100)) << "the picture is kept";
    }
    EXPECT_EQ(picture.pixel(1920, 1900), OvAnalogMonitor::defaultOutputPicture().pixel(1920, 1900))
        << "the slogan is drawn on a copy";
    EXPECT_EQ(picture.constBits(), OvAnalogMonitor::defaultOutputPicture().constBits())
        << "painted once and shared by every window";
}

TEST(AnalogMonitorPicture, NewViewsStartDarkWhileTheOutputIsClosedOrBlack)
{
    struct Case
    {
        bool closed;
        bool black;
        float level;
    };
    for (const Case &c : {Case{false, false, 1.0f}, Case{true, false, 0.0f}, Case{false, true, 0.0f},
                          Case{true, true, 0.0f}}) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), c.black);
        st_MonitorInfoStru output;
        output.bClosed = c.closed;
        EXPECT_FLOAT_EQ(OvAnalogMonitor::fadeLevelFor(output), c.level) << c.closed << c.black;
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
}

TEST_F(MonitorManagerTest, TheWindowPaintsItsPictureOnlyWhileAProjectIsOpen)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("OutputSlogan"), QStringLiteral("今晚演出"));
    OvMonitorItem *output = addOutput(QStringLiteral("Hall"), rect(0, 0, 640, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    window->resize(640, 360);
    window->show();
    QApplication::processEvents();
    EXPECT_FALSE(window->playArea()->isVisible()) << "no program holds a file";
    EXPECT_TRUE(sloganRows(window->grab().toImage()).isEmpty()) << "no project: nothing of its own";

    QTemporaryDir dir;
    OvProjectManager projects;
    projects.createProject(dir.filePath(QStringLiteral("Show.y4")), QString());
    ASSERT_TRUE(projects.isProjectOpen());
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    // The picture is made off the window's thread: the first paint shows
    // the picture's dark and asks for it, and it follows.
    const QImage first = window->grab().toImage();
    EXPECT_TRUE(sloganRows(first).isEmpty()) << "made while the window was painted";
    EXPECT_EQ(first.pixel(first.width() / 2, 2), qRgb(0x14, 0x18, 0x22));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return window->shownPictureIsCurrent(); }));
    const QImage shown = window->grab().toImage();
    const QList<int> rows = sloganRows(shown);
    ASSERT_FALSE(rows.isEmpty()) << "the slogan shows";
    // The picture is scaled into the window: its band starts 1780 / 2160 down.
    EXPECT_GE(rows.first(), int(360 * 1780 / 2160.0) - 1);

    // A new slogan comes with the setting's change.
    OvConfiger::instance()->setConfigValue(QStringLiteral("OutputSlogan"), QStringLiteral("上\r\n下"));
    OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("OutputSlogan")}, false);
    EXPECT_EQ(window->slogan(), QStringLiteral("上\r\n下"));
    // The window's picture is made once for each picture, slogan and size,
    // not at every paint.
    EXPECT_FALSE(window->shownPictureIsCurrent()) << "the one-line picture until the new one is made";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return window->shownPictureIsCurrent(); }));
    const QImage twoLines = window->shownPicture();
    EXPECT_GT(sloganRows(twoLines).size(), rows.size() * 3 / 2) << "the new slogan's two lines are in it";
    window->repaint();
    EXPECT_EQ(window->shownPicture().cacheKey(), twoLines.cacheKey()) << "painted again from the same picture";
    EXPECT_TRUE(window->shownPictureIsCurrent());
    window->resize(320, 180);
    EXPECT_EQ(window->shownPicture().cacheKey(), twoLines.cacheKey()) << "the old size's picture, stretched, meanwhile";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return window->shownPictureIsCurrent(); }));
    EXPECT_EQ(window->shownPicture().size(), QSize(320, 180) * window->devicePixelRatioF());
    EXPECT_NE(window->shownPicture().cacheKey(), twoLines.cacheKey());

    // A placed file brings the play area up over the whole window.
    OvMsgEngine::instance()->sendMessage(1259, std::any(), false);
    EXPECT_TRUE(window->playArea()->isVisible());
    EXPECT_EQ(window->playArea()->geometry(), window->rect());
    projects.closeProject();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("OutputSlogan"));
}

TEST_F(MonitorManagerTest, TheScreensOrderGivesTheirViewsTheirLayers)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    MainCanvasStage stage(player);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    OvMonitorItem *first = addScreen(QStringLiteral("First"), rect(0, 0, 320, 360));
    OvMonitorItem *second = addScreen(QStringLiteral("Second"), rect(320, 0, 320, 360));
    OvMonitorItem *third = addScreen(QStringLiteral("Third"), rect(160, 0, 320, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    ASSERT_EQ(window->screenViews().size(), 3);

    OvMonitorRenderWindow *target = window->renderWindow();
    // The core lists a new view's item on its own thread.
    InvokerHelper::waitUntil(5000, [&] {
        const QList<OvRenderRectBase *> views = window->screenViews();
        return std::all_of(views.begin(), views.end(), [&](OvRenderRectBase *view) { return target->rectLayer(view) >= 0; });
    });
    const auto layersByScreen = [&] {
        QList<int> layers;
        for (OvMonitorItem *screen : manager()->screens())
            for (OvRenderRectBase *view : window->screenViews())
                if (view->info().owner == screen)
                    layers.append(target->rectLayer(view));
        return layers;
    };
    // Stacked the other way round first, as another order left them.
    QList<OvRenderRectBase *> views = window->screenViews();
    std::sort(views.begin(), views.end(), [&](OvRenderRectBase *a, OvRenderRectBase *b) {
        return manager()->screens().indexOf(static_cast<OvMonitorItem *>(a->info().owner))
               > manager()->screens().indexOf(static_cast<OvMonitorItem *>(b->info().owner));
    });
    for (int i = 0; i < views.size(); ++i)
        ASSERT_TRUE(target->setRectLayer(views.at(i), i));
    ASSERT_EQ(layersByScreen(), (QList<int>{2, 1, 0}));
    OvMsgEngine::instance()->sendMessage(1205, std::any(), false);
    EXPECT_EQ(layersByScreen(), (QList<int>{0, 1, 2})) << "in the manager's order of screens";
    EXPECT_EQ(manager()->screens(), (QList<OvMonitorItem *>{first, second, third}));
    manager()->clearAll();
}

// An output's own window (made as the output is added) gains a view for
// each screen laid over the output as the screen is added, and loses it
// with the screen.
TEST_F(MonitorManagerTest, AnOutputsOwnWindowShowsEachScreenLaidOverItAsItComesAndGoes)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    MainCanvasStage stage(player);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    OvAnalogMonitor *window = output->bindedAnalog();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->screenViews().isEmpty());
    OvMonitorItem *left = addScreen(QStringLiteral("Left"), rect(0, 0, 320, 360));
    addScreen(QStringLiteral("Elsewhere"), rect(2000, 0, 320, 360));
    ASSERT_EQ(window->screenViews().size(), 1) << "the screen over the output, not the one elsewhere";
    EXPECT_EQ(window->screenViews().first()->info().owner, left);
    manager()->removeScreen(left);
    EXPECT_TRUE(window->screenViews().isEmpty());
    manager()->clearAll();
}

// Closing a project lets go of all its outputs' windows in one go: none
// waits for a frame of the render thread. Each window is hidden and loses
// its output and its target at once, and is destroyed only after the core
// has told that it presents nothing to it any more.
TEST_F(MonitorManagerTest, OutputWindowsLeaveAtOnceAndAreDestroyedOnceTheCoreLetsGoOfThem)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    MainCanvasStage stage(player);
    QList<QPointer<OvAnalogMonitor>> windows;
    for (int i = 0; i < 6; ++i) {
        OvMonitorItem *output = addOutput(QStringLiteral("Out%1").arg(i), rect(i * 640, 0, 640, 360));
        ASSERT_TRUE(output && output->bindedAnalog());
        ASSERT_TRUE(output->bindedAnalog()->renderWindow()->target()) << "presented to by the core";
        windows << output->bindedAnalog();
    }
    manager()->clearAll();
    for (const QPointer<OvAnalogMonitor> &window : windows) {
        ASSERT_TRUE(window) << "kept until the core has let go of it";
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->boundOutput(), nullptr);
        EXPECT_EQ(window->renderWindow()->target(), nullptr) << "handed to the core";
    }
    EXPECT_TRUE(manager()->analogMonitorsInUse().isEmpty());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] {
        return std::all_of(windows.begin(), windows.end(), [](const QPointer<OvAnalogMonitor> &w) { return w.isNull(); });
    })) << "each window goes once the core tells it";
}

// The window keeps its own list of the views it made: a view that another
// hand removed (its screen taking its views along) is no longer among them,
// even where a later rectangle takes its address, and a refresh still gives
// each screen exactly one view.
TEST_F(MonitorManagerTest, TheWindowForgetsTheViewsAnotherHandRemoved)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    MainCanvasStage stage(player);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    OvMonitorItem *left = addScreen(QStringLiteral("Left"), rect(0, 0, 320, 360));
    OvMonitorItem *right = addScreen(QStringLiteral("Right"), rect(320, 0, 320, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    ASSERT_EQ(window->screenViews().size(), 2);

    OvRenderRectManager::instance()->removeRenderRectByOwner(left);
    // Rectangles made after the removal may take the freed view's address.
    QList<OvRenderRectBase *> later;
    for (int k = 0; k < 20; ++k) {
        st_RenderRectInfo info;
        info.srcRect = info.dstRect = rect(0, 0, 10, 10);
        later << OvRenderRectManager::instance()->addRenderRect(info);
    }
    const QList<OvRenderRectBase *> kept = window->screenViews();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first()->info().owner, right);
    for (OvRenderRectBase *rect : later)
        EXPECT_FALSE(kept.contains(rect));

    manager()->refreshAnalogMonitors({});
    QList<const OvRenderRectOwner *> owners;
    for (OvRenderRectBase *view : window->screenViews())
        owners << view->info().owner;
    EXPECT_EQ(owners.size(), 2);
    EXPECT_TRUE(owners.contains(left));
    EXPECT_TRUE(owners.contains(right));
    OvRenderRectManager::instance()->removeRenderRects(later);
    manager()->clearAll();
}

TEST_F(MonitorManagerTest, ACanvasInsertedIntoTheRealStageGetsViewsThatStartAtTheOutputsFade)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    PlayerLoader loader(player);
    OvSetStageRegistry(new OvHostStageRegistry(makeViewsTestStage));
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    OvStageItem *preedit = OvStageManager::instance()->stage(OvStageItem::preeditGuid);
    ASSERT_NE(real, nullptr);
    ASSERT_NE(preedit, nullptr);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    addScreen(QStringLiteral("Left"), rect(0, 0, 320, 360));
    addScreen(QStringLiteral("Right"), rect(320, 0, 320, 360));
    addScreen(QStringLiteral("Elsewhere"), rect(2000, 0, 320, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    const int before = window->screenViews().size();

    preedit->insertCanvas(createGuid(), QStringLiteral("pre"), -1);
    EXPECT_EQ(window->screenViews().size(), before) << "the pre-edit stage is not shown";

    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    OvCanvasItem *canvas = real->insertCanvas(createGuid(), QStringLiteral("show"), -1);
    QList<OvRenderRectBase *> added;
    for (OvRenderRectBase *view : window->screenViews())
        if (view->info().source == reinterpret_cast<IOrvaneRenderObject *>(canvas->coreTarget()))
            added.append(view);
    ASSERT_EQ(added.size(), 2) << "one per screen over the output";
    for (OvRenderRectBase *view : added) {
        EXPECT_TRUE(view->name().startsWith(QStringLiteral("Canvas[show("))) << qPrintable(view->name());
        EXPECT_FLOAT_EQ(view->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 0.0f) << "black output";
    }
    // Sent again, the canvas's views are placed anew, not doubled.
    OvMsgEngine::instance()->sendPointer(real, 2104, static_cast<void *>(canvas), false);
    EXPECT_EQ(window->screenViews().size(), before + 2);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    manager()->clearAll();
    OvStageManager::instance()->setImplementation({});
}

TEST_F(MonitorManagerTest, WithTheStagesMadeAWindowShowsTheRealStagesProgramCanvases)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    PlayerLoader loader(player);
    OvStageItem *real = madeRealStage();
    ASSERT_NE(real, nullptr);
    OvCanvasItem *shown = real->insertCanvas(createGuid(), QStringLiteral("show"), -1);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    addScreen(QStringLiteral("Left"), rect(0, 0, 320, 360));
    addScreen(QStringLiteral("Right"), rect(320, 0, 320, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    QStringList names;
    for (OvRenderRectBase *view : window->screenViews())
        names << view->name();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Canvas[show(Left)]->Window[Out]"),
                                  QStringLiteral("Canvas[show(Right)]->Window[Out]")}))
        << "the background canvas shows no program";
    EXPECT_EQ(OvRealStageCanvases::shared()->programCanvases(), QList<OvCanvasItem *>{shown});
    manager()->clearAll();
    OvStageManager::instance()->setImplementation({});
    EXPECT_TRUE(OvRealStageCanvases::shared()->programCanvases().isEmpty()) << "no stages, no canvases";
}

// A program waiting for its cut (switch flag 1) is not yet on the output, so
// its canvas's view on the monitor starts hidden; the cut brings it in.
TEST_F(MonitorManagerTest, AProgramWaitingForItsCutShowsOnTheMonitorWithTheCut)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    RealStagePrograms core(player);
    ASSERT_NE(core.real, nullptr);
    const auto openProgram = [&](const QString &name, int switchFlag) {
        OvProgramItem *made = core.programs->createProgram(OvProgramItem::makeProgramPack(createGuid(), name, {}));
        EXPECT_TRUE(made && made->createProgCoreObj(player));
        made->setSwitchFlag(switchFlag);
        made->open(core.real, true);
        return made;
    };
    OvProgramItem *settled = openProgram(QStringLiteral("settled"), st_RenderRectInfo::SwitchNone);
    OvProgramItem *leaving = openProgram(QStringLiteral("leaving"), st_RenderRectInfo::SwitchOut);
    OvProgramItem *coming = openProgram(QStringLiteral("coming"), st_RenderRectInfo::SwitchIn);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    addScreen(QStringLiteral("Whole"), rect(0, 0, 640, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    const auto viewOf = [&](OvProgramItem *program) -> OvRenderRectBase * {
        const auto *source = reinterpret_cast<IOrvaneRenderObject *>(program->renderCanvas()->coreTarget());
        for (OvRenderRectBase *view : window->screenViews())
            if (view->info().source == source)
                return view;
        return nullptr;
    };
    ASSERT_NE(viewOf(settled), nullptr);
    ASSERT_NE(viewOf(coming), nullptr);
    EXPECT_TRUE(viewOf(settled)->isVisible());
    EXPECT_TRUE(viewOf(leaving)->isVisible()) << "the outgoing program shows until it goes";
    EXPECT_FALSE(viewOf(coming)->isVisible()) << "not before its cut";
    EXPECT_FALSE(OvAnalogMonitor::showsCanvas(nullptr));

    int64_t frame = 0, clock = 0;
    player->GetFrameTime(&frame);
    player->GetClockTime(&clock);
    OvSwitchEffectLength noFade(0);
    bool done = false;
    ASSERT_TRUE(core.real->cut(0, 0, std::max(frame, clock), true, [&] { done = true; }));
    // The player core's render thread steps the switch to its end.
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 20000)) << "the cut completes";
    ASSERT_NE(viewOf(coming), nullptr);
    EXPECT_TRUE(viewOf(coming)->isVisible()) << "the cut brought the program in";
    EXPECT_TRUE(viewOf(settled)->isVisible());
    manager()->clearAll();
    for (OvProgramItem *program : core.real->programsInStage())
        core.programs->removeProgram(program);
    OvStageManager::instance()->setImplementation({});
}

// A reopened project's program comes with its files already placed, so no
// file is added: the project's opening uncovers the play area as a placed
// file does, instead of leaving the window on its own picture.
TEST_F(MonitorManagerTest, AProjectOpenedWithPlacedFilesUncoversThePlayArea)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    RealStagePrograms core(player);
    ASSERT_NE(core.real, nullptr);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    addScreen(QStringLiteral("Whole"), rect(0, 0, 640, 360));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    window->resize(640, 360);
    window->show();
    QApplication::processEvents();
    ASSERT_FALSE(window->playArea()->isVisible()) << "no program holds a file yet";

    QTemporaryDir dir;
    QImage still(160, 90, QImage::Format_RGB32);
    still.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(still.save(path));
    OvImageMediaItem picture(createGuid(), path);
    ASSERT_TRUE(picture.initialize());
    OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("reopened"), {createGuid()});
    saved.child(OvProgramPackNames::layerList).firstChild().appendChild(
        OvTest::programFilePack(&picture, rect(0, 0, 160, 90)));
    OvProgramItem *program = core.programs->createProgram(saved);
    ASSERT_TRUE(program && program->createProgCoreObj(player));
    program->open(core.real, true);
    QApplication::processEvents();
    ASSERT_EQ(program->fileCount(), 1);
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    EXPECT_TRUE(window->playArea()->isVisible()) << "the program's file shows in the play area";
    EXPECT_EQ(window->playArea()->geometry(), window->rect());
    manager()->clearAll();
    program->close();
    core.programs->removeProgram(program);
    OvStageManager::instance()->setImplementation({});
}

namespace {

// What a view shows and holds, on the host and in its render item.
struct ViewState
{
    const OvRenderRectOwner *owner = nullptr;
    QString name;
    bool visible = false;
    float fade = -1;
    PointRect source{}, destination{}, itemSource{}, itemDestination{};
    float brightness = -2;

    bool operator==(const ViewState &other) const
    {
        return owner == other.owner && name == other.name && visible == other.visible && fade == other.fade
               && same(source, other.source) && same(destination, other.destination)
               && same(itemSource, other.itemSource) && same(itemDestination, other.itemDestination)
               && brightness == other.brightness;
    }
    static bool same(const PointRect &a, const PointRect &b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

ViewState stateOf(OvRenderRectBase *view)
{
    ViewState state;
    state.owner = view->info().owner;
    state.name = view->name();
    state.visible = view->isVisible();
    state.fade = view->switchEffector(RenderSwitchFadeInOut)->currentAlpha();
    state.source = view->srcRect();
    state.destination = view->dstRect();
    if (IOrvaneRenderItem *item = view->renderItem()) {
        IOrvaneRenderObject *source = nullptr, *destination = nullptr;
        item->GetRect(&source, &state.itemSource, &destination, &state.itemDestination);
        VIDEO_PROPERTY property{};
        item->GetVideoProperty(&property);
        state.brightness = property.brightness;
    }
    return state;
}

// The window's views by screen name.
QMap<QString, ViewState> viewStates(OvAnalogMonitor *window)
{
    QMap<QString, ViewState> states;
    for (OvRenderRectBase *view : window->screenViews())
        states.insert(static_cast<OvMonitorItem *>(view->info().owner)->getInfo().name, stateOf(view));
    return states;
}

} // namespace

// Binding the output makes its screens' views in one batch; the same views
// made one at a time, as a canvas's views are added, come out the same:
// named, placed, faded, lit and owned alike, in the host and in the render
// items; each screen's removal takes its own view along.
TEST_F(MonitorManagerTest, ViewsMadeInOneBatchMatchViewsMadeOneByOne)
{
    IVideoPlayerCOM *player = realPlayer();
    if (!player)
        GTEST_SKIP() << "no player core";
    MainCanvasStage stage(player);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_OutputBrightness"), 40);
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(0, 0, 640, 360));
    struct Case
    {
        QString name;
        PointRect place;
        int darkCompensate;
    };
    const Case cases[] = {
        {QStringLiteral("Left"), rect(0, 0, 320, 360), 0},
        {QStringLiteral("Right"), rect(320, 0, 320, 180), 20},
        {QStringLiteral("Low"), rect(320, 180, 320, 180), 0},
        {QStringLiteral("Elsewhere"), rect(2000, 0, 320, 360), 0},
    };
    QList<OvMonitorItem *> screens;
    for (const Case &c : cases) {
        st_MonitorInfoStru r = record(c.name, c.place);
        r.guid = QStringLiteral("{scr-%1}").arg(c.name);
        r.darkCompensate = c.darkCompensate;
        screens << manager()->addScreen(r);
    }
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);
    const QMap<QString, ViewState> batch = viewStates(window);
    ASSERT_EQ(batch.keys(), (QStringList{QStringLiteral("Left"), QStringLiteral("Low"), QStringLiteral("Right")}))
        << "one view per screen over the output";
    EXPECT_EQ(batch.value(QStringLiteral("Left")).name, QStringLiteral("Canvas[Main(Left)]->Window[Out]"));
    EXPECT_FLOAT_EQ(batch.value(QStringLiteral("Left")).fade, 0.0f) << "black output";
    EXPECT_FLOAT_EQ(batch.value(QStringLiteral("Left")).brightness, -0.2f) << "40 is a little below the middle";

    OvRenderRectManager::instance()->removeRenderRects(window->screenViews());
    ASSERT_TRUE(window->screenViews().isEmpty());
    for (OvMonitorItem *screen : screens) {
        if (screen->getInfo().name == QStringLiteral("Elsewhere"))
            continue;
        ASSERT_NE(window->addScreenView(&stage.canvas, screen), nullptr) << qPrintable(screen->getInfo().name);
    }
    const QMap<QString, ViewState> single = viewStates(window);
    ASSERT_EQ(single.keys(), batch.keys());
    for (const QString &name : batch.keys())
        EXPECT_TRUE(single.value(name) == batch.value(name)) << qPrintable(name);

    // A screen's removal takes its view along, and only its own.
    OvMonitorItem *right = screens.at(1);
    OvRenderRectManager::instance()->removeRenderRectByOwner(right);
    EXPECT_EQ(right->getRenderRectList(nullptr).size(), 0);
    EXPECT_EQ(viewStates(window).keys(), (QStringList{QStringLiteral("Left"), QStringLiteral("Low")}));
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_OutputBrightness"));
    manager()->clearAll();
}
