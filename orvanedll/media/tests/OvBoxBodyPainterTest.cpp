// The LED cabinet test pattern: pixel probes of the fills and marks, the
// label texts, the record's stored forms, and the picture that is drawn once
// per record change.
#include "MediaTestSupport.h"

#include "media/OvBoxBodyPainter.h"
#include "media/OvBoxBodyPicture.h"
#include "media/OvRecordText.h"
#include "media/st_BoxBodyMediaStru.h"

#include <QFontMetrics>
#include <QtEndian>
#include <QPainter>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

// Only the fill: every mark switched off.
st_BoxBodyMediaStru bareRecord(int fillMode)
{
    st_BoxBodyMediaStru record;
    record.fillMode = fillMode;
    record.enInnerLine = record.enOuterLine = record.enDiagonal = record.enRing = false;
    record.enSerial = record.enResolution = record.enBodyNum = false;
    return record;
}

QColor centreOf(const QImage &picture, const st_BoxBodyMediaStru &record, int row, int column)
{
    const double width = double(record.boxWidth) / record.boxCol;
    const double height = double(record.boxHeight) / record.boxRow;
    return picture.pixelColor(int((column + 0.5) * width), int((row + 0.5) * height));
}

int pixelsOf(const QImage &picture, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = qMax(0, area.top()); y <= qMin(picture.height() - 1, area.bottom()); ++y)
        for (int x = qMax(0, area.left()); x <= qMin(picture.width() - 1, area.right()); ++x)
            count += picture.pixelColor(x, y) == colour;
    return count;
}

TEST(BoxBodyPainter, CheckerboardStartsWithTheOddColour)
{
    const st_BoxBodyMediaStru record = bareRecord(0);
    const QImage picture = OvBoxBodyPainter::drawBoxBody(record);
    ASSERT_EQ(picture.size(), QSize(1920, 1080));
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(centreOf(picture, record, row, column),
                      (row + column) % 2 == 0 ? record.oddColor : record.evenColor)
                << row << "," << column;
}

TEST(BoxBodyPainter, ColourBarsComeInPairs)
{
    st_BoxBodyMediaStru record = bareRecord(1);
    record.colorBar = QStringLiteral(",#ff5d79,not-a-colour,#0fafef");
    const QImage picture = OvBoxBodyPainter::drawBoxBody(record);
    const QColor first(0xff, 0x5d, 0x79), second(0x0f, 0xaf, 0xef);
    const QColor expected[] = {first, first, second, second, first, first, second, second};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(centreOf(picture, record, 0, column), expected[column]) << column;
        EXPECT_EQ(centreOf(picture, record, 7, column), expected[column]) << column;
    }
    record.colorBar = QStringLiteral("nothing,valid");
    EXPECT_EQ(OvBoxBodyPainter::drawBoxBody(record).pixelColor(10, 10), QColor(Qt::transparent));
}

TEST(BoxBodyPainter, BrushFillAndUnknownFillMode)
{
    st_BoxBodyMediaStru record = bareRecord(2);
    record.brush = QBrush(QColor(10, 20, 30));
    EXPECT_EQ(OvBoxBodyPainter::drawBoxBody(record).pixelColor(960, 540), QColor(10, 20, 30));
    record.fillMode = 7;
    EXPECT_EQ(OvBoxBodyPainter::drawBoxBody(record).pixelColor(960, 540).alpha(), 0);
}

TEST(BoxBodyPainter, LabelTexts)
{
    struct Case
    {
        int serialMode, row, column;
        const char *label;
    };
    const Case cases[] = {
        {0, 0, 0, "A1"}, {0, 0, 7, "A8"}, {0, 7, 0, "H1"}, {0, 7, 7, "H8"}, {0, 25, 0, "Z1"},
        {0, 26, 2, "A3"}, {1, 0, 0, "1-1"}, {1, 7, 7, "8-8"}, {2, 26, 9, "27-10"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvBoxBodyPainter::cabinetLabel(c.serialMode, c.row, c.column), c.label);
    EXPECT_EQ(OvBoxBodyPainter::resolutionText(3840, 2160), "分辨率:3840*2160");
    EXPECT_EQ(OvBoxBodyPainter::cabinetCountText(8, 8), "箱体数:64");
}

TEST(BoxBodyPainter, LabelsAreDrawnInEveryCabinet)
{
    st_BoxBodyMediaStru record = bareRecord(0);
    record.enSerial = true;
    record.serialColor = QColor(1, 255, 2);
    const QImage picture = OvBoxBodyPainter::drawBoxBody(record);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const QRect cabinet(column * 240, row * 135, 240, 135);
            EXPECT_GT(pixelsOf(picture, cabinet, record.serialColor), 20) << row << "," << column;
        }
}

TEST(BoxBodyPainter, GridLinesStopShortOfTheEdgesEvenWithoutFrame)
{
    st_BoxBodyMediaStru record = bareRecord(3);
    record.enInnerLine = true;
    record.innerWidth = 4;
    record.innerColor = QColor(200, 0, 0);
    record.outerWidth = 12;
    const QImage picture = OvBoxBodyPainter::drawBoxBody(record);
    EXPECT_EQ(picture.pixelColor(20, 134), record.innerColor);     // horizontal line at y = 135
    EXPECT_EQ(picture.pixelColor(5, 134).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(1915, 134).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(239, 20), record.innerColor);     // vertical line at x = 240
    EXPECT_EQ(picture.pixelColor(239, 5).alpha(), 0);
}

TEST(BoxBodyPainter, FrameDiagonalsAndRing)
{
    st_BoxBodyMediaStru record = bareRecord(3);
    record.enOuterLine = record.enDiagonal = record.enRing = true;
    record.outerWidth = 6;
    record.diagonalWidth = 6;
    record.ringWidth = 6;
    record.ringRadius = 300;
    const QImage picture = OvBoxBodyPainter::drawBoxBody(record);
    EXPECT_EQ(picture.pixelColor(1, 500), record.outerColor);
    EXPECT_EQ(picture.pixelColor(960, 1078), record.outerColor);
    EXPECT_EQ(picture.pixelColor(480, 270), record.diagonalColor);
    EXPECT_EQ(picture.pixelColor(480, 810), record.diagonalColor);
    EXPECT_EQ(picture.pixelColor(960, 240), record.ringColor);    // top of the ring
    EXPECT_EQ(picture.pixelColor(1260, 540), record.ringColor);   // its right
    EXPECT_EQ(picture.pixelColor(960, 400).alpha(), 0);
}

TEST(BoxBodyPainter, BottomLabelsSitAboveTheBottomEdge)
{
    st_BoxBodyMediaStru record = bareRecord(3);
    record.boxWidth = 3840;
    record.boxHeight = 2160;
    record.enResolution = record.enBodyNum = true;
    record.resoColor = QColor(0, 0, 255);
    record.numColor = QColor(255, 0, 0);
    const QImage picture = OvBoxBodyPainter::drawBoxBody(record);
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPixelSize(record.numFontSize);
    const int h1 = int(QFontMetrics(font).height() * 1.1);
    font.setPixelSize(record.resoFontSize);
    const int h2 = int(QFontMetrics(font).height() * 1.1);
    const QRect countBand(0, 2160 - h1 - 88, 3840, h1);
    const QRect resolutionBand(0, countBand.top() - h2, 3840, h2);
    EXPECT_GT(pixelsOf(picture, countBand, record.numColor), 50);
    EXPECT_GT(pixelsOf(picture, resolutionBand, record.resoColor), 50);
    EXPECT_EQ(pixelsOf(picture, QRect(0, 2160 - 88, 3840, 88), record.numColor), 0);
    EXPECT_EQ(pixelsOf(picture, countBand, record.resoColor), 0);
}

TEST(BoxBodyPainter, EmptyGridsAndOutOfBoundsRecords)
{
    st_BoxBodyMediaStru record;
    record.boxRow = 0;
    record.boxCol = 0;
    EXPECT_FALSE(OvBoxBodyPainter::drawBoxBody(record).isNull());
    for (auto change : {+[](st_BoxBodyMediaStru &r) { r.boxWidth = 0; },
                        +[](st_BoxBodyMediaStru &r) { r.boxHeight = 100000; },
                        +[](st_BoxBodyMediaStru &r) { r.boxRow = -1; },
                        +[](st_BoxBodyMediaStru &r) { r.boxCol = 5000; }}) {
        st_BoxBodyMediaStru bad;
        change(bad);
        EXPECT_TRUE(OvBoxBodyPainter::drawBoxBody(bad).isNull());
    }
}

TEST(BoxBodyPicture, DrawnOncePerChangeAndSizeOnlyRequestsGetNothingNew)
{
    OvBoxBodyPicture source(bareRecord(0));
    EXPECT_FALSE(source.currentImage(false).isNull());   // the first request, also for the size alone
    EXPECT_TRUE(source.currentImage(false).isNull());
    const QImage cached = source.currentImage(true);
    EXPECT_EQ(cached.size(), QSize(1920, 1080));
    EXPECT_EQ(source.currentImage(true).constBits(), cached.constBits());   // handed out again, not redrawn
    EXPECT_EQ(source.drawCount(), 1);
    st_BoxBodyMediaStru changed = bareRecord(0);
    changed.boxWidth = 640;
    changed.boxHeight = 360;
    source.apply(changed);
    EXPECT_EQ(source.currentImage(false).size(), QSize(640, 360));
    EXPECT_EQ(source.drawCount(), 2);
    EXPECT_EQ(source.record().boxWidth, 640);
}

TEST(BoxBodyRecord, DefaultsAndStoredForms)
{
    const st_BoxBodyMediaStru defaults;
    OvDataPack pack;
    defaults.pack(pack);
    EXPECT_EQ(pack.value("innerColor").toString(), "255,255,255,255");
    EXPECT_EQ(pack.value("ringColor").toString(), "230,230,62,255");
    EXPECT_EQ(pack.value("oddColor").toString(), "70,49,161,255");
    EXPECT_EQ(pack.value("evenColor").toString(), "255,127,202,255");
    EXPECT_EQ(keysOf(pack).mid(16, 3), QStringList({"boxWidth", "boxHeight", "boxRow"}));
    EXPECT_EQ(keysOf(pack).mid(43), QStringList({"brush", "colorBar", "numColor", "oddColor", "evenColor"}));
    for (auto through : {&throughXml, &throughStream}) {
        st_BoxBodyMediaStru read;
        read.unpack(through(pack));
        EXPECT_EQ(read.ringColor, defaults.ringColor);
        EXPECT_EQ(read.colorBar, defaults.colorBar);
        ASSERT_NE(read.brush.gradient(), nullptr);
        EXPECT_EQ(read.brush.gradient()->stops(), defaults.brush.gradient()->stops());
        EXPECT_TRUE(read.enRing);
        EXPECT_EQ(read.ringRadius, 342);
    }
    st_MediaInfoStru base;
    OvDataPack baseOnly;
    base.pack(baseOnly);
    st_BoxBodyMediaStru empty;
    empty.unpack(baseOnly);
    EXPECT_EQ(empty.boxRow, 1);   // no grid of no rows
    EXPECT_FALSE(empty.enSerial);
    EXPECT_EQ(empty.oddColor, QColor(Qt::black));
    EXPECT_EQ(empty.brush.style(), Qt::NoBrush);
    EXPECT_TRUE(empty.colorBar.isEmpty());
}

// The stored text of a brush with `gradient` whose stop count says `stops`.
QString gradientClaiming(const QGradient &gradient, quint32 stops)
{
    QByteArray bytes = QByteArray::fromBase64(OvRecordText::brushToText(QBrush(gradient)).toLatin1());
    // The count follows the style, the colour and the gradient's four numbers.
    constexpr int countAt = 1 + 11 + 4 * 4;
    qToBigEndian(stops, bytes.data() + countAt);
    return QString::fromLatin1(bytes.toBase64());
}

TEST(BoxBodyRecord, AGradientClaimingMoreStopsThanItHoldsIsRefusedAlone)
{
    QLinearGradient linear(0, 0, 100, 0);
    QRadialGradient radial(50, 50, 20);
    QConicalGradient conical(50, 50, 90);
    const QGradientStops stops{{0, Qt::red}, {0.5, Qt::green}, {1, Qt::blue}};
    for (QGradient *gradient : std::initializer_list<QGradient *>{&linear, &radial, &conical}) {
        gradient->setStops(stops);
        // Its own count reads back as written: the count sits where the test changes it.
        ASSERT_EQ(OvRecordText::brushFromText(gradientClaiming(*gradient, 3)).gradient()->stops(), stops);
        for (quint32 claimed : {0x7fffffffu, 0x80000000u, 0x10000000u, 0xffffffffu, 1000u}) {
            st_BoxBodyMediaStru sent;
            sent.boxRow = 7;
            sent.colorBar = QStringLiteral("#123456,#654321");
            sent.numColor = QColor(1, 2, 3);
            OvDataPack pack;
            sent.pack(pack);
            pack.setValue(QStringLiteral("brush"), gradientClaiming(*gradient, claimed));
            for (const auto &[name, through] : storedForms) {
                st_BoxBodyMediaStru read;
                read.unpack(through(pack));
                EXPECT_EQ(read.brush.style(), Qt::NoBrush) << gradient->type() << ' ' << claimed << ' ' << name;
                EXPECT_EQ(read.boxRow, 7) << name;
                EXPECT_EQ(read.colorBar, sent.colorBar) << name;
                EXPECT_EQ(read.numColor, sent.numColor) << name;
            }
        }
    }
}

}
