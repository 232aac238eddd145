// Frames, grid cells and text boxes of render rectangles on the real
// player core: a role keeps its first frame, frames go only into canvases
// and windows, the edit handles and selection reach the frame's record,
// grid cells take their fraction of the rectangle unturned and keep their
// colour when it moves, and text boxes are measured in "Arial" (Liberation
// Sans through fontconfig).
#include "StageTestSupport.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderRealTexture.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"

#include "media/OvRenderRectOwner.h"
#include "shell/OvShellHelpers.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSignalSpy>

#include <memory>
#include <thread>

using namespace OvPointRectGeometry;

namespace {

// The view shows the canvas at half size, moved 10 pixels right.
class HalfSizeView : public OvPointRectMapper
{
public:
    PointRect mapToView(const PointRect &rect) const override
    {
        PointRect out = rect;
        for (DPOINT &point : out.pt)
            point = {point.x / 2 + 10, point.y / 2};
        return out;
    }
    PointRect mapToCanvas(const PointRect &rect) const override
    {
        PointRect out = rect;
        for (DPOINT &point : out.pt)
            point = {(point.x - 10) * 2, point.y * 2};
        return out;
    }
};

struct RenderRectFrameTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
        canvas = std::make_unique<OvCanvasItem>(createGuid(), QStringLiteral("Show"), 1920, 1080);
        window = std::make_unique<OvRenderWindow>(nullptr);
        window->setName(QStringLiteral("Out"));
        window->resize(1280, 720);
    }
    void TearDown() override
    {
        for (OvRenderRectBase *rect : made)
            OvRenderRectManager::instance()->removeRenderRect(rect);
        made.clear();
        window.reset();
        canvas.reset();
    }
    OvRenderRectBase *rect(OvAbstractRenderObject *destination, int space, const PointRect &area,
                           OvPointRectMapper *mapper = nullptr)
    {
        st_RenderRectInfo info;
        info.owner = &owner;
        info.destination = destination;
        info.coordinateSpace = space;
        info.dstRect = area;
        info.mapper = mapper;
        made << OvRenderRectManager::instance()->addRenderRect(info);
        return made.last();
    }
    OvRenderRectBase *windowRect(const PointRect &area, OvPointRectMapper *mapper = nullptr)
    {
        return rect(window.get(), st_RenderRectInfo::WindowSpace, area, mapper);
    }
    OvRenderRectFrame *border(OvRenderRectBase *r)
    {
        EXPECT_TRUE(r->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(), window.get()));
        return r->subFrame(OvRenderRectBase::Border);
    }

    OvRenderRectOwner owner;
    std::unique_ptr<OvCanvasItem> canvas;
    std::unique_ptr<OvRenderWindow> window;
    QList<OvRenderRectBase *> made;
};

} // namespace

TEST_F(RenderRectFrameTest, ARoleKeepsItsFirstFrameAndRecord)
{
    OvRenderRectBase *media = windowRect(rectAt(100, 50, 400, 300));
    media->setName(QStringLiteral("Clip"));
    QSignalSpy created(media, &OvRenderRectBase::frameCreateSignal);

    FRAME_PROPERTY first{0xff112233u, 1, FRAME_MODEL_DOTTED, 0, 0, 0, 0};
    ASSERT_TRUE(media->addSubFrame(OvRenderRectBase::Border, first, window.get()));
    OvRenderRectFrame *frame = media->subFrame(OvRenderRectBase::Border);
    ASSERT_NE(frame, nullptr);
    FRAME_PROPERTY second{0xffffffffu, 3, FRAME_MODEL_FILLED, 0, 0, 0, 0};
    EXPECT_TRUE(media->addSubFrame(OvRenderRectBase::Border, second, window.get()));

    EXPECT_EQ(media->subFrame(OvRenderRectBase::Border), frame);
    EXPECT_EQ(frame->frameProperty().borderColor, 0xff112233u);
    EXPECT_EQ(frame->frameProperty().frameModel, FRAME_MODEL_DOTTED);
    EXPECT_EQ(created.count(), 1);
    EXPECT_EQ(frame->name(), QStringLiteral("#Frame#Clip_边框"));
    EXPECT_TRUE(frame->isSilent());
    EXPECT_EQ(frame->info().sourceKind, st_RenderRectInfo::SourceFrame);
    EXPECT_TRUE(StageTest::samePointRect(frame->dstRect(), media->dstRect()));
    EXPECT_EQ(media->subFrame(OvRenderRectBase::TextMask), nullptr);
}

TEST_F(RenderRectFrameTest, FramesGoOnlyIntoCanvasesAndWindows)
{
    HalfSizeView view;
    OvRenderRectBase *media = rect(canvas.get(), st_RenderRectInfo::CanvasSpace, rectAt(100, 50, 400, 300), &view);
    OvRenderRealTexture texture;

    EXPECT_FALSE(media->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(), &texture));
    EXPECT_EQ(media->subFrame(OvRenderRectBase::Border), nullptr);

    // In the window, the frame lies where the view shows the rectangle.
    ASSERT_TRUE(media->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(), window.get()));
    OvRenderRectFrame *frame = media->subFrame(OvRenderRectBase::Border);
    EXPECT_EQ(frame->info().coordinateSpace, st_RenderRectInfo::WindowSpace);
    EXPECT_TRUE(StageTest::samePointRect(frame->dstRect(), rectAt(60, 25, 200, 150)));
    // On the canvas, the rectangle's own area.
    ASSERT_TRUE(media->addSubFrame(OvRenderRectBase::TextMask, OvRenderRectFrame::defaultProperty(), canvas.get()));
    OvRenderRectFrame *mask = media->subFrame(OvRenderRectBase::TextMask);
    EXPECT_EQ(mask->info().coordinateSpace, st_RenderRectInfo::CanvasSpace);
    EXPECT_TRUE(StageTest::samePointRect(mask->dstRect(), media->dstRect()));
}

TEST_F(RenderRectFrameTest, EditHandlesAndSelectionReachTheBorderRecord)
{
    OvRenderRectBase *bare = windowRect(rectAt(0, 0, 100, 100));
    bare->setEditEnabled(true);
    EXPECT_FALSE(bare->info().editEnabled);

    OvRenderRectBase *media = windowRect(rectAt(0, 0, 100, 100));
    OvRenderRectFrame *frame = border(media);
    FRAME_PROPERTY marked = frame->frameProperty();
    marked.handleFlags = 0x40;   // a status mark the handles leave alone
    media->setFrameProperty(OvRenderRectBase::Border, marked);

    struct Step { const char *what; std::function<void()> act; bool enabled; int word4; int word1; };
    const Step steps[] = {
        {"enable with the default handles", [&] { media->setEditEnabled(true); }, true, 0x43, 1},
        // The editor hands the other bits of word 4 over with the mode.
        {"mode 1 while enabled", [&] { media->setEditMode(0x41); }, true, 0x41, 1},
        {"disable", [&] { media->setEditEnabled(false); }, false, 0x40, 1},
        {"mode 2 while disabled", [&] { media->setEditMode(0x42); }, false, 0x40, 1},
        {"enable again takes mode 2", [&] { media->setEditEnabled(true); }, true, 0x42, 1},
        {"select", [&] { media->setSelected(true); }, true, 0x42, 3},
        {"unselect", [&] { media->setSelected(false); }, true, 0x42, 1},
    };
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(media->info().editEnabled, step.enabled) << step.what;
        EXPECT_EQ(frame->frameProperty().handleFlags, step.word4) << step.what;
        EXPECT_EQ(frame->frameProperty().borderWidth, step.word1) << step.what;
    }
    media->setFrameMode(OvRenderRectBase::Border, FRAME_MODEL_FILLED);
    EXPECT_EQ(frame->frameProperty().frameModel, FRAME_MODEL_FILLED);
}

TEST_F(RenderRectFrameTest, AFrameHandsOverItsAngle)
{
    OvRenderRectBase *media = windowRect(rectAt(0, 0, 100, 100));
    OvRenderRectFrame *frame = border(media);
    frame->rotate(90, false);
    EXPECT_FLOAT_EQ(frame->frameProperty().rotation, 90.0f);
}

TEST_F(RenderRectFrameTest, AGridCellTakesItsFractionUnturned)
{
    const PointRect cellArea = rectAt(300, 50, 200, 300);
    for (float angle : {0.0f, 30.0f, 90.0f}) {
        OvRenderRectBase *media = windowRect(rectAt(100, 50, 400, 300));
        border(media);
        media->info().angle = angle;   // the corners stay: only the cell's own turn could change
        auto *cell = static_cast<OvRenderRectFrame *>(media->addGrid({0.5f, 0, 0.5f, 1, QStringLiteral("B")}));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(StageTest::samePointRect(media->gridRect(cell), cellArea)) << angle;
        EXPECT_TRUE(StageTest::samePointRect(media->mapGridRegionToRect({0.5f, 0, 0.5f, 1, {}}),
                                             rectAt(200, 0, 200, 300)));
    }
    OvRenderRectBase *other = windowRect(rectAt(0, 0, 10, 10));
    EXPECT_TRUE(StageTest::samePointRect(other->gridRect(nullptr), PointRect{}));
}

TEST_F(RenderRectFrameTest, GridCellsNeedABorderAndFollowTheRectangle)
{
    HalfSizeView view;
    OvRenderRectBase *plain = windowRect(rectAt(0, 0, 100, 100), &view);
    EXPECT_EQ(plain->addGrid({0, 0, 1, 1, QStringLiteral("A")}), nullptr);

    // Without a mapper a window-space cell has no area yet.
    OvRenderRectBase *unmapped = windowRect(rectAt(100, 50, 400, 300));
    border(unmapped);
    OvRenderRectBase *lost = unmapped->addGrid({0, 0, 1, 1, QStringLiteral("A")});
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(StageTest::samePointRect(lost->dstRect(), PointRect{}));

    // On a canvas the cell is drawn where the view shows its area.
    OvRenderRectBase *media = rect(canvas.get(), st_RenderRectInfo::CanvasSpace, rectAt(100, 50, 400, 300), &view);
    ASSERT_TRUE(media->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(), window.get()));
    auto *cell = static_cast<OvRenderRectFrame *>(media->addGrid({0.5f, 0, 0.5f, 1, QStringLiteral("B")}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->info().destination, window.get());
    EXPECT_EQ(cell->name(), QStringLiteral("#Grid#Frame[Grid]->Window[Out]"));
    EXPECT_EQ(cell->frameText(OvRenderRectBase::gridLabelTextId), QStringLiteral("B"));
    EXPECT_TRUE(StageTest::samePointRect(cell->dstRect(), rectAt(160, 25, 100, 150)));

    media->dstRect() = rectAt(300, 250, 400, 300);
    media->updateGrid();
    EXPECT_TRUE(StageTest::samePointRect(cell->dstRect(), rectAt(260, 125, 100, 150)));
    EXPECT_EQ(cell->frameProperty().borderColor, 0xff8034ddu);
    EXPECT_EQ(cell->frameProperty().frameModel, FRAME_MODEL_OUTLINE);
    EXPECT_EQ(media->gridItems(), QList<OvRenderRectFrame *>{cell});

    media->clearGrid();
    EXPECT_TRUE(media->gridItems().isEmpty());
    EXPECT_TRUE(StageTest::samePointRect(media->gridRect(cell), PointRect{}));
}

TEST_F(RenderRectFrameTest, TextBoxesAreMeasuredInLiberationSans)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(16);
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));

    QFont liberation(QStringLiteral("Liberation Sans"));
    for (int pixels : {12, 16, 30}) {
        liberation.setPixelSize(pixels);
        const QFontMetrics metrics(liberation);
        for (const QString &text : {QStringLiteral("Output 1"), QStringLiteral("W"), QString()}) {
            const QSize box = OvRenderRectFrame::textBox(text, pixels);
            EXPECT_EQ(box.width(), metrics.horizontalAdvance(text) + 20) << pixels << qPrintable(text);
            EXPECT_EQ(box.height(), metrics.height() + 10) << pixels;
        }
    }
    EXPECT_GT(OvRenderRectFrame::textBox(QStringLiteral("WWWW"), 16).width(),
              OvRenderRectFrame::textBox(QStringLiteral("iiii"), 16).width());

    // Measured again on the main thread, which keeps the font's measure, and
    // on a thread of its own, which does not, a box is the same.
    const QSize first = OvRenderRectFrame::textBox(QStringLiteral("Screen4-16"), 16);
    QSize fromThread;
    std::thread worker([&] { fromThread = OvRenderRectFrame::textBox(QStringLiteral("Screen4-16"), 16); });
    worker.join();
    EXPECT_EQ(OvRenderRectFrame::textBox(QStringLiteral("Screen4-16"), 16), first);
    EXPECT_EQ(fromThread, first);

    // Kept boxes are dropped beyond a few thousand texts; a box measured
    // again after that is still the text's own.
    liberation.setPixelSize(16);
    const QFontMetrics metrics(liberation);
    for (int i = 0; i < 5000; ++i)
        OvRenderRectFrame::textBox(QStringLiteral("Screen%1").arg(i), 16);
    for (const QString &text : {QStringLiteral("Screen4-16"), QStringLiteral("Screen4999"), QStringLiteral("Output 1")})
        EXPECT_EQ(OvRenderRectFrame::textBox(text, 16).width(), metrics.horizontalAdvance(text) + 20) << qPrintable(text);
}

TEST_F(RenderRectFrameTest, FrameTextsAreKeptByIdWhileTheFrameHasAnObject)
{
    OvRenderRectBase *media = windowRect(rectAt(0, 0, 100, 100));
    OvRenderRectFrame *frame = border(media);
    frame->addFrameText(2, QStringLiteral("Clip"), 16, 0xffffffffu, 0xffffffu, 3, 3, true);
    frame->addFrameText(2, QStringLiteral("Other"), 16, 0xffffffffu, 0xffffffu, 3, 3, true);
    EXPECT_EQ(frame->frameText(2), QStringLiteral("Clip"));
    frame->updateFrameText(2, QStringLiteral("Clip 2"), 20);
    frame->updateFrameText(7, QStringLiteral("never added"), 20);
    EXPECT_EQ(frame->frameText(2), QStringLiteral("Clip 2"));
    EXPECT_TRUE(frame->frameText(7).isEmpty());
    frame->setFrameTextVisible(2, false);
    frame->removeFrameText(2);
    EXPECT_TRUE(frame->frameText(2).isEmpty());

    // A rectangle whose source is no frame object keeps no texts.
    OvRenderRectFrame loose(st_RenderRectInfo{});
    loose.addFrameText(2, QStringLiteral("Clip"), 16, 0xffffffffu, 0xffffffu, 3, 3, true);
    EXPECT_TRUE(loose.frameText(2).isEmpty());
    loose.destroy();
}
