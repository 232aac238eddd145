#include "shell/OvShellHelpers.h"
#include "shell/OvShellStyleSheets.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ShellHelpers, FormatFileSizeTable)
{
    struct Case { qint64 bytes; const char *text; };
    const qint64 kib = 1024;
    const Case cases[] = {{-1, "未知"},
                          {0, "0Bytes"},
                          {1023, "1023Bytes"},
                          {1536, "1.50KB"},
                          {kib * kib, "1.00M"},
                          {5 * kib * kib * kib, "5.00G"},
                          {2 * kib * kib * kib * kib, "2.00T"}};
    for (const Case &c : cases)
        EXPECT_EQ(formatFileSize(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(ShellHelpers, FormatDurationTable)
{
    EXPECT_EQ(formatDuration(3725000), QStringLiteral("01:02:05"));
    EXPECT_EQ(formatDuration(90000000), QStringLiteral("25:00:00"));
    EXPECT_EQ(formatDuration(999), QStringLiteral("00:00:00"));
    EXPECT_EQ(formatDuration(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(formatDuration(359999999), QStringLiteral("99:59:59"));
    EXPECT_EQ(formatDuration(360000000), QStringLiteral("100:00:00"));
}

TEST(ShellHelpers, TruncationTable)
{
    EXPECT_EQ(truncateText(QStringLiteral("0123456789"), 10), QStringLiteral("0123456789"));
    EXPECT_EQ(truncateText(QStringLiteral("0123456789"), 4), QStringLiteral("0123..."));
    // Three bytes per Chinese character: a cut inside one steps back.
    EXPECT_EQ(truncateLocal8Bit(QStringLiteral("媒体文件"), 7), QStringLiteral("媒体..."));
    EXPECT_EQ(truncateLocal8Bit(QStringLiteral("媒体文件"), 12), QStringLiteral("媒体文件"));
    EXPECT_EQ(truncateLocal8Bit(QStringLiteral("abc"), 2), QStringLiteral("ab..."));
    EXPECT_EQ(wideToText(L"宽字符"), QStringLiteral("宽字符"));
    EXPECT_EQ(wideToText(static_cast<const wchar_t *>(nullptr)), QString());
}

TEST(ShellHelpers, ElidingKeepsTheSuffixWhole)
{
    QFont font;
    font.setPixelSize(12);
    const QString name = QStringLiteral("a very long name of a concert recording from last night.mp4");
    const QString elided = elideFileName(name, font, 120);
    EXPECT_TRUE(elided.endsWith(QStringLiteral(".mp4")));
    EXPECT_LT(elided.size(), name.size());
    EXPECT_EQ(elideFileName(QStringLiteral("a.mp4"), font, 500), QStringLiteral("a.mp4"));
    EXPECT_EQ(elideText(QStringLiteral("short"), font, 500), QStringLiteral("short"));
    EXPECT_NE(elideText(name, font, 60), name);
}

TEST(ShellHelpers, FitAspectSizeTable)
{
    int w = 0;
    int h = 0;
    float aspect = 16.0f / 15.0f;
    fitAspectSize(720, 576, aspect, w, h);
    EXPECT_NEAR(aspect, 4.0f / 3.0f, 1e-5);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 540);

    aspect = 1.0f;
    fitAspectSize(721, 577, aspect, w, h);
    EXPECT_EQ(aspect, 1.0f);
    EXPECT_EQ(w, 721);
    EXPECT_EQ(h, 577);

    aspect = 0.75f;   // taller pixels: the width shrinks
    fitAspectSize(1000, 500, aspect, w, h);
    EXPECT_EQ(h, 500);
    EXPECT_EQ(w, 750);
}

TEST(ShellHelpers, FitCenteredOffsetsTable)
{
    int x = -1;
    int y = -1;
    fitCenteredOffsets(1000, 1000, 1920, 1080, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 219);
    fitCenteredOffsets(1000, 500, 500, 500, x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 0);
}

TEST(ShellHelpers, GeometryTable)
{
    const QPointF turned = rotatePoint(QPointF(10, 0), QPointF(0, 0), 90.0f);
    EXPECT_NEAR(turned.x(), 0.0, 1e-4);
    EXPECT_NEAR(turned.y(), 10.0, 1e-4);
    EXPECT_FLOAT_EQ(vectorLength(3, 4), 5.0f);
    EXPECT_FLOAT_EQ(pointDistance(QPointF(0.9, 0.9), QPointF(3.9, 4.9)), 5.0f);
    EXPECT_EQ(centeredRect(QRect(0, 0, 100, 60), QSize(50, 40)), QRect(25, 10, 50, 40));
    EXPECT_EQ(centeredRect(QRect(0, 0, 100, 60), QSize(200, 40)), QRect(0, 10, 100, 40));

    const OvQuad frame = {QPointF(10, 10), QPointF(110, 10), QPointF(10, 60), QPointF(110, 60)};
    const PointRect rect = pointRectFromPoints(frame);
    EXPECT_EQ(rectWidth(rect), 100);
    EXPECT_EQ(rectHeight(rect), 50);
    EXPECT_EQ(pointRectToPoints(rect), frame);

    const OvQuad inside = {QPointF(10, 10), QPointF(30, 15), QPointF(10, 60), QPointF(110, 60)};
    const OvQuad measured = measurePointRect(frame, inside);
    EXPECT_NEAR(measured[1].x(), 20, 1e-9);
    EXPECT_NEAR(measured[1].y(), 5, 1e-9);
    EXPECT_NEAR(measured[3].x(), 100, 1e-9);
    EXPECT_NEAR(measured[3].y(), 50, 1e-9);

    // A frame turned by 90 degrees measures along its own edges.
    const OvQuad turnedFrame = {QPointF(0, 0), QPointF(0, 100), QPointF(-50, 0), QPointF(-50, 100)};
    const OvQuad along = measurePointRect(turnedFrame, {QPointF(0, 20), QPointF(-5, 0), QPointF(), QPointF()});
    EXPECT_NEAR(along[0].x(), 20, 1e-9);
    EXPECT_NEAR(along[0].y(), 0, 1e-9);
    EXPECT_NEAR(along[1].x(), 0, 1e-9);
    EXPECT_NEAR(along[1].y(), 5, 1e-9);
}

TEST(ShellHelpers, ColourWordsTable)
{
    EXPECT_EQ(colorToArgb(QColor(1, 2, 3, 4)), 0x04010203u);
    EXPECT_EQ(colorFromArgb(0x80FF1020u), QColor(0xFF, 0x10, 0x20, 0x80));
    EXPECT_EQ(toRgb(1, 2, 3), 0xFF010203u);
    EXPECT_EQ(colorFromArgb(colorToArgb(QColor(9, 8, 7, 6))), QColor(9, 8, 7, 6));
}

TEST(ShellHelpers, IconFromStripCutsFourStates)
{
    QTemporaryDir dir;
    QImage strip(400, 50, QImage::Format_ARGB32);
    const QColor colours[] = {Qt::gray, Qt::white, Qt::blue, Qt::red};
    QPainter painter(&strip);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(i * 100, 0, 100, 50, colours[i]);
    painter.end();
    const QString path = dir.filePath(QStringLiteral("strip.png"));
    ASSERT_TRUE(strip.save(path));
    const QIcon icon = iconFromStrip(path);
    const QIcon::Mode modes[] = {QIcon::Disabled, QIcon::Normal, QIcon::Active, QIcon::Selected};
    for (int i = 0; i < 4; ++i) {
        const QImage image = icon.pixmap(QSize(100, 50), modes[i]).toImage();
        EXPECT_EQ(image.size(), QSize(100, 50)) << i;
        EXPECT_EQ(image.pixelColor(50, 25), colours[i]) << i;
    }
    EXPECT_TRUE(iconFromStrip(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

TEST(ShellStyleSheets, TablePathsAndApplication)
{
    EXPECT_EQ(styleSheetPath(0), QStringLiteral(":/Orvane/Resources/qss_window_orvane.qss"));
    EXPECT_EQ(styleSheetPath(3), QStringLiteral(":/Orvane/Resources/qss_dlg_display_defualt.qss"));
    EXPECT_EQ(styleSheetPath(8), QStringLiteral(":/Orvane/Resources/qss_dlg_device_selection.qss"));
    EXPECT_EQ(styleSheetPath(9), QStringLiteral(":/Orvane/Resources/qss_dlg_network_status_panel.qss"));
    EXPECT_EQ(styleSheetPath(10), QStringLiteral(":/Orvane/Resources/"));
    QWidget widget;
    for (int id = 0; id <= 9; ++id) {
        widget.setStyleSheet(QString());
        applyStyleSheet(id, &widget);
        EXPECT_FALSE(widget.styleSheet().isEmpty()) << id;
    }
    applyStyleSheet(10, &widget);
    EXPECT_TRUE(widget.styleSheet().isEmpty());
    applyStyleSheet(0, nullptr);
    EXPECT_TRUE(loadApplicationStyleSheet().contains(QStringLiteral("QMainWindow")));
}
