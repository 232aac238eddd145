// The screen and W6 output items: their packs, dark compensation, the
// special-shape text and the LED map built from it.
#include "DisplayTestRect.h"

#include "datapack/OvDataPack.h"
#include "displays/OvScreenItem.h"
#include "displays/W6MonitorItem.h"
#include "shell/st_MonitorInfoStru.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QSet>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <climits>

namespace {

QStringList packKeys(OvMonitorItem &item)
{
    OvDataPack pack;
    item.packdata(pack);
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys.append(key); });
    return keys;
}

SpecialLayerData layer(int startRow, int segments, int rows, int gap, int rightAlign, QVector<int32_t> lengths)
{
    SpecialLayerData l;
    l.startRow = startRow;
    l.segmentCount = segments;
    l.rowCount = rows;
    l.segmentGap = gap;
    l.rightAlign = rightAlign;
    l.rowLengths = lengths;
    return l;
}

// (u, v) of the map at a pixel.
std::pair<float, float> mapAt(const OvScreenItem &screen, int x, int y)
{
    const MEMORY_IMAGE_INFO &map = screen.ledSpecialMap();
    const auto *values = reinterpret_cast<const float *>(map.data);
    const int p = 2 * (map.width * y + x);
    return {values[p], values[p + 1]};
}

QString textOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

TEST(ScreenItem, PacksHoldOnlyTheScreensKeys)
{
    const QStringList screenKeys = {"guid",     "name",     "width", "height",       "bNameHidden",
                                    "bClosed",  "angle",    "transform", "position", "posInSrceenMangeDlg",
                                    "deformation", "merge", "spcialShaped", "scalable", "darkCompensate"};
    OvScreenItem screen(QStringLiteral("{s}"));
    QStringList keys = packKeys(screen);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(screenKeys.begin(), screenKeys.end()));
    EXPECT_EQ(keys.size(), 15);

    W6MonitorItem w6(QStringLiteral("{w}"));
    keys = packKeys(w6);
    QStringList w6Keys = screenKeys + QStringList{"cardType", "cardID", "portID"};
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(w6Keys.begin(), w6Keys.end()));

    // A plain output keeps every key of its record.
    OvMonitorItem output(QStringLiteral("{o}"));
    EXPECT_TRUE(packKeys(output).contains(QStringLiteral("address")));
}

TEST(ScreenItem, NewItemsTransformModes)
{
    OvScreenItem screen(QStringLiteral("{s}"));
    W6MonitorItem w6(QStringLiteral("{w}"));
    OvMonitorItem output(QStringLiteral("{o}"));
    EXPECT_EQ(screen.transform(), NoTransform);
    EXPECT_EQ(w6.transform(), DeforMerge);
    EXPECT_EQ(output.transform(), DeforMerge);
    EXPECT_TRUE(w6.getInfo().guid.isEmpty());
    EXPECT_EQ(screen.LEDSpecialData().size(), 1);
}

TEST(ScreenItem, AnUnknownTransformModeIsKeptAndDoesNothing)
{
    for (int mode : {25, -1}) {
        OvScreenItem screen(QStringLiteral("{mode}"));
        DisplayTestRect view;
        screen.addRenderRect(&view);
        st_MonitorInfoStru record;
        record.transform = mode;
        screen.setInfo(record);
        ASSERT_FALSE(view.deforMerge.isEmpty());
        EXPECT_FALSE(view.deforMerge.last()) << mode;
        EXPECT_FALSE(view.specialShaped.last()) << mode;
        EXPECT_EQ(screen.getInfo().transform, mode) << "stored as it came";
    }
}

TEST(ScreenItem, DarkCompensationGreys)
{
    const std::pair<int, int> cases[] = {{0, 0}, {20, 51}, {50, 127}, {100, 254}};
    for (auto [value, grey] : cases) {
        OvScreenItem screen(QStringLiteral("{dark}"));
        DisplayTestRect canvasRect, otherRect(1);
        screen.addRenderRect(&canvasRect);
        screen.addRenderRect(&otherRect);
        st_MonitorInfoStru record;
        record.darkCompensate = value;
        record.transform = NoTransform;
        screen.setInfo(record);
        ASSERT_EQ(canvasRect.darkColours.size(), 1) << value;
        EXPECT_EQ(canvasRect.darkOn.first(), value != 0);
        EXPECT_EQ(canvasRect.darkColours.first(), qRgba(grey, grey, grey, 255)) << value;
        EXPECT_TRUE(otherRect.darkColours.isEmpty());
    }
}

TEST(ScreenItem, SpecialShapeTextVectors)
{
    EXPECT_EQ(OvScreenItem::LEDSpecialDataToString({}, 0), QStringLiteral("AAAD6QAAAAAAAAAA"));
    EXPECT_EQ(OvScreenItem::LEDSpecialDataToString({SpecialLayerData()}, 0),
              QStringLiteral("AAAD6QAAAAAAAAABAAAAAP//////////AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    const auto read = OvScreenItem::LEDSpecialDataFromString(
        QStringLiteral("AAAD6QAAAAAAAAABAAAAAP//////////AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    EXPECT_EQ(read.first, QVector<SpecialLayerData>{SpecialLayerData()});
    EXPECT_EQ(read.second, 0);
}

TEST(ScreenItem, SpecialShapeTextRoundTripsRandomLayers)
{
    QRandomGenerator random(1001);
    for (int round = 0; round < 100; ++round) {
        QVector<SpecialLayerData> layers(int(random.bounded(6)));
        for (SpecialLayerData &l : layers) {
            l = layer(int(random.generate()), int(random.generate()), int(random.generate()), int(random.generate()),
                      int(random.bounded(3)), {});
            l.insetFrom = int(random.generate());
            l.insetTo = int(random.generate());
            l.rowLengths.resize(int(random.bounded(20)));
            for (int32_t &n : l.rowLengths)
                n = int32_t(random.generate());
        }
        const int type = int(random.generate());
        const auto read = OvScreenItem::LEDSpecialDataFromString(OvScreenItem::LEDSpecialDataToString(layers, type));
        EXPECT_EQ(read.first, layers) << round;
        EXPECT_EQ(read.second, type);
    }
}

TEST(ScreenItem, DamagedSpecialShapeTexts)
{
    auto record = [](std::initializer_list<qint32> ints) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        for (qint32 v : ints)
            out << v;
        return bytes;
    };
    // Other version, empty, not Base64, a layer count the bytes cannot hold.
    for (const QString &text : {textOf(record({1000, 0, 0})), QString(), QStringLiteral("%%%%"),
                                textOf(record({1001, 2, 0x7fffffff})), textOf(record({1001, 2, -1}))}) {
        const auto read = OvScreenItem::LEDSpecialDataFromString(text);
        EXPECT_TRUE(read.first.isEmpty()) << qPrintable(text);
        EXPECT_EQ(read.second, 0);
    }
    // A row list longer than the bytes: that layer's rows are emptied and
    // the list ends there; later layers stay new.
    const auto cut = OvScreenItem::LEDSpecialDataFromString(
        textOf(record({1001, 1, 2, 5, 1, 2, 0, 0, 0, 1, 1000000, 7}) + record({0, 0, 0, 0, 0, 0, 0, 0})));
    ASSERT_EQ(cut.first.size(), 2);
    EXPECT_EQ(cut.first[0].startRow, 5);
    EXPECT_TRUE(cut.first[0].rowLengths.isEmpty());
    EXPECT_EQ(cut.first[1], SpecialLayerData());
}

TEST(ScreenItem, SettingLayersStoresTheirText)
{
    OvScreenItem screen(QStringLiteral("{layers}"));
    const QVector<SpecialLayerData> layers = {layer(0, 1, 2, 0, 0, {4, 2})};
    screen.specialType() = 1;
    screen.setLEDSpecialData(layers);
    EXPECT_EQ(screen.getInfo().spcialShaped, OvScreenItem::LEDSpecialDataToString(layers, 1));
    QVector<SpecialLayerData> moved = {layer(3, 1, 1, 0, 1, {9})};
    const QString expected = OvScreenItem::LEDSpecialDataToString(moved, 1);
    screen.setLEDSpecialData(std::move(moved));
    EXPECT_EQ(screen.getInfo().spcialShaped, expected);
    EXPECT_EQ(screen.LEDSpecialData().first().startRow, 3);
}

TEST(ScreenItem, LedMapOfTheFourByTwoOutput)
{
    for (int rightAlign : {0, 1}) {
        OvScreenItem screen(QStringLiteral("{led}"));
        screen.getInfo().width = 4;
        screen.getInfo().height = 2;
        screen.setLEDSpecialData({layer(0, 1, 2, 0, rightAlign, {4, 2})});
        screen.updateLEDSpcialMap();
        const MEMORY_IMAGE_INFO &map = screen.ledSpecialMap();
        ASSERT_NE(map.data, nullptr);
        EXPECT_EQ(map.width, 4);
        EXPECT_EQ(map.height, 2);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(mapAt(screen, x, 0), std::make_pair(x * 0.25f, 0.0f)) << x;
        const int start = rightAlign ? 2 : 0;
        const int empty = rightAlign ? 0 : 2;
        EXPECT_EQ(mapAt(screen, start, 1), std::make_pair(0.0f, 0.5f));
        EXPECT_EQ(mapAt(screen, start + 1, 1), std::make_pair(0.5f, 0.5f));
        EXPECT_EQ(mapAt(screen, empty, 1), std::make_pair(0.0f, 0.0f));
        EXPECT_EQ(mapAt(screen, empty + 1, 1), std::make_pair(0.0f, 0.0f));
    }
}

TEST(ScreenItem, LedMapSegmentsInsetsAndBounds)
{
    OvScreenItem screen(QStringLiteral("{led2}"));
    screen.getInfo().width = 10.75f;   // nine whole pixels... and a part
    screen.getInfo().height = 3.5f;
    // Two segments of one row of 3 with a gap of 1; a second layer with a
    // row running past the right edge and below the bottom.
    screen.setLEDSpecialData({layer(0, 2, 1, 1, 0, {3}), layer(2, 1, 2, 0, 0, {40, 5})});
    screen.updateLEDSpcialMap();
    const MEMORY_IMAGE_INFO &map = screen.ledSpecialMap();
    ASSERT_EQ(map.width, 10);
    ASSERT_EQ(map.height, 3);
    EXPECT_EQ(map.dataSize, 10 * 3 * 2 * 4);
    // Segment 1 starts at (gap + widest) = 4; D = min(3 × 2, 10) = 6.
    const float scale = 10.75f / 10.75f;
    EXPECT_FLOAT_EQ(mapAt(screen, 4, 0).first, (3.0f / 6.0f) * scale);
    EXPECT_FLOAT_EQ(mapAt(screen, 6, 0).first, (5.0f / 6.0f) * scale);
    EXPECT_EQ(mapAt(screen, 3, 0), std::make_pair(0.0f, 0.0f));
    // The long row is cut at the last whole pixel; its second row is below.
    EXPECT_FLOAT_EQ(mapAt(screen, 9, 2).first, 9.0f / 10.0f);
    EXPECT_FLOAT_EQ(mapAt(screen, 9, 2).second, 2 / 3.5f);

    // With a type, each layer is inset: e = (from + c (to - from) / rows) / 2.
    screen.specialType() = 1;
    SpecialLayerData inset = layer(0, 1, 2, 0, 0, {4, 4});
    inset.insetFrom = 2;
    inset.insetTo = 6;
    screen.setLEDSpecialData({layer(1, 1, 1, 0, 0, {1}), inset});
    screen.updateLEDSpcialMap();
    const float e = float((2 + 1 * 4.0 / 2) * 0.5);   // layer index 1
    EXPECT_FLOAT_EQ(mapAt(screen, 0, 0).first, e / 10.75f);
    EXPECT_FLOAT_EQ(mapAt(screen, 1, 0).first, 0.25f * ((10.75f - 2 * e) / 10.75f) + e / 10.75f);
}

TEST(ScreenItem, LedMapSkipsLayersItCannotPlace)
{
    OvScreenItem screen(QStringLiteral("{led3}"));
    screen.getInfo().width = 8;
    screen.getInfo().height = 8;
    screen.specialType() = 1;
    // Too few row lengths, no rows (with a type: no division by zero), no
    // segments, a huge segment count, a zero step: none may crash or run long.
    screen.setLEDSpecialData({layer(0, 1, 3, 0, 0, {2}), layer(0, 1, 0, 0, 0, {2}), layer(0, 0, 1, 0, 0, {2}),
                              layer(1, 0x7fffffff, 1, 0, 0, {2}), layer(2, 0x7fffffff, 1, -2, 0, {2}),
                              layer(3, 0x7fffffff, 1, -100, 0, {2}), layer(4, 1, 1, 0, 0, {0x7fffffff}),
                              // Two billion segments stepping back one pixel each, all on the output.
                              layer(5, 0x7fffffff, 2, INT_MIN, 1, {0x7fffffff, 3})});
    screen.updateLEDSpcialMap();
    ASSERT_NE(screen.ledSpecialMap().data, nullptr);
    EXPECT_EQ(mapAt(screen, 1, 0), std::make_pair(0.0f, 0.0f));
    EXPECT_GT(mapAt(screen, 7, 1).first, 0.0f);     // the huge count fills its row
    EXPECT_GT(mapAt(screen, 1, 2).second, 0.0f);    // zero step: the last segment shows
    EXPECT_GT(mapAt(screen, 7, 4).first, 0.0f);
    EXPECT_FLOAT_EQ(mapAt(screen, 0, 6).second, 6 / 8.0f);   // the short row shows at the end of the run
    EXPECT_FLOAT_EQ(mapAt(screen, 7, 5).second, 5 / 8.0f);

    // A first layer left unset gives no map, but its size.
    screen.setLEDSpecialData({SpecialLayerData()});
    screen.updateLEDSpcialMap();
    EXPECT_EQ(screen.ledSpecialMap().data, nullptr);
    EXPECT_EQ(screen.ledSpecialMap().width, 8);
    // An output too large for a map gives none.
    screen.getInfo().width = 100000;
    screen.getInfo().height = 40000;
    screen.setLEDSpecialData({layer(0, 1, 1, 0, 0, {2})});
    screen.updateLEDSpcialMap();
    EXPECT_EQ(screen.ledSpecialMap().data, nullptr);
}

// The maps of a table of screens with random layers (overlaps, negative and
// zero gaps, rows off the output), pinned by their SHA-1 as the map was first
// built: a faster build must give every float the same.
TEST(ScreenItem, LedMapsStayTheSame)
{
    const struct
    {
        float width, height;
        int type, layers;
        quint32 seed;
        const char *sha1;
    } cases[] = {
        {4, 2, 0, 1, 1, "c8d7d0ef0eedfa82d2ea1aa592845b9a6d4b02b7"},
        {10.75f, 3.5f, 1, 3, 2, "815f03e073aa4706c49a95e2514b943ea1ef960c"},
        {64, 48, 0, 6, 3, "2f48692d938d0842d2797f499dd81e706e9bedcf"},
        {64, 48, 1, 6, 4, "6c4d71c9c3badbd1351526e53b3bbda9ac5a4301"},
        {333, 97, 1, 40, 5, "adfa1b0043e5902648e9561f628a2acd8711446a"},
        {1920, 1080, 0, 30, 6, "c8e8ddb1f630581e9152ecc12f656c0b72af8383"},
        {3840, 2160, 1, 200, 0, "94c7c2a53a0c3634c7f453ef79a26d4f9b255a73"},
    };
    for (const auto &c : cases) {
        OvScreenItem screen(QStringLiteral("{golden}"));
        screen.getInfo().width = c.width;
        screen.getInfo().height = c.height;
        screen.specialType() = c.type;
        QRandomGenerator random(c.seed);
        const int side = int(c.width);
        QVector<SpecialLayerData> layers;
        for (int i = 0; i < c.layers; ++i) {
            const int rows = 1 + random.bounded(12);
            QVector<int32_t> lengths;
            for (int j = 0; j < rows; ++j)
                lengths.append(random.bounded(-2, side / 3 + 2));
            SpecialLayerData l = layer(random.bounded(-3, int(c.height) + 3), 1 + random.bounded(10), rows,
                                       random.bounded(-5, 9), random.bounded(2), lengths);
            l.insetFrom = random.bounded(40);
            l.insetTo = random.bounded(40);
            layers.append(l);
        }
        if (c.seed == 0) {
            // The bench's screen: 200 bands of ten rows, eight segments each.
            for (int i = 0; i < c.layers; ++i) {
                SpecialLayerData &l = layers[i];
                l = layer(i * 10, 8, 10, 4, i % 2, {});
                l.insetFrom = 10;
                l.insetTo = 40;
                for (int j = 0; j < 10; ++j)
                    l.rowLengths.append(470 - (j * 7) % 40);
            }
        }
        screen.setLEDSpecialData(layers);
        screen.updateLEDSpcialMap();
        const MEMORY_IMAGE_INFO &map = screen.ledSpecialMap();
        ASSERT_NE(map.data, nullptr) << c.seed;
        EXPECT_EQ(map.dataSize, map.width * map.height * 8) << c.seed;
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(map.data), map.dataSize);
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(), QByteArray(c.sha1)) << c.seed;
    }
}

// Segments that step back over one another, forward by less than their width,
// not at all, or from far off the output: where they overlap the last one
// shows. Pinned as the map was first built.
TEST(ScreenItem, LedMapsOfOverlappingSegmentsStayTheSame)
{
    const struct
    {
        int width, height, startRow, segments, gap, rightAlign;
        QVector<int32_t> lengths;
        const char *sha1;
    } cases[] = {
        {40, 6, 1, 50, -31, 0, {30, 20, 10}, "4b1faac933963f2bc1907e13a61218c4208389a6"},
        {40, 6, 1, 50, -31, 1, {30, 20, 10}, "cda268258c4533068709369f167e54226ff390f9"},
        {40, 6, -1, 20, -37, 1, {30, 1, 29, 7}, "0dd45b9bc07e77fcf9879ef205cb5b73f5bf4299"},
        {64, 5, 0, 30, -17, 0, {20, 12, 3}, "de573380115fa327f19153f89bb16160aa43800c"},
        {64, 5, 0, 30, -17, 1, {20, 12, 3}, "51a36303df20b02bcd5920c03c9cbc41a99c3445"},
        {25, 3, 0, 9, -20, 1, {20, 5}, "2b394064f12d391b33decbb08440f89759935ab9"},
        {37, 4, 0, 300, -201, 1, {200, 3, 150}, "7679a2e6dee7f1a107b66678aef0fb2c6e539d16"},
        {37, 4, 2, 300, -199, 0, {200, 3}, "f59252edbb372eda159bb80b521585506abcf8ea"},
        {50, 3, 0, 7, 5, 1, {6, 4}, "c28db1456eb88cb59ae80e25cb09809bde4b60e6"},
    };
    for (const auto &c : cases) {
        OvScreenItem screen(QStringLiteral("{overlap}"));
        screen.getInfo().width = float(c.width);
        screen.getInfo().height = float(c.height);
        screen.specialType() = 1;
        SpecialLayerData l = layer(c.startRow, c.segments, c.lengths.size(), c.gap, c.rightAlign, c.lengths);
        l.insetFrom = 3;
        l.insetTo = 9;
        screen.setLEDSpecialData({layer(0, 2, 1, 1, 0, {c.width / 2}), l});
        screen.updateLEDSpcialMap();
        const MEMORY_IMAGE_INFO &map = screen.ledSpecialMap();
        ASSERT_NE(map.data, nullptr);
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(map.data), map.dataSize);
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(), QByteArray(c.sha1))
            << c.width << " gap " << c.gap << " right " << c.rightAlign;
    }
}
