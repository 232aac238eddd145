// The real player core keeps composing frames after the editor applies a
// large split. An output shown in a simulated monitor window over a
// real-stage canvas is cut into many screens in the editor and applied;
// the window then holds one view per screen on the canvas, and the editor's
// two canvases one frame per screen each. Every view of the canvas used to
// walk every frame of every canvas, and every frame name was written through
// the whole label texture, so a frame took seconds and the stage stood
// still.
#include "MonitorEditFixture.h"

#include "displays/OvAnalogMonitor.h"
#include "support/OvComposedFrames.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"

#include <QSet>

using namespace MonitorTest;

namespace {

constexpr int kSplit = 40;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// A generous bound for a few frames: a loaded machine composes slowly, a
// stage that stands still not at all (it took seconds a frame once).
constexpr int kFramesBoundMs = 30000;

// A real-stage canvas drawn by the core, installed as the stage's only one.
struct CanvasOnCore
{
    explicit CanvasOnCore(IVideoPlayerCOM *player)
        : core(player, kWidth, kHeight), canvas(core.target(), QStringLiteral("Main"))
    {
        stage.canvases = {&canvas};
        OvRealStageCanvases::install(&stage);
    }
    OvTest::CoreCanvas core;
    OvTest::ProgramCanvas canvas;
    StageCanvases stage;
};

// An output "Wall" over the whole core canvas, shown in a simulated monitor
// window; the views go before the canvas they show.
struct WallEditTest : MonitorEditTest
{
    void SetUp() override
    {
        MonitorEditTest::SetUp();
        player = hasCore() ? OvVideoPlayerLoader::instance()->player() : nullptr;
        if (!player)
            GTEST_SKIP() << "no player core";
        onCore = std::make_unique<CanvasOnCore>(player);
        OvMonitorItem *output = addOutput(QStringLiteral("Wall"), rect(0, 0, kWidth, kHeight));
        window = manager()->acquireAnalogMonitor();
        window->bindOutput(output);
    }
    void TearDown() override
    {
        if (onCore) {
            editor.reset();
            manager()->clearAll();
            OvRealStageCanvases::install(nullptr);
            onCore.reset();
        }
        MonitorEditTest::TearDown();
    }
    // The editor opened with the wall cut into columns x rows and applied.
    OvMonitorEditWidget *applySplit(int columns, int rows)
    {
        OvMonitorEditWidget *edit = open();
        edit->selectRecord(recordNamed(QStringLiteral("Wall")));
        edit->splitCurrentRecord(columns, rows);
        edit->onApply();
        return edit;
    }

    IVideoPlayerCOM *player = nullptr;
    std::unique_ptr<CanvasOnCore> onCore;
    OvAnalogMonitor *window = nullptr;
};

} // namespace

TEST_F(WallEditTest, TheStageKeepsComposingFramesAfterALargeSplitIsApplied)
{
    ASSERT_TRUE(OvTest::composesFrames(player, 6, kFramesBoundMs)) << "the core composes before the editor opens";

    applySplit(kSplit, kSplit);
    ASSERT_EQ(manager()->screenCount(), kSplit * kSplit);
    ASSERT_EQ(window->screenViews().size(), kSplit * kSplit) << "one view per applied screen on the canvas";

    // The first frame after the apply takes in every new rectangle; the
    // frames after it are the steady state, and they keep coming. (How fast
    // against the stage before the apply is the apply bench's figure.)
    ASSERT_TRUE(OvTest::composesFrames(player, 1, kFramesBoundMs)) << "the first frame after the apply";
    EXPECT_TRUE(OvTest::composesFrames(player, 10, kFramesBoundMs)) << "the stage still composes after the apply";
}

// An Apply that removes most of a split's screens leaves the window exactly
// one view of each remaining screen, refreshed once after the batch.
TEST_F(WallEditTest, AnApplyRemovingScreensLeavesTheWindowOneViewPerRemainingScreen)
{
    OvMonitorEditWidget *edit = applySplit(4, 4);
    ASSERT_EQ(window->screenViews().size(), 16);
    QList<OvMonitorEditWidget::Record> screens;
    for (const OvMonitorEditWidget::Record &record : edit->itemRecords())
        if (record->screen)
            screens.append(record);
    ASSERT_EQ(screens.size(), 16);
    QSet<OvRenderRectOwner *> kept;
    for (int k = 0; k < screens.size(); ++k) {
        if (k % 4 == 0)
            kept.insert(screens.at(k)->item);
        else
            edit->removeScreenRecord(screens.at(k));
    }
    edit->onApply();

    EXPECT_EQ(manager()->screenCount(), 4);
    QSet<OvRenderRectOwner *> shown;
    for (OvRenderRectBase *view : window->screenViews())
        shown.insert(view->info().owner);
    EXPECT_EQ(window->screenViews().size(), 4) << "one view per remaining screen";
    EXPECT_EQ(shown, kept);
}
