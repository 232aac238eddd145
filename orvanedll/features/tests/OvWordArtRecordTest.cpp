// The word-art settings record in its stored form, and the painting
// helpers the setter shares: gradient re-fit and drop shadow.
#include "WordArtTestSupport.h"

#include "features/wordart/OvWordArtPainting.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace RovivizeRore;
using namespace WordArtTest;

namespace {

QByteArray written(const OvRovivizeRoreInfo &info)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    writeWordArtStyle(stream, info);
    return bytes;
}

OvRovivizeRoreInfo unusual()
{
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("two\nlines"));
    info.underline = true;
    info.alignment = Qt::AlignRight | Qt::AlignTop;
    info.backgroundColor = QColor(1, 2, 3, 4);
    QLinearGradient gradient(0, 0, 10, 10);
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::blue);
    info.fillBrush = QBrush(gradient);
    info.textureImage = QImage(8, 8, QImage::Format_ARGB32);
    info.textureImage.fill(Qt::green);
    info.outlineEnabled = true;
    info.outlinePen = QPen(Qt::cyan, 5.5);
    info.shadowEnabled = true;
    info.shadowOffsetX = -3;
    info.shadowOffsetY = 12.5;
    info.shadowBlur = 4;
    info.shadowColor = Qt::magenta;
    info.transitionIndex = 37;
    info.transitionDuration = 1234;
    info.stayDuration = 0;
    info.horizontalScroll = true;
    info.scrollOffset = 9;
    info.scrollSpeed = 11;
    info.scrollGap = 0;
    return info;
}

} // namespace

TEST(OvRovivizeRoreInfo, DefaultsOfANewItem)
{
    const OvRovivizeRoreInfo info;
    EXPECT_EQ(info.font.family(), QStringLiteral("方正舒体"));
    EXPECT_EQ(info.font.pointSize(), 70);
    EXPECT_EQ(info.alignment, 0x84);
    EXPECT_EQ(info.displaySize, QSize(1920, 300));
    EXPECT_EQ(info.text, QStringLiteral("请输入内容"));
    EXPECT_EQ(info.outlinePen.color(), QColor(255, 255, 255, 60));
    EXPECT_EQ(info.outlinePen.joinStyle(), Qt::BevelJoin);
}

TEST(OvRovivizeRoreInfo, WrittenAndReadBackEqualsExceptTheStrip)
{
    OvRovivizeRoreInfo textured = unusual();
    QImage texture(5, 3, QImage::Format_ARGB32);
    texture.fill(QColor(200, 100, 50));
    textured.fillBrush = QBrush(texture);
    for (const OvRovivizeRoreInfo &original : {unusual(), textured}) {
        OvRovivizeRoreInfo read;
        read.scrollStrip = QImage(3, 3, QImage::Format_ARGB32);
        const QImage strip = read.scrollStrip;
        QDataStream stream(written(original));
        readWordArtStyle(stream, read);
        ASSERT_EQ(stream.status(), QDataStream::Ok);
        EXPECT_TRUE(read == original) << "brush style " << original.fillBrush.style();
        EXPECT_EQ(read.scrollStrip, strip) << "the strip is never read";
    }
}

TEST(OvRovivizeRoreInfo, TheSecondBrushIsTheOneRead)
{
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(info.alignment) << qint32(info.transitionIndex) << qint32(info.transitionDuration)
        << info.backgroundColor << info.textureImage << QBrush(Qt::red) << QBrush(Qt::blue) << info.font
        << info.outlineEnabled << info.outlinePen << info.shadowBlur << info.shadowColor << info.shadowEnabled
        << info.shadowOffsetX << info.shadowOffsetY << info.displaySize << qint32(info.stayDuration) << info.text
        << info.underline << info.horizontalScroll << qint32(0) << qint32(5) << qint32(50);
    OvRovivizeRoreInfo read;
    QDataStream in(bytes);
    readWordArtStyle(in, read);
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(read.fillBrush.color(), QColor(Qt::blue));
}

TEST(OvRovivizeRoreInfo, DamagedOrOutOfBoundsRecordsLeaveTheTargetAlone)
{
    const QByteArray good = written(unusual());
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    OvRovivizeRoreInfo huge = unusual();
    huge.displaySize = QSize(100000, 10);
    OvRovivizeRoreInfo badIndex = unusual();
    badIndex.transitionIndex = 38;
    OvRovivizeRoreInfo negativeSpeed = unusual();
    negativeSpeed.scrollSpeed = -1;
    const Case cases[] = {{"cut short", good.left(good.size() - 3)},
                          {"empty", QByteArray()},
                          {"too wide", written(huge)},
                          {"no such transition", written(badIndex)},
                          {"negative speed", written(negativeSpeed)}};
    for (const Case &c : cases) {
        OvRovivizeRoreInfo target = plainInfo(QStringLiteral("kept"));
        const OvRovivizeRoreInfo before = target;
        QDataStream stream(c.bytes);
        readWordArtStyle(stream, target);
        EXPECT_NE(stream.status(), QDataStream::Ok) << c.what;
        EXPECT_TRUE(target == before) << c.what;
    }
}

TEST(OvWordArtPainting, GradientAngleIsClockwiseFromTheXAxis)
{
    // Half a degree is added before truncating toward zero, so the upward
    // directions come out one degree short, as stored angles always have.
    const struct
    {
        QPointF to;
        int degrees;
    } cases[] = {{{10, 0}, 0}, {{10, 10}, 45}, {{0, 10}, 90}, {{-10, 0}, 180}, {{0, -10}, 269}, {{10, -10}, 316}, {{-10, -10}, 224}};
    for (const auto &c : cases)
        EXPECT_EQ(gradientAngle(QPointF(0, 0), c.to), c.degrees) << c.to.x() << "," << c.to.y();
    const int same = gradientAngle(QPointF(3, 3), QPointF(3, 3));
    EXPECT_TRUE(same >= 0 && same < 360);
}

TEST(OvWordArtPainting, GradientSpansTheRectangleAlongTheAngle)
{
    const QGradientStops stops{{0.0, Qt::white}, {1.0, Qt::black}};
    const QLinearGradient diagonal = gradientForRect(QRect(10, 20, 200, 100), stops, 45);
    EXPECT_EQ(diagonal.start(), QPointF(10, 20));
    EXPECT_EQ(diagonal.finalStop(), QPointF(160, 170));
    EXPECT_EQ(diagonal.stops(), stops);
    const QLinearGradient across = gradientForRect(QRect(0, 0, 200, 100), stops, 0);
    EXPECT_EQ(across.finalStop(), QPointF(200, 0));
    const QLinearGradient back = gradientForRect(QRect(0, 0, 200, 100), stops, 180);
    EXPECT_EQ(back.start(), QPointF(200, 0));
    EXPECT_EQ(back.finalStop(), QPointF(0, 0));
}

TEST(OvWordArtPainting, DropShadowFollowsTheOffset)
{
    QImage square(100, 100, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter(&square).fillRect(40, 40, 20, 20, Qt::white);
    auto shadowed = [&](QPoint offset) {
        QImage target(100, 100, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        drawDropShadow(&painter, square, offset, 2, Qt::blue);
        return target;
    };
    const QImage down = shadowed(QPoint(15, 15));
    EXPECT_GT(qBlue(down.pixel(70, 70)), 200) << "shadow beside the square";
    EXPECT_EQ(qRed(down.pixel(70, 70)), 0);
    EXPECT_EQ(QColor(down.pixel(50, 50)), QColor(Qt::white)) << "the picture lies on top";
    const QImage up = shadowed(QPoint(-15, -15));
    EXPECT_GT(qAlpha(up.pixel(30, 30)), 200);
    EXPECT_EQ(qAlpha(up.pixel(70, 70)), 0);
    const QImage away = shadowed(QPoint(200, 0));
    EXPECT_EQ(opaquePixels(away), opaquePixels(square)) << "an offset past the picture leaves no shadow";
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    drawDropShadow(&painter, QImage(), QPoint(), 2, Qt::blue);
    EXPECT_EQ(opaquePixels(target), 0);
}
