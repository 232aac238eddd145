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

} // namespace pageunderlaytest
