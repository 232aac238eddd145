// Stages and their canvases on the real player core: the background canvas,
// insert positions, the current canvas and its messages, shared canvases,
// programs performing on a stage and the play state they report, and the
// capture areas.
#include "StageTestSupport.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageItem.h"

#include "programs/OvProgramItem.h"
#include "programs/OvScreenAreas.h"
#include "support/OvBusRecorder.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

using namespace OvPointRectGeometry;

namespace {

struct StageItemTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    }
};

} // namespace

TEST_F(StageItemTest, ANewStageHasItsBackgroundCanvasCurrentOnACoreCanvas)
{
    OvStageItem stage(createGuid(), QStringLiteral("Main"));
    ASSERT_EQ(stage.canvasInStage(true).size(), 1);
    OvCanvasItem *background = stage.background();
    EXPECT_EQ(background->name(), QStringLiteral("Main#BackgroundCanvas"));
    EXPECT_EQ(stage.currentCanvas(), background);
    EXPECT_EQ(stage.playState(), 1);
    EXPECT_EQ(background->firstStage(), &stage);
    EXPECT_NE(background->coreTarget(), nullptr);
    EXPECT_EQ(background->size(), QSize(OvStageItem::canvasWidth, OvStageItem::canvasHeight));
    EXPECT_TRUE(stage.canvasInStage(false).isEmpty());
    EXPECT_EQ(stage.currentProgram(), nullptr);
}

TEST_F(StageItemTest, FixedIdsSayWhichKindOfStageItIs)
{
    struct Case
    {
        QString id;
        bool real, preedit, w6;
    };
    const Case cases[] = {{OvStageItem::realOutputGuid, true, false, false},
                          {OvStageItem::preeditGuid, false, true, false},
                          {OvStageItem::w6RealGuid, true, false, true},
                          {OvStageItem::w6PreviewGuid, false, true, true},
                          {OvStageItem::realOutputGuid.toLower(), false, false, false},
                          {createGuid(), false, false, false}};
    for (const Case &c : cases) {
        OvStageItem stage(c.id, QStringLiteral("S"));
        EXPECT_EQ(stage.isReal(), c.real) << qPrintable(c.id);
        EXPECT_EQ(stage.isPreedit(), c.preedit) << qPrintable(c.id);
        EXPECT_EQ(stage.isW6(), c.w6) << qPrintable(c.id);
    }
}

TEST_F(StageItemTest, InsertPositionsBelowOneFollowTheBackgroundAndPastTheEndAppend)
{
    struct Case
    {
        int position;
        int index;
    };
    for (const Case &c : {Case{0, 1}, Case{-1, 1}, Case{7, 3}, Case{2, 2}}) {
        OvStageItem stage(createGuid(), QStringLiteral("S"));
        stage.insertCanvas(createGuid(), QStringLiteral("a"), -1);
        stage.insertCanvas(createGuid(), QStringLiteral("b"), -1);
        OvCanvasItem *added = stage.insertCanvas(createGuid(), QStringLiteral("new"), c.position);
        EXPECT_EQ(stage.indexOfCanvas(added), c.index) << c.position;
        EXPECT_EQ(stage.currentCanvas(), added);
        EXPECT_EQ(stage.background()->name(), QStringLiteral("S#BackgroundCanvas"));
    }
}

TEST_F(StageItemTest, RemovingTheCurrentCanvasSendsRemovedBeforeCurrentAndDeletesIt)
{
    OvStageItem stage(createGuid(), QStringLiteral("S"));
    OvCanvasItem *first = stage.insertCanvas(createGuid(), QStringLiteral("a"), -1);
    OvCanvasItem *second = stage.insertCanvas(createGuid(), QStringLiteral("b"), -1);   // index 1, a moves to 2
    const QString secondId = second->safeId();
    OvBusRecorder bus({2104, 2105, 2113});
    stage.removeCanvas(second);
    EXPECT_EQ(bus.ids, (QList<int>{2105, 2113}));
    EXPECT_EQ(stage.currentCanvas(), first);   // the last remaining one
    EXPECT_EQ(OvSafeObject::castGet<OvCanvasItem>(secondId), nullptr);

    bus.ids.clear();
    stage.removeCanvas(second);   // no longer listed
    stage.removeCanvas(nullptr);
    EXPECT_TRUE(bus.ids.isEmpty());
}

TEST_F(StageItemTest, AForeignCanvasIsNotMadeCurrentButNullClearsTheCurrentOne)
{
    OvStageItem stage(createGuid(), QStringLiteral("S"));
    OvStageItem other(createGuid(), QStringLiteral("T"));
    OvBusRecorder bus({2113});
    stage.setCurrentCanvas(other.background());
    EXPECT_EQ(stage.currentCanvas(), stage.background());
    EXPECT_TRUE(bus.ids.isEmpty());
    stage.setCurrentCanvas(nullptr);
    EXPECT_EQ(stage.currentCanvas(), nullptr);
    EXPECT_EQ(bus.ids, QList<int>{2113});
    EXPECT_EQ(bus.pointers.value(0), &stage);
}

TEST_F(StageItemTest, ASharedCanvasLivesUntilItsFirstStageLetsItGo)
{
    auto owner = std::make_unique<OvStageItem>(createGuid(), QStringLiteral("Owner"));
    OvCanvasItem *canvas = owner->insertCanvas(createGuid(), QStringLiteral("shared"), -1);
    const QString id = canvas->safeId();
    {
        OvStageItem viewer(createGuid(), QStringLiteral("Viewer"));
        viewer.insertCanvas(canvas, -1);
        viewer.insertCanvas(canvas, -1);
        EXPECT_EQ(canvas->firstStage(), owner.get());
        EXPECT_EQ(canvas->otherStages(), QList<OvStageItem *>{&viewer});
    }
    ASSERT_EQ(OvSafeObject::castGet<OvCanvasItem>(id), canvas);
    EXPECT_TRUE(canvas->otherStages().isEmpty());
    owner.reset();
    EXPECT_EQ(OvSafeObject::castGet<OvCanvasItem>(id), nullptr);
}

TEST_F(StageItemTest, DestroyingACanvasRemovesTheRectanglesDrawnOntoItThatItDoesNotOwn)
{
    OvStageItem stage(createGuid(), QStringLiteral("S"));
    OvCanvasItem *canvas = stage.insertCanvas(createGuid(), QStringLiteral("c"), -1);
    OvRenderRectOwner media;
    st_RenderRectInfo info;
    info.owner = &media;
    info.destination = canvas;
    info.dstRect = rectAt(0, 0, 100, 100);
    OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
    const int id = rect->id();
    ASSERT_EQ(media.renderCount(), 1);
    stage.removeCanvas(canvas);
    EXPECT_FALSE(OvRenderRectManager::instance()->renderRectExisted(rect, id));
    EXPECT_EQ(media.renderCount(), 0);
}

TEST_F(StageItemTest, AProgramPerformsOnACanvasOfItsOwnAndGivesItBack)
{
    OvStageItem stage(createGuid(), QStringLiteral("S"));
    OvProgramItem program(createGuid(), QStringLiteral("Show"));
    program.open(&stage, true);
    OvCanvasItem *canvas = program.renderCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name(), QStringLiteral("Canvas_Show"));
    EXPECT_EQ(stage.indexOfCanvas(canvas), 1);
    EXPECT_EQ(canvas->program(), &program);
    EXPECT_EQ(program.performStage(), &stage);
    EXPECT_EQ(stage.programsInStage(), QList<OvProgramItem *>{&program});
    EXPECT_EQ(stage.firstProgram(), &program);
    EXPECT_EQ(stage.currentProgram(), &program);

    const QString canvasId = canvas->safeId();
    program.close();
    EXPECT_EQ(OvSafeObject::castGet<OvCanvasItem>(canvasId), nullptr);
    EXPECT_EQ(stage.canvasInStage(true).size(), 1);
    EXPECT_TRUE(stage.programsInStage().isEmpty());
    EXPECT_EQ(stage.beginPerform(nullptr), nullptr);
}

TEST_F(StageItemTest, ThePlayStateFollowsReportsOfItsOwnMainPrograms)
{
    OvStageItem stage(createGuid(), QStringLiteral("S"));
    OvStageItem elsewhere(createGuid(), QStringLiteral("T"));
    OvProgramItem shown(createGuid(), QStringLiteral("Shown"));
    OvProgramItem invoked(createGuid(), QStringLiteral("Invoked"));
    OvProgramItem other(createGuid(), QStringLiteral("Other"));
    shown.open(&stage, true);
    invoked.open(&stage, true);
    invoked.setInvokeType(1);
    other.open(&elsewhere, true);

    struct Case
    {
        OvProgramItem *program;
        int state;
        int expected;
    };
    const Case cases[] = {{&shown, 0, 0}, {&invoked, 2, 0}, {&other, 2, 0}, {&shown, 5, 0}, {&shown, 2, 2}};
    for (const Case &c : cases) {
        OvMsgEngine::instance()->sendMessage(c.program, 1265, std::make_pair(c.state, c.program->guid()), false);
        EXPECT_EQ(stage.playState(), c.expected) << qPrintable(c.program->getName()) << " " << c.state;
    }
    OvBusRecorder bus({2114});
    stage.setPlayState(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(bus.ids, QList<int>{2114});
    shown.close();
    invoked.close();
    other.close();
}

TEST_F(StageItemTest, CaptureAreasByMode)
{
    OvStageItem stage(createGuid(), QStringLiteral("S"));
    EXPECT_TRUE(StageTest::samePointRect(stage.captureArea(5), PointRect{}));
    EXPECT_TRUE(StageTest::samePointRect(stage.captureArea(0), rectAt(0, 0, 100, 100)));   // no visible media
}
