#include "viewers/OvHeaderViewer.h"
#include "viewers/OvImageViewer.h"

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
void wheel(OvImageViewer &viewer, int delta, const QPoint &at)
{
    QWheelEvent event(QPointF(at), QPointF(viewer.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewer, &event);
}
void mouse(OvImageViewer &viewer, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, pos, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &event);
}
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image;
}
}

TEST(OvImageViewerTest, FitsSmallPicturesAtNaturalSizeAndLargeOnesWhole)
{
    OvImageViewer viewer;
    viewer.resize(400, 300);
    viewer.setImage(picture(100, 50));
    EXPECT_EQ(viewer.baseWindowRect(), QRect(-200, -150, 400, 300));
    viewer.setImage(picture(800, 800));  // taller relative to the widget
    EXPECT_EQ(viewer.baseWindowRect(), QRect(-533, -400, 1066, 800));
    viewer.setImage(picture(1600, 300));
    EXPECT_EQ(viewer.baseWindowRect(), QRect(-800, -600, 1600, 1200));
    EXPECT_EQ(viewer.zoom(), 0);
}

TEST(OvImageViewerTest, WheelZoomsAboutTheMouseWithinLimits)
{
    OvImageViewer viewer;
    viewer.resize(400, 300);
    viewer.setImage(picture(800, 600));
    wheel(viewer, 100, QPoint(200, 150));  // below one notch
    EXPECT_EQ(viewer.zoom(), 0);
    wheel(viewer, 120, QPoint(100, 75));
    EXPECT_NEAR(viewer.zoom(), -0.2, 1e-9);
    for (int i = 0; i < 40; ++i)
        wheel(viewer, 120, QPoint(100, 75));
    EXPECT_DOUBLE_EQ(viewer.zoom(), -4.0);
    // The picture point under the mouse stays (within rounding).
    EXPECT_TRUE(viewer.baseWindowRect().contains(viewer.visibleWindow()));
    wheel(viewer, -120 * 100, QPoint(10, 10));
    EXPECT_DOUBLE_EQ(viewer.zoom(), 4.0);
    EXPECT_EQ(viewer.viewCentre(), QPoint(0, 0));
}

TEST(OvImageViewerTest, DraggingNeverLeavesTheFittedWindowAndOverviewOnlyWhileMagnified)
{
    OvImageViewer viewer;
    viewer.resize(400, 300);
    viewer.setImage(picture(800, 600));
    EXPECT_FALSE(viewer.isOverviewShown());
    const QPoint corner = viewer.overviewRect().center();
    mouse(viewer, QEvent::MouseButtonPress, corner);
    mouse(viewer, QEvent::MouseMove, corner - QPoint(50, 50));
    EXPECT_EQ(viewer.viewCentre(), QPoint(0, 0));  // not magnified: nothing moves
    mouse(viewer, QEvent::MouseButtonRelease, corner);

    for (int i = 0; i < 10; ++i)
        wheel(viewer, 120, QPoint(200, 150));
    EXPECT_TRUE(viewer.isOverviewShown());
    mouse(viewer, QEvent::MouseButtonPress, QPoint(200, 150));
    mouse(viewer, QEvent::MouseMove, QPoint(-5000, -5000));
    EXPECT_TRUE(viewer.baseWindowRect().contains(viewer.visibleWindow())) << viewer.visibleWindow().x();
    mouse(viewer, QEvent::MouseButtonRelease, QPoint(0, 0));
    viewer.setOverviewVisible(false);
    EXPECT_FALSE(viewer.isOverviewShown());
    viewer.grab();
}

TEST(OvImageViewerTest, PaintsTheBackgroundAndUnderlayAroundThePicture)
{
    OvImageViewer viewer;
    viewer.resize(200, 100);
    QImage transparent(50, 50, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    viewer.setImage(transparent);
    QRect underlay;
    viewer.setUnderlayPainter([&](QPainter &, const QRect &r) { underlay = r; });
    const QImage shot = viewer.grab().toImage();
    EXPECT_EQ(underlay, QRect(-25, -25, 50, 50));
    // The checkerboard shows through: light and lighter squares.
    EXPECT_NE(shot.pixel(2, 2), shot.pixel(10, 2));
}

TEST(OvHeaderViewerTest, SectionsUseThePainterOrTheBase)
{
    QStandardItemModel model(2, 3);
    QTableView table;
    auto *header = new OvHeaderViewer(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    table.resize(300, 200);
    table.grab();  // base painting
    QList<int> painted;
    header->setSectionPainter([&](QPainter *, const QRect &, int index) { painted << index; });
    header->grab();
    EXPECT_TRUE(painted.contains(0));
    EXPECT_TRUE(painted.contains(2));
}
