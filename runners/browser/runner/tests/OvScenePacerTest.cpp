#include "runner/OvScenePacer.h"

#include "runner/OvPageUnderlay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGSimpleRectNode>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace scenepacertest {

// Asks for a new picture after every one it drew, as the engine's view does
// on every tick of its clock, only faster; a still one draws only once.
class RestlessItem : public QQuickItem
{
public:
    explicit RestlessItem(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents); }
    bool restless = true;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        auto *node = old ? static_cast<QSGSimpleRectNode *>(old) : new QSGSimpleRectNode;
        node->setRect(boundingRect());
        node->setColor(QColor(0x33, 0x66, 0x99));
        if (restless)
            update();
        return node;
    }
};

class CountedQuickWidget : public QQuickWidget
{
public:
    using QQuickWidget::QQuickWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QQuickWidget::paintEvent(event);
    }
};

// A window holding a Qt Quick widget with the restless item, drawn by the
// software scene graph the runner uses under Xvfb.
class PacedWindow
{
public:
    PacedWindow()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        quick = new CountedQuickWidget(&window);
        quick->setResizeMode(QQuickWidget::SizeRootObjectToView);
        layout->addWidget(quick);
        item = new RestlessItem(quick->quickWindow()->contentItem());
        item->setSize(QSizeF(64, 48));
        window.resize(64, 48);
        QObject::connect(quick->quickWindow(), &QQuickWindow::afterAnimating, quick,
                         [this] { renders.push_back(clock.nsecsElapsed()); });
        clock.start();
        window.show();
    }
    bool isSoftware() const
    {
        const QSGRendererInterface *renderer = quick->quickWindow()->rendererInterface();
        return renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
    }
    void turnEvents(int ms)
    {
        QElapsedTimer spent;
        spent.start();
        while (spent.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The shortest pause between two renders from `from` on, in ms.
    double shortestPause(size_t from) const
    {
        double shortest = 1e9;
        for (size_t i = from + 1; i < renders.size(); ++i)
            shortest = std::min(shortest, (renders[i] - renders[i - 1]) / 1e6);
        return shortest;
    }

    QWidget window;
    CountedQuickWidget *quick;
    RestlessItem *item;
    QElapsedTimer clock;
    std::vector<qint64> renders;
};

TEST(OvScenePacer, AWidgetThatAsksWithoutPauseDrawsOnceAnIntervalAndKeepsDrawing)
{
    PacedWindow paced;
    if (!paced.isSoftware())
        GTEST_SKIP() << "another scene graph was chosen first in this process";
    paced.turnEvents(400);
    const size_t unpaced = paced.renders.size();
    ASSERT_GT(unpaced, 10u) << "the item does not ask for pictures on its own";

    constexpr int interval = 40;
    OvScenePacer pacer(interval, nullptr);
    pacer.watch(paced.quick);
    paced.turnEvents(1000);
    const size_t pacedRenders = paced.renders.size() - unpaced;
    // The first pause counts from the last unpaced render.
    EXPECT_GE(paced.shortestPause(unpaced), interval - 1.0);
    EXPECT_GE(pacedRenders, 5u) << "the widget stopped drawing";
    EXPECT_GT(pacer.heldBackCount(), 0);

    // Let go, it draws as it asks again.
    pacer.watch(nullptr);
    const size_t before = paced.renders.size();
    paced.turnEvents(400);
    EXPECT_LT(paced.shortestPause(before), interval - 1.0);
}

TEST(OvScenePacer, AParkedWindowSkipsTheWidgetsPaintsButAFrameIsDrawnFromIt)
{
    PacedWindow paced;
    if (!paced.isSoftware())
        GTEST_SKIP() << "another scene graph was chosen first in this process";
    OvScenePacer pacer(30, nullptr);
    pacer.watch(paced.quick);
    OvPageUnderlay *underlay = OvPageUnderlay::install(paced.quick);
    ASSERT_NE(nullptr, underlay);
    paced.turnEvents(200);
    ASSERT_GT(paced.quick->paints, 0) << "a window on the screen paints its widget";

    paced.window.setProperty("parked", true);
    paced.turnEvents(50);
    const int parkedPaints = paced.quick->paints;
    const size_t parkedRenders = paced.renders.size();
    paced.quick->repaint();
    paced.turnEvents(200);
    EXPECT_EQ(parkedPaints, paced.quick->paints) << "painted into a window no one sees";
    EXPECT_GT(paced.renders.size(), parkedRenders) << "the scene stopped drawing while parked";

    QImage frame(64, 48, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    pacer.setDrawingFrame(true);
    paced.quick->render(&frame);
    pacer.setDrawingFrame(false);
    EXPECT_EQ(parkedPaints + 1, paced.quick->paints);
    EXPECT_EQ(qRgb(0x33, 0x66, 0x99), frame.pixel(32, 24) | 0xff000000u) << "the frame did not get the picture";

    // A still page draws nothing new: back on the screen, the window gets the
    // picture all the same.
    // The widget may have left the page out of its image meanwhile.
    paced.item->restless = false;
    underlay->setPageDrawn(false);
    paced.turnEvents(200);
    const int stillPaints = paced.quick->paints;
    paced.window.setProperty("parked", false);
    paced.turnEvents(200);
    EXPECT_GT(paced.quick->paints, stillPaints) << "back on the screen, the window lacks the page";
    EXPECT_TRUE(underlay->isPageDrawn()) << "back on the screen, the widget still leaves the page out";
    QImage shown(64, 48, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::black);
    paced.quick->render(&shown);
    EXPECT_EQ(qRgb(0x33, 0x66, 0x99), shown.pixel(32, 24) | 0xff000000u) << "back on the screen, the widget lacks the page";
}

// A parked window whose frames no one reads draws nothing: once a buffer is
// free again it draws within about an interval. On the screen it draws
// read or not: someone may be looking.
TEST(OvScenePacer, AParkedWindowDrawsOnlyWhileItsFramesAreRead)
{
    PacedWindow paced;
    if (!paced.isSoftware())
        GTEST_SKIP() << "another scene graph was chosen first in this process";
    constexpr int interval = 30;
    OvScenePacer pacer(interval, nullptr);
    bool read = false;
    pacer.setFrameWanted([&read] { return read; });
    pacer.watch(paced.quick);
    paced.turnEvents(200);
    ASSERT_GT(paced.renders.size(), 2u) << "on the screen the widget draws unread";

    paced.window.setProperty("parked", true);
    paced.turnEvents(2 * interval);
    const size_t unreadFrom = paced.renders.size();
    paced.turnEvents(400);
    EXPECT_EQ(paced.renders.size(), unreadFrom) << "drew pictures no one reads";

    read = true;
    paced.turnEvents(6 * interval);
    EXPECT_GT(paced.renders.size(), unreadFrom + 1) << "a read frame waits for the widget";
}

} // namespace scenepacertest
