#include "runner/OvPageUnderlay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pageunderlaytest {

// Draws a picture as the engine hands its page to the scene graph: an image
// node over a texture made from a premultiplied picture with an alpha
// channel, whose pixels are opaque.
class PictureItem : public QQuickItem
{
public:
    explicit PictureItem(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents); }
    void show(const QImage &next)
    {
        picture = next;
        changed = true;
        update();
    }
    int updates = 0;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        ++updates;
        if (picture.isNull()) {
            delete old;
            return nullptr;
        }
        auto *node = old ? static_cast<QSGImageNode *>(old) : window()->createImageNode();
        if (changed) {
            node->setTexture(window()->createTextureFromImage(picture));
            node->setOwnsTexture(true);
            changed = false;
        }
        node->setRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
        node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
        return node;
    }

private:
    QImage picture;
    bool changed = false;
};

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A Qt Quick widget on the software scene graph, its clear colour the page's
// background, with the picture item and an underlay.
class UnderlaidWidget
{
public:
    explicit UnderlaidWidget(QColor clear = Qt::white)
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        quick = new QQuickWidget(&window);
        quick->setClearColor(clear);
        layout->addWidget(quick);
        item = new PictureItem(quick->quickWindow()->contentItem());
        item->setSize(QSizeF(size));
        underlay = OvPageUnderlay::install(quick);
        window.resize(size);
        window.show();
    }
    bool isSoftware() const
    {
        const QSGRendererInterface *renderer = quick->quickWindow()->rendererInterface();
        return renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
    }
    // Shows `picture` and waits until the widget drew it.
    bool showAndDraw(const QImage &picture)
    {
        const int before = item->updates;
        item->show(picture);
        QElapsedTimer spent;
        spent.start();
        while (item->updates == before && spent.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The render follows the sync that updated the item at once.
        QCoreApplication::processEvents();
        return item->updates > before;
    }
    // What the widget's own image holds, as a paint of the window shows it.
    QImage shown()
    {
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(qRgb(1, 2, 3));
        quick->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        return frame;
    }

    static constexpr QSize size{96, 64};
    QWidget window;
    QQuickWidget *quick;
    PictureItem *item;
    OvPageUnderlay *underlay;
};

TEST(OvPageUnderlay, APictureCoveringTheWidgetIsDrawnWithoutClearingAndAnUncoveredPartIsCleared)
{
    UnderlaidWidget widget;
    if (!widget.isSoftware())
        GTEST_SKIP() << "another scene graph was chosen first in this process";
    ASSERT_NE(widget.underlay, nullptr);
    EXPECT_EQ(widget.underlay, OvPageUnderlay::install(widget.quick)) << "a second underlay was put in";

    const QRgb page = qRgb(0x33, 0x66, 0x99);
    const QRgb other = qRgb(0xff, 0xcc, 0x00);
    struct Step
    {
        const char *what;
        QSize picture;
        QRgb colour;
        bool clears;
    };
    // Each picture after the one before; the corner outside the smaller
    // pictures must show the background, not what the last picture left.
    const Step steps[] = {
        {"the first picture, covering", UnderlaidWidget::size, page, false},
        {"the next picture, covering", UnderlaidWidget::size, other, false},
        {"a smaller picture", QSize(48, 32), page, true},
        {"covering again", UnderlaidWidget::size, other, false},
    };
    for (const Step &step : steps) {
        const int clearsBefore = widget.underlay->clearCount();
        ASSERT_TRUE(widget.showAndDraw(filled(step.picture, step.colour))) << step.what;
        const QImage shown = widget.shown();
        EXPECT_EQ(step.colour, shown.pixel(2, 2)) << step.what;
        const QRgb corner = shown.pixel(UnderlaidWidget::size.width() - 2, UnderlaidWidget::size.height() - 2);
        EXPECT_EQ(step.picture == UnderlaidWidget::size ? step.colour : qRgb(255, 255, 255), corner) << step.what;
        EXPECT_EQ(step.clears, widget.underlay->clearCount() > clearsBefore) << step.what;
    }
}

TEST(OvPageUnderlay, WithoutAPictureOrUnderATransparentBackgroundTheWidgetIsCleared)
{
    {
        UnderlaidWidget widget;
        if (!widget.isSoftware())
            GTEST_SKIP() << "another scene graph was chosen first in this process";
        ASSERT_TRUE(widget.showAndDraw(filled(UnderlaidWidget::size, qRgb(0x33, 0x66, 0x99))));
        ASSERT_TRUE(widget.showAndDraw(QImage()));
        EXPECT_EQ(qRgb(255, 255, 255), widget.shown().pixel(48, 32)) << "the picture taken away stayed";
    }
    // A page whose background lets the desktop through may hand pictures
    // with transparent pixels: what lies below them is cleared each time.
    UnderlaidWidget widget(Qt::transparent);
    const int clearsBefore = widget.underlay->clearCount();
    QImage half = filled(UnderlaidWidget::size, qRgb(0x33, 0x66, 0x99));
    for (int y = 0; y < half.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(half.scanLine(y)) + half.width() / 2, half.width() / 2, 0u);
    ASSERT_TRUE(widget.showAndDraw(filled(UnderlaidWidget::size, qRgb(0xff, 0xcc, 0x00))));
    ASSERT_TRUE(widget.showAndDraw(half));
    const QImage shown = widget.shown();
    EXPECT_EQ(qRgb(0x33, 0x66, 0x99), shown.pixel(2, 2));
    EXPECT_NE(qRgb(0xff, 0xcc, 0x00), shown.pixel(90, 2)) << "the picture before showed through a transparent part";
    EXPECT_GT(widget.underlay->clearCount(), clearsBefore);
}

// A picture whose every pixel differs from its neighbours in each row and
// column: a row copied to the wrong place or a pixel shifted shows.
QImage patterned(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) & 0xff));
    }
    return image;
}

QImage frameOf(QSize size)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(qRgb(1, 2, 3));
    return frame;
}

TEST(OvPageUnderlay, AFrameIsCopiedFromTheEnginesPictureOnlyWhenItIsTheWholePage)
{
    const QSize size = UnderlaidWidget::size;
    struct Case
    {
        const char *what;
        QColor clear;
        QSize picture;
        QPointF at;
        QSize frame;
        bool copied;
    };
    const Case cases[] = {
        {"the whole page", Qt::white, size, {}, size, true},
        {"a smaller picture", Qt::white, QSize(48, 32), {}, size, false},
        {"a larger picture", Qt::white, QSize(128, 96), {}, size, false},
        {"a frame of another size", Qt::white, size, {}, QSize(48, 32), false},
        {"a moved picture", Qt::white, size, {4, 0}, size, false},
        {"under a transparent background", Qt::transparent, size, {}, size, false},
    };
    for (const Case &test : cases) {
        UnderlaidWidget widget(test.clear);
        if (!widget.isSoftware())
            GTEST_SKIP() << "another scene graph was chosen first in this process";
        widget.item->setPosition(test.at);
        const QImage picture = patterned(test.picture);
        ASSERT_TRUE(widget.showAndDraw(picture)) << test.what;
        QImage frame = frameOf(test.frame);
        EXPECT_EQ(test.copied, widget.underlay->copyPicture(frame.bits(), test.frame)) << test.what;
        EXPECT_EQ(test.copied ? picture : frameOf(test.frame), frame) << test.what << ": the frame holds the wrong pixels";
    }
    UnderlaidWidget empty;
    QImage frame = frameOf(size);
    EXPECT_FALSE(empty.underlay->copyPicture(frame.bits(), size)) << "a frame was copied before any picture";
}

TEST(OvPageUnderlay, ThePageLeftOutOfTheWidgetStillReachesTheFramesAndIsDrawnAgainWhenAsked)
{
    UnderlaidWidget widget;
    if (!widget.isSoftware())
        GTEST_SKIP() << "another scene graph was chosen first in this process";
    const QRgb first = qRgb(0x33, 0x66, 0x99);
    const QRgb next = qRgb(0xff, 0xcc, 0x00);
    ASSERT_TRUE(widget.showAndDraw(filled(UnderlaidWidget::size, first)));
    widget.underlay->setPageDrawn(false);
    ASSERT_TRUE(widget.showAndDraw(patterned(UnderlaidWidget::size)));
    EXPECT_EQ(first, widget.shown().pixel(48, 32)) << "the widget drew the page left out";
    QImage frame = frameOf(UnderlaidWidget::size);
    ASSERT_TRUE(widget.underlay->copyPicture(frame.bits(), UnderlaidWidget::size));
    EXPECT_EQ(patterned(UnderlaidWidget::size), frame) << "the frame missed the picture the widget left out";

    widget.underlay->setPageDrawn(true);
    ASSERT_TRUE(widget.showAndDraw(filled(UnderlaidWidget::size, next)));
    EXPECT_EQ(next, widget.shown().pixel(48, 32)) << "the page was not drawn again";

    // A resized widget shows the page again: frames come from its image
    // until a picture of the new size arrives.
    widget.underlay->setPageDrawn(false);
    widget.window.resize(UnderlaidWidget::size + QSize(16, 16));
    QElapsedTimer spent;
    spent.start();
    while (!widget.underlay->isPageDrawn() && spent.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(widget.underlay->isPageDrawn());
}

} // namespace pageunderlaytest
