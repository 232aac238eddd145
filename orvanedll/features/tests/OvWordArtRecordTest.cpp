// The word-art settings record in its stored form, and the painting
// helpers the setter shares: gradient re-fit and drop shadow.
#include "WordArtTestSupport.h"

#include "features/wordart/OvWordArtPainting.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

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

namespace {

QByteArray bytesOf(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(OvRovivizeRoreInfo::streamVersion);
    write(out);
    return bytes;
}

// A record of `info` whose colour, brushes and pen are the given bytes.
QByteArray recordWith(const OvRovivizeRoreInfo &info, const QByteArray &background, const QByteArray &firstBrush,
                      const QByteArray &secondBrush, const QByteArray &pen)
{
    return bytesOf([&](QDataStream &out) {
        out << qint32(info.alignment) << qint32(info.transitionIndex) << qint32(info.transitionDuration);
        out.writeRawData(background.constData(), background.size());
        out << info.textureImage;
        out.writeRawData(firstBrush.constData(), firstBrush.size());
        out.writeRawData(secondBrush.constData(), secondBrush.size());
        out << info.font << info.outlineEnabled;
        out.writeRawData(pen.constData(), pen.size());
        out << info.shadowBlur << info.shadowColor << info.shadowEnabled << info.shadowOffsetX << info.shadowOffsetY
            << info.displaySize << qint32(info.stayDuration) << info.text << info.underline << info.horizontalScroll
            << qint32(0) << qint32(5) << qint32(50);
    });
}

template <typename Value>
QByteArray valueBytes(const Value &value)
{
    return bytesOf([&](QDataStream &out) { out << value; });
}

QByteArray recordWith(const OvRovivizeRoreInfo &info, const QByteArray &brush, const QByteArray &pen)
{
    return recordWith(info, valueBytes(info.backgroundColor), valueBytes(info.fillBrush), brush, pen);
}

// Qt's byte form of a solid brush, up to where its transform begins.
QByteArray solidBrushHead(quint8 style, const QByteArray &colour)
{
    return bytesOf([&](QDataStream &out) {
        out << style;
        out.writeRawData(colour.constData(), colour.size());
    });
}

QByteArray identityTransform()
{
    return bytesOf([](QDataStream &out) {
        for (double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0})
            out << v;
    });
}

QByteArray extendedColour(quint16 alpha, quint16 red)
{
    return bytesOf([&](QDataStream &out) { out << qint8(QColor::ExtendedRgb) << alpha << red << quint16(0) << quint16(0) << quint16(0); });
}

} // namespace

TEST(OvRovivizeRoreInfo, TheSecondBrushIsTheOneRead)
{
    const OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    OvRovivizeRoreInfo read;
    QDataStream in(recordWith(info, valueBytes(info.backgroundColor), valueBytes(QBrush(Qt::red)),
                              valueBytes(QBrush(Qt::blue)), valueBytes(info.outlinePen)));
    readWordArtStyle(in, read);
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(read.fillBrush.color(), QColor(Qt::blue));
}

TEST(OvRovivizeRoreInfo, ExtendedColoursWithinAndBeyondTheUsualRangeRoundTrip)
{
    OvRovivizeRoreInfo info = unusual();
    info.backgroundColor = QColor::fromRgbF(1.5, -0.25, 0.5, 1.0);
    info.fillBrush = QBrush(QColor::fromRgbF(0.25, 2.0, 0.0, 0.5));
    ASSERT_EQ(info.backgroundColor.spec(), QColor::ExtendedRgb);
    OvRovivizeRoreInfo read;
    QDataStream stream(written(info));
    readWordArtStyle(stream, read);
    ASSERT_EQ(stream.status(), QDataStream::Ok);
    EXPECT_TRUE(read == info);
}

TEST(OvRovivizeRoreInfo, TheCallersStreamVersionDoesNotChangeTheForm)
{
    const OvRovivizeRoreInfo info = unusual();
    QByteArray later;
    QDataStream out(&later, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << info;
    EXPECT_EQ(out.version(), QDataStream::Qt_5_15) << "the caller's version is given back";
    EXPECT_EQ(later, written(info));
    OvRovivizeRoreInfo read;
    QDataStream in(later);
    in.setVersion(QDataStream::Qt_4_0);
    in >> read;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(read == info);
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
    OvRovivizeRoreInfo belowRandom = unusual();
    belowRandom.transitionIndex = -2;
    OvRovivizeRoreInfo noHeight = unusual();
    noHeight.displaySize = QSize(640, 0);
    OvRovivizeRoreInfo negativeWidth = unusual();
    negativeWidth.displaySize = QSize(-5, 80);
    OvRovivizeRoreInfo negativeGap = unusual();
    negativeGap.scrollGap = -1;
    const OvRovivizeRoreInfo info = unusual();
    const QByteArray pen = valueBytes(info.outlinePen);
    const QByteArray brush = valueBytes(info.fillBrush);
    const QByteArray white = valueBytes(QColor(Qt::white));
    // A pen: style, cosmetic flag, width, its brush, mitre limit, then the dash count.
    const QByteArray penBrush = solidBrushHead(Qt::SolidPattern, white) + identityTransform();
    const QByteArray manyDashes = bytesOf([&](QDataStream &out) {
        out << quint16(Qt::SolidLine) << false << 2.0;
        out.writeRawData(penBrush.constData(), penBrush.size());
        out << 2.0 << quint32(0x7FFFFFFF);
    });
    // A linear gradient brush claiming 2^24 stops.
    const QByteArray manyStops = solidBrushHead(Qt::LinearGradientPattern, white)
        + bytesOf([](QDataStream &out) { out << qint32(0) << qint32(0) << qint32(0) << qint32(0) << quint32(1u << 24); });
    const QByteArray nanBrush = solidBrushHead(Qt::SolidPattern, extendedColour(0x3C00, 0x7E00)) + identityTransform();
    const QByteArray infiniteAlpha = extendedColour(0x7C00, 0);
    // Numbers that are not finite in a brush or a pen, which would not read back the same.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QPen nanPenBrush = info.outlinePen;
    nanPenBrush.setBrush([&] {
        QBrush b(Qt::white);
        b.setTransform(QTransform(1, 0, 0, 0, nan, 0, 0, 0, 1));
        return b;
    }());
    QPen nanMitre = info.outlinePen;
    nanMitre.setMiterLimit(nan);
    QPen nanDash = info.outlinePen;
    nanDash.setDashPattern({4, nan});
    QBrush infiniteTransform(Qt::red);
    infiniteTransform.setTransform(QTransform::fromTranslate(std::numeric_limits<double>::infinity(), 0));
    QLinearGradient nanStop(0, 0, 1, 1);
    nanStop.setColorAt(nan, Qt::red);
    QLinearGradient nanStart(nan, 0, 1, 1);
    nanStart.setColorAt(0, Qt::red);
    QRadialGradient nanRadius(0, 0, nan);
    nanRadius.setColorAt(0, Qt::red);
    const Case cases[] = {{"cut short", good.left(good.size() - 3)},
                          {"empty", QByteArray()},
                          {"too wide", written(huge)},
                          {"no such transition", written(badIndex)},
                          {"negative speed", written(negativeSpeed)},
                          {"transition below random", written(belowRandom)},
                          {"no height", written(noHeight)},
                          {"negative width", written(negativeWidth)},
                          {"negative gap", written(negativeGap)},
                          {"pen of 2^31 dashes", recordWith(info, brush, manyDashes)},
                          {"gradient of 2^24 stops", recordWith(info, manyStops, pen)},
                          {"brush of a NaN colour", recordWith(info, nanBrush, pen)},
                          {"background of infinite alpha", recordWith(info, infiniteAlpha, brush, brush, pen)},
                          {"brush of style 99", recordWith(info, solidBrushHead(99, white) + identityTransform(), pen)},
                          {"pen brush of a NaN transform", recordWith(info, brush, valueBytes(nanPenBrush))},
                          {"pen of a NaN mitre limit", recordWith(info, brush, valueBytes(nanMitre))},
                          {"pen of a NaN dash", recordWith(info, brush, valueBytes(nanDash))},
                          {"brush of an infinite transform", recordWith(info, valueBytes(infiniteTransform), pen)},
                          {"gradient stop at NaN", recordWith(info, valueBytes(QBrush(nanStop)), pen)},
                          {"gradient starting at NaN", recordWith(info, valueBytes(QBrush(nanStart)), pen)},
                          {"gradient of a NaN radius", recordWith(info, valueBytes(QBrush(nanRadius)), pen)}};
    for (const Case &c : cases) {
        OvRovivizeRoreInfo target = plainInfo(QStringLiteral("kept"));
        const OvRovivizeRoreInfo before = target;
        QDataStream stream(c.bytes);
        QString why;
        readWordArtStyle(stream, target, &why);
        EXPECT_NE(stream.status(), QDataStream::Ok) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
        EXPECT_TRUE(target == before) << c.what;
    }
    OvRovivizeRoreInfo read;
    QDataStream control(recordWith(info, brush, pen));
    readWordArtStyle(control, read);
    EXPECT_EQ(control.status(), QDataStream::Ok) << "the pieces the cases change make a good record as they are";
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

// The shadow blurs only the rows it can reach; what it draws must be what a
// blur of the whole picture gives, to within one step of each channel.
TEST(OvWordArtPainting, DropShadowOfABandMatchesTheWholePictureBlur)
{
    QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        p.setPen(Qt::white);
        p.drawText(QRect(0, 120, 400, 60), Qt::AlignCenter, QStringLiteral("Word art"));
    }
    auto whole = [&](const QPoint &offset, double radius) {
        QImage shifted(picture.size(), QImage::Format_ARGB32_Premultiplied);
        shifted.fill(Qt::transparent);
        QPainter(&shifted).drawImage(offset, picture);
        QImage blurred(picture.size(), QImage::Format_ARGB32_Premultiplied);
        blurred.fill(Qt::transparent);
        {
            QPainter p(&blurred);
            blurAlphaInto(&p, shifted, radius);
        }
        {
            QPainter p(&blurred);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(blurred.rect(), Qt::red);
        }
        QImage target(picture.size(), QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::black);
        QPainter p(&target);
        p.drawImage(0, 0, blurred);
        p.drawImage(0, 0, picture);
        return target;
    };
    struct Case { QPoint offset; double radius; };
    for (const Case &c : {Case{{8, 8}, 20.0}, Case{{-5, -30}, 12.0}, Case{{0, 0}, 3.0}, Case{{7, 151}, 20.0}}) {
        QImage banded(picture.size(), QImage::Format_ARGB32_Premultiplied);
        banded.fill(Qt::black);
        {
            QPainter p(&banded);
            drawDropShadow(&p, picture, c.offset, c.radius, Qt::red);
        }
        const QImage expected = whole(c.offset, c.radius);
        int worst = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = banded.pixel(x, y), b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 1) << "offset " << c.offset.x() << "," << c.offset.y() << " radius " << c.radius;
    }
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

// The stored form entry by entry: a record's bytes are its 23 entries in
// their order, each in Qt's own form, the brush twice, and nothing else.
TEST(OvRovivizeRoreInfo, TheStreamHoldsTheEntriesInTheirOrderWithTheBrushTwice)
{
    for (const OvRovivizeRoreInfo &info : {OvRovivizeRoreInfo(), unusual()}) {
        const QByteArray expected = bytesOf([&](QDataStream &out) {
            out << qint32(info.alignment) << qint32(info.transitionIndex) << qint32(info.transitionDuration)
                << info.backgroundColor << info.textureImage << info.fillBrush << info.fillBrush << info.font
                << info.outlineEnabled << info.outlinePen << info.shadowBlur << info.shadowColor << info.shadowEnabled
                << info.shadowOffsetX << info.shadowOffsetY << info.displaySize << qint32(info.stayDuration)
                << info.text << info.underline << info.horizontalScroll << qint32(info.scrollOffset)
                << qint32(info.scrollSpeed) << qint32(info.scrollGap);
        });
        EXPECT_EQ(written(info), expected) << qPrintable(info.text);
    }
    // Version 18 of Qt's data streams, whatever the default of this Qt.
    EXPECT_EQ(OvRovivizeRoreInfo::streamVersion, 18);
    const OvRovivizeRoreInfo defaults;
    QDataStream in(written(defaults));
    in.setVersion(QDataStream::Qt_5_12);
    qint32 alignment = 0, index = 0, duration = 0;
    in >> alignment >> index >> duration;
    EXPECT_EQ(alignment, 0x84);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(duration, 2000);
}
