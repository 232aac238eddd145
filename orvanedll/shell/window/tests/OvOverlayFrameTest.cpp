// The lock frame and the standby mask: their dimming, their bars up to the
// picture, and when the main window shows them.
#include "shell/window/OvGlobalLockFrame.h"
#include "shell/window/OvStandbyMask.h"

#include "support/OvTestPaths.h"
#include "widgets/OvToolButton.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {
QImage paintOf(QWidget &overlay)
{
    overlay.resize(1000, 600);
    QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}
}

TEST(OverlayFrame, BarsLeadFromTheEdgesToThePicture)
{
    OvGlobalLockFrame lock;
    const QImage image = paintOf(lock);
    const QRgb bar = QColor(0, 37, 68).rgb();
    for (int x : {0, 311, 688, 999})
        EXPECT_EQ(image.pixel(x, 298) | 0xff000000, bar) << x;
    EXPECT_EQ(image.pixel(5, 297) | 0xff000000, image.pixel(5, 100) | 0xff000000);
    EXPECT_NE(image.pixel(5, 302) | 0xff000000, bar);
    EXPECT_NE(image.pixel(312, 298) | 0xff000000, bar);
    EXPECT_EQ(lock.button()->size(), QSize(80, 100));
}

TEST(OverlayFrame, LockDimsMoreThanStandby)
{
    OvGlobalLockFrame lock;
    OvStandbyMask standby;
    EXPECT_EQ(lock.dimming().alpha(), 200);
    EXPECT_EQ(standby.dimming().alpha(), 100);
    EXPECT_EQ(qAlpha(paintOf(lock).pixel(5, 5)), 200);
    EXPECT_EQ(qAlpha(paintOf(standby).pixel(5, 5)), 100);
    EXPECT_EQ(standby.button()->text(), QStringLiteral("点击切为主端"));
    EXPECT_EQ(standby.button()->size(), QSize(140, 118));
}

TEST(OverlayFrame, PictureAndButtonStayOpaqueInTheMiddle)
{
    OvGlobalLockFrame lock;
    OvStandbyMask standby;
    for (QWidget *overlay : {static_cast<QWidget *>(&lock), static_cast<QWidget *>(&standby)}) {
        overlay->resize(1000, 600);
        overlay->show();   // lays the picture out in the middle
        QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        overlay->render(&image);
        image.save(OvTest::buildDir() + QStringLiteral("/orvane_%1.png").arg(overlay->metaObject()->className()));
        EXPECT_EQ(qAlpha(image.pixel(500, 200)), 255) << overlay->metaObject()->className();
        overlay->hide();
    }
    // The standby text sits under the icon, in the lower part of the button.
    QImage button(standby.button()->size(), QImage::Format_ARGB32_Premultiplied);
    button.fill(Qt::transparent);
    standby.button()->render(&button);
    int firstTextRow = -1;
    for (int y = 0; y < button.height() && firstTextRow < 0; ++y)
        for (int x = 0; x < button.width(); ++x)
            if (qAlpha(button.pixel(x, y)) > 0 && y >= 70) {
                firstTextRow = y;
                break;
            }
    EXPECT_GE(firstTextRow, 70);
}

TEST(OverlayFrame, StandbyButtonFitsItsTextInEveryLanguage)
{
    OvStandbyMask standby;
    const QFont font = standby.button()->font();
    const QFontMetrics metrics(font);
    // The Chinese text fits the picture's own 140 pixels; the English one
    // ("Click to become the master") widens the button, within the picture.
    EXPECT_EQ(standby.button()->width(), 140);
    for (const QString &text : {QStringLiteral("点击切为主端"), QStringLiteral("Click to become the master")}) {
        const int width = OvStandbyMask::buttonWidthFor(text, font);
        EXPECT_GE(width, metrics.horizontalAdvance(text)) << qPrintable(text);
        EXPECT_LE(width, OvOverlayFrame::pictureSize) << qPrintable(text);
    }
    EXPECT_GT(OvStandbyMask::buttonWidthFor(QStringLiteral("Click to become the master"), font), 140);
    // A text longer than the picture wraps under the icon instead of growing.
    EXPECT_LE(OvStandbyMask::buttonWidthFor(QString(80, QLatin1Char('W')), font), OvOverlayFrame::pictureSize);
}
