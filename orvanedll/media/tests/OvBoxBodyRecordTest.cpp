// The cabinet pattern's record as projects and peers hold it: every key in
// its place, every colour text, a full round trip, and what a damaged or
// hostile record is kept within when it is read.
#include "MediaTestSupport.h"

#include "media/OvRecordText.h"
#include "media/st_BoxBodyMediaStru.h"
#include "media/st_ScreenShotMediaStru.h"

#include <QImage>
#include <QLinearGradient>
#include <QPixmap>
#include <QVector>

#include <gtest/gtest.h>

namespace BoxBodyRecordTest {

using MediaTest::keysOf;
using MediaTest::storedForms;

// The record's own keys, after the base record's.
QStringList ownKeys(const OvDataPack &pack)
{
    st_MediaInfoStru base;
    OvDataPack baseOnly;
    base.pack(baseOnly);
    return keysOf(pack).mid(keysOf(baseOnly).size());
}

TEST(BoxBodyRecordTable, PacksItsThirtyTwoKeysInTheirOrder)
{
    OvDataPack pack;
    st_BoxBodyMediaStru().pack(pack);
    EXPECT_EQ(ownKeys(pack),
              QStringList({"boxWidth",      "boxHeight",   "boxRow",         "boxCol",       "fillMode",
                           "serialMode",    "enInnerLine", "innerWidth",     "innerColor",   "enOuterLine",
                           "outerWidth",    "outerColor",  "enDiagonal",     "diagonalWidth", "diagonalColor",
                           "enRing",        "ringRadius",  "ringWidth",      "ringColor",    "enSerial",
                           "serialFontSize", "serialColor", "enResolution",  "resoFontSize", "resoColor",
                           "enBodyNum",     "numFontSize", "brush",          "colorBar",     "numColor",
                           "oddColor",      "evenColor"}));
}

TEST(BoxBodyRecordTable, DefaultValuesAndColourTexts)
{
    OvDataPack pack;
    st_BoxBodyMediaStru().pack(pack);
    const struct {
        const char *key;
        QVariant value;
    } table[] = {
        {"boxWidth", 1920},      {"boxHeight", 1080},     {"boxRow", 8},         {"boxCol", 8},
        {"fillMode", 0},         {"serialMode", 0},       {"enInnerLine", true}, {"innerWidth", 1},
        {"innerColor", "255,255,255,255"}, {"enOuterLine", true}, {"outerWidth", 2},
        {"outerColor", "255,255,255,255"}, {"enDiagonal", true}, {"diagonalWidth", 2},
        {"diagonalColor", "75,255,168,255"}, {"enRing", true}, {"ringRadius", 342}, {"ringWidth", 4},
        {"ringColor", "230,230,62,255"}, {"enSerial", true}, {"serialFontSize", 54},
        {"serialColor", "255,239,248,255"}, {"enResolution", true}, {"resoFontSize", 43},
        {"resoColor", "75,255,168,255"}, {"enBodyNum", true}, {"numFontSize", 43},
        {"colorBar", "#ff5d79,#0fafef"}, {"numColor", "75,255,168,255"}, {"oddColor", "70,49,161,255"},
        {"evenColor", "255,127,202,255"},
    };
    for (const auto &row : table)
        EXPECT_EQ(pack.value(QLatin1String(row.key)).toString(), row.value.toString()) << row.key;
    const QBrush brush = OvRecordText::brushFromText(pack.value(QStringLiteral("brush")).toString());
    ASSERT_EQ(brush.style(), Qt::LinearGradientPattern);
    const auto *linear = static_cast<const QLinearGradient *>(brush.gradient());
    EXPECT_EQ(linear->start(), QPointF(0, 0));
    EXPECT_EQ(linear->finalStop(), QPointF(1920, 0));
    EXPECT_EQ(linear->stops(), QGradientStops({{0, QColor(0xff, 0x5d, 0x79)}, {1, QColor(0x0f, 0xaf, 0xef)}}));
}

st_BoxBodyMediaStru everyFieldChanged()
{
    st_BoxBodyMediaStru record;
    record.name = QStringLiteral("墙 A");
    record.boxWidth = 7680;
    record.boxHeight = 2160;
    record.boxRow = 3;
    record.boxCol = 17;
    record.fillMode = 2;
    record.serialMode = 1;
    record.enInnerLine = false;
    record.innerWidth = 9;
    record.innerColor = QColor(1, 2, 3, 4);
    record.enOuterLine = false;
    record.outerWidth = 8;
    record.outerColor = QColor(5, 6, 7, 8);
    record.enDiagonal = false;
    record.diagonalWidth = 7;
    record.diagonalColor = QColor(9, 10, 11, 12);
    record.enRing = false;
    record.ringRadius = 77;
    record.ringWidth = 6;
    record.ringColor = QColor(13, 14, 15, 16);
    record.enSerial = false;
    record.serialFontSize = 5;
    record.serialColor = QColor(17, 18, 19, 20);
    record.enResolution = false;
    record.resoFontSize = 4;
    record.resoColor = QColor(21, 22, 23, 24);
    record.enBodyNum = false;
    record.numFontSize = 3;
    record.numColor = QColor(25, 26, 27, 28);
    record.oddColor = QColor(29, 30, 31, 32);
    record.evenColor = QColor(33, 34, 35, 36);
    QLinearGradient gradient(QPointF(10, 20), QPointF(300, 400));
    gradient.setStops({{0, QColor(255, 0, 0, 128)}, {0.25, Qt::green}, {1, QColor(0, 0, 255)}});
    record.brush = QBrush(gradient);
    record.colorBar = QStringLiteral(",#102030,,nonsense,#405060");
    return record;
}

TEST(BoxBodyRecordTable, EveryFieldAndTheGradientComeBack)
{
    const st_BoxBodyMediaStru sent = everyFieldChanged();
    OvDataPack pack;
    sent.pack(pack);
    for (const auto &[form, through] : storedForms) {
        st_BoxBodyMediaStru read;
        read.unpack(through(pack));
        EXPECT_EQ(read.name, sent.name) << form;
        EXPECT_EQ(QList<int>({read.boxWidth, read.boxHeight, read.boxRow, read.boxCol, read.fillMode,
                              read.serialMode, read.innerWidth, read.outerWidth, read.diagonalWidth,
                              read.ringRadius, read.ringWidth, read.serialFontSize, read.resoFontSize,
                              read.numFontSize}),
                  QList<int>({7680, 2160, 3, 17, 2, 1, 9, 8, 7, 77, 6, 5, 4, 3}))
            << form;
        EXPECT_EQ(QList<bool>({read.enInnerLine, read.enOuterLine, read.enDiagonal, read.enRing, read.enSerial,
                               read.enResolution, read.enBodyNum}),
                  QVector<bool>(7, false).toList())
            << form;
        EXPECT_EQ(QList<QColor>({read.innerColor, read.outerColor, read.diagonalColor, read.ringColor,
                                 read.serialColor, read.resoColor, read.numColor, read.oddColor, read.evenColor}),
                  QList<QColor>({sent.innerColor, sent.outerColor, sent.diagonalColor, sent.ringColor,
                                 sent.serialColor, sent.resoColor, sent.numColor, sent.oddColor, sent.evenColor}))
            << form;
        EXPECT_EQ(read.colorBar, sent.colorBar) << form;
        ASSERT_EQ(read.brush.style(), Qt::LinearGradientPattern) << form;
        const auto *linear = static_cast<const QLinearGradient *>(read.brush.gradient());
        EXPECT_EQ(linear->start(), QPointF(10, 20)) << form;
        EXPECT_EQ(linear->finalStop(), QPointF(300, 400)) << form;
        EXPECT_EQ(linear->stops(), sent.brush.gradient()->stops()) << form;
    }
}

TEST(BoxBodyRecordTable, APackOfTheBaseKeysAloneReadsAsTheSmallestPattern)
{
    st_MediaInfoStru base;
    OvDataPack baseOnly;
    base.pack(baseOnly);
    st_BoxBodyMediaStru read;
    read.unpack(baseOnly);
    // One cabinet of the smallest wall: nothing divides by zero.
    EXPECT_EQ(QList<int>({read.boxWidth, read.boxHeight, read.boxRow, read.boxCol}), QList<int>({100, 100, 1, 1}));
    EXPECT_EQ(QList<int>({read.fillMode, read.serialMode, read.ringRadius, read.innerWidth}), QVector<int>(4, 0).toList());
    EXPECT_EQ(QList<bool>({read.enInnerLine, read.enOuterLine, read.enDiagonal, read.enRing, read.enSerial,
                           read.enResolution, read.enBodyNum}),
              QVector<bool>(7, false).toList());
    for (const QColor &colour : {read.innerColor, read.ringColor, read.numColor, read.oddColor, read.evenColor})
        EXPECT_EQ(colour, QColor(0, 0, 0, 255));
    EXPECT_TRUE(read.colorBar.isEmpty());
    EXPECT_EQ(read.brush.style(), Qt::NoBrush);
}

TEST(BoxBodyRecordTable, StoredSizesAndGridsAreKeptWithinThePagesRanges)
{
    const struct {
        int width, height, rows, columns;
        int readWidth, readHeight, readRows, readColumns;
    } table[] = {
        {1920, 1080, 8, 8, 1920, 1080, 8, 8},
        {0, -5, 0, -1, 100, 100, 1, 1},
        {99, 100, 1, 100, 100, 100, 1, 100},
        {15360, 15361, 101, 100000, 15360, 15360, 100, 100},
        {2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1, 15360, 100, 100, 1},
    };
    for (const auto &row : table) {
        OvDataPack pack;
        st_BoxBodyMediaStru().pack(pack);
        pack.setValue(QStringLiteral("boxWidth"), row.width);
        pack.setValue(QStringLiteral("boxHeight"), row.height);
        pack.setValue(QStringLiteral("boxRow"), row.rows);
        pack.setValue(QStringLiteral("boxCol"), row.columns);
        st_BoxBodyMediaStru read;
        read.unpack(pack);
        EXPECT_EQ(QList<int>({read.boxWidth, read.boxHeight, read.boxRow, read.boxCol}),
                  QList<int>({row.readWidth, row.readHeight, row.readRows, row.readColumns}))
            << row.width << 'x' << row.height << ' ' << row.rows << 'x' << row.columns;
    }
}

TEST(BoxBodyRecordTable, OnlyNoBrushASolidFillOrALinearGradientIsRead)
{
    QImage texture(64, 64, QImage::Format_ARGB32);
    texture.fill(Qt::red);
    QLinearGradient linear(0, 0, 50, 50);
    linear.setColorAt(0, Qt::red);
    const struct {
        const char *name;
        QBrush brush;
        Qt::BrushStyle read;
    } table[] = {
        {"none", QBrush(), Qt::NoBrush},
        {"solid", QBrush(QColor(1, 2, 3)), Qt::SolidPattern},
        {"linear", QBrush(linear), Qt::LinearGradientPattern},
        {"radial", QBrush(QRadialGradient(50, 50, 20)), Qt::NoBrush},
        {"conical", QBrush(QConicalGradient(50, 50, 90)), Qt::NoBrush},
        {"hatched", QBrush(Qt::blue, Qt::DiagCrossPattern), Qt::NoBrush},
        {"texture", QBrush(texture), Qt::NoBrush},
    };
    for (const auto &row : table) {
        st_BoxBodyMediaStru sent;
        sent.brush = row.brush;
        OvDataPack pack;
        sent.pack(pack);
        for (const auto &[form, through] : storedForms) {
            st_BoxBodyMediaStru read;
            read.unpack(through(pack));
            EXPECT_EQ(read.brush.style(), row.read) << row.name << ' ' << form;
            EXPECT_EQ(read.boxRow, 8) << row.name << ' ' << form;
        }
    }
    // Bytes that are no brush, or are cut short, leave no brush and the rest.
    const QString whole = OvRecordText::brushToText(QBrush(linear));
    for (const QString &damaged : {QStringLiteral("!!!"), whole.left(whole.size() / 2), QStringLiteral("AAAA")}) {
        OvDataPack pack;
        st_BoxBodyMediaStru().pack(pack);
        pack.setValue(QStringLiteral("brush"), damaged);
        st_BoxBodyMediaStru read;
        read.unpack(pack);
        EXPECT_EQ(read.brush.style(), Qt::NoBrush) << damaged.toStdString();
        EXPECT_EQ(read.colorBar, QStringLiteral("#ff5d79,#0fafef"));
    }
}

TEST(ScreenShotRecordTable, CaptureRegionTexts)
{
    const struct {
        const char *text;
        QList<int> corners;
    } table[] = {
        {"100,50,500,350", {100, 50, 500, 350}},
        {"0,0,1920,1080", {0, 0, 1920, 1080}},
        {"-1920,0,0,1080", {-1920, 0, 0, 1080}},
        {"1,2,3", {0, 0, 0, 0}},
        {"1,2,3,4,5", {0, 0, 0, 0}},
        {"a,2,3,4", {0, 2, 3, 4}},
        {"1,,3,4", {1, 0, 3, 4}},
        {"", {0, 0, 0, 0}},
        {",,,", {0, 0, 0, 0}},
    };
    for (const auto &row : table) {
        OvDataPack pack;
        pack.setValue(QStringLiteral("capatureRegion"), QString::fromLatin1(row.text));
        st_ScreenShotMediaStru read;
        read.unpack(pack);
        EXPECT_EQ(QList<int>({read.x1, read.y1, read.x2, read.y2}), row.corners) << row.text;
    }
}

TEST(ScreenShotRecordTable, FullScreenOfADisplayPacksItsWholeSizeAndMissingKeysReadAsZero)
{
    st_ScreenShotMediaStru sent;
    sent.screenIndex = 1;
    sent.fullScreen = true;
    sent.x2 = 1920;
    sent.y2 = 1080;
    sent.window = 0x1234567890ull;
    OvDataPack pack;
    sent.pack(pack);
    EXPECT_EQ(pack.value(QStringLiteral("capatureRegion")).toString(), QStringLiteral("0,0,1920,1080"));
    EXPECT_EQ(pack.value(QStringLiteral("screenIndex")).toInt(), 1);
    EXPECT_TRUE(pack.value(QStringLiteral("fullScreen")).toBool());
    const st_ScreenShotMediaStru copy = sent;
    EXPECT_EQ(copy.window, sent.window);   // copied, never stored
    st_ScreenShotMediaStru read;
    read.unpack(pack);
    EXPECT_EQ(read.window, 0u);

    st_MediaInfoStru base;
    OvDataPack baseOnly;
    base.pack(baseOnly);
    st_ScreenShotMediaStru bare;
    bare.unpack(baseOnly);
    EXPECT_EQ(bare.screenIndex, 0);
    EXPECT_FALSE(bare.fullScreen);
    EXPECT_EQ(QList<int>({bare.x1, bare.y1, bare.x2, bare.y2}), QVector<int>(4, 0).toList());
}

} // namespace BoxBodyRecordTest
