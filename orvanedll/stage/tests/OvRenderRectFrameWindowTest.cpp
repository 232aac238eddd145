// Frames and grid cells on a real X window through the real player core:
// a rectangle's border frame and a grid cell over its right half are drawn
// where the rectangle and the cell's fraction put them, in their colours.
#include "StageTestSupport.h"
#include "StageWindowPicture.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"

#include "media/OvRenderRectOwner.h"
#include "support/OvCoreCanvas.h"
#include "support/OvXvfbChildRun.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

using namespace OvPointRectGeometry;

namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 360;
const QRgb kBorderColour = qRgb(0x00, 0xff, 0xff);
const QRgb kCellColour = qRgb(0x80, 0x34, 0xdd);

// The editor's view shows the rectangle's space unchanged.
class SameView : public OvPointRectMapper
{
public:
    PointRect mapToView(const PointRect &rect) const override { return rect; }
    PointRect mapToCanvas(const PointRect &rect) const override { return rect; }
};

// Whether a pixel of the colour lies within two pixels across of the
// vertical line at x (the line's own width is the core's).
bool lineAt(const QImage &picture, int x, int y, QRgb colour)
{
    for (int dx = -2; dx <= 2; ++dx) {
        if (OvTest::nearColour(picture.pixel(x + dx, y), colour))
            return true;
    }
    return false;
}

} // namespace

TEST(RenderRectFrameWindow, ABorderAndAGridCellOnARealXWindow)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QProcessEnvironment engine;
    engine.insert(QStringLiteral("OV_STAGE_RENDER_ENGINE"), QStringLiteral("3"));
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("RenderRectFrameWindowChild.*"), 1024, 768, engine);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(RenderRectFrameWindowChild, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    if (!StageTest::RealBinding::player())
        GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    QWidget widget;
    widget.setGeometry(40, 30, kViewWidth, kViewHeight);
    widget.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); }, 5000));
    OvRenderWindow window(&widget);
    window.setName(QStringLiteral("Main"));
    window.resize(kViewWidth, kViewHeight);

    OvRenderRectOwner owner;
    SameView view;
    st_RenderRectInfo info;
    info.owner = &owner;
    info.destination = &window;
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.dstRect = rectAt(100, 40, 400, 280);
    info.mapper = &view;
    OvRenderRectBase *media = OvRenderRectManager::instance()->addRenderRect(info);
    ASSERT_TRUE(media->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(), &window));
    auto *cell = static_cast<OvRenderRectFrame *>(media->addGrid({0.5f, 0, 0.5f, 1, QStringLiteral("Cell B")}));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(StageTest::samePointRect(cell->dstRect(), rectAt(300, 40, 200, 280)));

    QImage picture;
    constexpr int y = 180;
    // Light pixels around the row in a column range.
    const auto lightPixels = [&picture](int fromX, int toX) {
        int count = 0;
        for (int py = y - 15; py <= y + 15; ++py)
            for (int px = fromX; px <= toX; ++px)
                count += qGray(picture.pixel(px, py)) > 40;
        return count;
    };
    // The label can come a frame after the lines on a loaded machine.
    const bool drawn = QTest::qWaitFor([&] {
        picture = StageTest::windowPicture(widget, QSize(kViewWidth, kViewHeight));
        return !picture.isNull() && lineAt(picture, 100, y, kBorderColour) && lineAt(picture, 300, y, kCellColour)
               && lightPixels(350, 450) > 20;
    }, 20000);
    picture.save(QStringLiteral("/tmp/s51a_frame_grid_window.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(lineAt(picture, 100, y, kBorderColour) && lineAt(picture, 300, y, kCellColour))
        << "no border at x 100 or no cell at x 300";
    EXPECT_TRUE(lineAt(picture, 500, y, kCellColour) || lineAt(picture, 500, y, kBorderColour)) << "the right edge";
    EXPECT_FALSE(lineAt(picture, 200, y, kBorderColour) || lineAt(picture, 200, y, kCellColour)) << "inside the left half";
    // The cell's label sits in the middle of the cell, in grey.
    const int labelPixels = lightPixels(350, 450);
    const int leftHalfPixels = lightPixels(150, 250);
    EXPECT_TRUE(drawn);
    EXPECT_GT(labelPixels, 20) << "no label in the cell";
    EXPECT_EQ(leftHalfPixels, 0);

    OvRenderRectManager::instance()->removeRenderRect(media);
}
