// The 26 key-frame kinds: their items and packs, the values a kind reads
// from what a placed file shows now, the registry, the fades and the hit
// tests of an item's points on the ruler.
#include "KeyFrameTestFile.h"

#include "timeline/OvEffectItemDefine.h"
#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvEffectKindValues.h"
#include "timeline/OvTimeLine.h"

#include "support/OvCoreCanvas.h"
#include "support/OvEffectTables.h"
#include "support/OvQtRectTexts.h"

#include "programs/OvProgramItem.h"
#include "stage/OvPointRectGeometry.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace EffectKindsTest {

using KeyFrameTest::PlacedFile;

using OvTest::canvasRect;

TEST(EffectKinds, EveryKindMakesAnItemWithOneLinePerParameterAndItsPack)
{
    struct Kind
    {
        int lines;
        const char *name;
    };
    const Kind kinds[] = {{2, "位置"},    {2, "大小"},   {1, "旋转"},     {1, "音量"},     {4, "裁剪"},
                          {3, "色度调整"}, {1, "透明度"}, {1, "羽化"},     {5, "边框"},     {6, "闪屏"},
                          {3, "抖动"},    {2, "自动缩放"}, {4, "抠像"},     {3, "RGB校色"},  {4, "万花筒"},
                          {4, "鱼眼"},    {4, "旋涡"},   {6, "马赛克"},   {5, "放大"},     {3, "偏移"},
                          {1, "模糊"},    {3, "缩放模糊"}, {3, "旋转模糊"}, {8, "阴影"},     {15, "高级RGB校色"},
                          {3, "跑马灯"}};
    PlacedFile placed;
    for (int kind = 0; kind < 26; ++kind) {
        std::unique_ptr<OvEffectItem> item(createEffectItem(kind, placed.file.get()));
        ASSERT_TRUE(item) << kind;
        EXPECT_EQ(item->type(), kind);
        EXPECT_EQ(item->name(), QString::fromUtf8(kinds[kind].name)) << kind;
        EXPECT_EQ(item->lines().size(), kinds[kind].lines) << kind;
        const OvDataPack pack = item->pack();
        EXPECT_EQ(pack.name(), QStringLiteral("effectItem"));
        EXPECT_EQ(pack.value(QStringLiteral("type")).toInt(), kind);
        ASSERT_EQ(pack.childCount(), kinds[kind].lines) << kind;
        for (int i = 0; i < pack.childCount(); ++i) {
            EXPECT_EQ(pack.childAt(i).name(), QStringLiteral("effectLine"));
            EXPECT_TRUE(pack.childAt(i).isSame(item->line(i)->pack())) << kind << " " << i;
            EXPECT_EQ(item->line(i)->item(), item.get());
        }
    }
    EXPECT_EQ(createEffectItem(26, placed.file.get()), nullptr);
    EXPECT_EQ(createEffectItem(-1, placed.file.get()), nullptr);
}

TEST(EffectKinds, TablesShowIntegersWithoutDecimalsAndTheirUnits)
{
    const QVector<_Attribute> &border = effectKindRegistry().value(8).attributes();
    EXPECT_EQ(border.at(0).valueText(12.346), QStringLiteral("12.35"));
    EXPECT_EQ(border.at(1).valueText(12.4), QStringLiteral("12"));
    const QVector<_Attribute> &rotate = effectKindRegistry().value(2).attributes();
    EXPECT_EQ(rotate.at(0).suffix(), QStringLiteral("°"));
    EXPECT_EQ(rotate.at(0).fieldMax(), _Attribute::freeMax) << "rotation binds its minimum only";
    EXPECT_EQ(rotate.at(0).fieldMin(), 0);
    const QVector<_Attribute> &senior = effectKindRegistry().value(24).attributes();
    EXPECT_EQ(senior.at(0).name, QStringLiteral("中心点-红"));
    EXPECT_EQ(senior.at(14).name, QStringLiteral("右下点-蓝"));
    EXPECT_EQ(effectKindRegistry().value(10).attributes().at(1).suffix(), QString());
}

TEST(EffectKinds, TheHostPairsEachRenderKindWithTheTypeItDrives)
{
    const OvTest::EffectTables tables;
    // The render effect column of the kinds table; the property kinds have none.
    const int typeOfKind[26] = {0, 0, 0, 0, 26, 25, 0, 24, 10, 19, 20, 21, 1, 14, 13, 11, 12, 9, 15, 23, 18, 16, 17, 27, 29, 28};
    for (int kind = 0; kind < 26; ++kind) {
        EXPECT_EQ(effectTypeOfKind(kind), typeOfKind[kind]) << kind;
        if (typeOfKind[kind])
            EXPECT_EQ(effectKindOfType(typeOfKind[kind]), kind) << kind;
    }
    EXPECT_EQ(effectKindOfType(2), 0);
}

TEST(EffectKinds, RenderKindsReadZerosWithoutThePairOrWithoutTheEffect)
{
    const OvTest::EffectTables tables;
    PlacedFile placed;
    placed.addRect(canvasRect(0, 0, 100, 50));
    placed.addEffect(26, {0, 0.1, 0.2, 0.3, 0.4});
    const QMap<E_RenderEffectType, int> pairs = g_EffectTimeLineMap();
    g_EffectTimeLineMap().clear();
    EXPECT_EQ(effectKindRegistry().value(4).currentValues(placed.file.get()), QVector<double>(4, 0.0));
    g_EffectTimeLineMap() = pairs;
    EXPECT_EQ(effectKindRegistry().value(7).currentValues(placed.file.get()), QVector<double>(1, 0.0))
        << "no feather on the rectangle";
    const QVector<double> cut = effectKindRegistry().value(4).currentValues(placed.file.get());
    ASSERT_EQ(cut.size(), 4);
    EXPECT_NEAR(cut.at(0), 10, 1e-5);
    EXPECT_NEAR(cut.at(3), 40, 1e-5);
    std::unique_ptr<OvEffectItem> item(createEffectItem(4, placed.file.get()));
    EXPECT_NEAR(item->line(2)->valueAt(123), 30, 1e-5) << "a new item starts at the file's values";
}

TEST(EffectKinds, RenderParametersConvertByTheKindsRows)
{
    auto params = [](std::initializer_list<double> values) {
        QList<RenderEffectParam> list;
        for (double v : values)
            list.append(RenderEffectParam(QStringLiteral("p"), v));
        return list;
    };
    struct Case
    {
        const char *what;
        int kind;
        QList<RenderEffectParam> params;
        QVector<double> values;
    };
    const Case cases[] = {
        {"shake at 0", 10, params({0, 0.5, 0.25}), {55, 50, 25}},
        {"shake at 5500", 10, params({5500, 0, 0}), {0, 0, 0}},
        {"auto cut", 11, params({4500, 0.5}), {10, 0.5}},
        {"chroma's middle", 5, params({1, 0.5, 0.5, 0.75}), {0, 0, 50}},
        {"mosaic swaps and inverts", 17, params({0.2, 0.1, 0.3, 0.4, 0.1, 0.25}), {10, 20, 30, 40, 10, 4}},
        {"mosaic keeps one block", 17, params({0, 0, 0, 0, 0, 2}), {0, 0, 0, 0, 1, 1}},
        {"fisheye", 15, params({0.1, 0.2, 3, 0.4}), {10, 20, 40, 3}},
        {"amplification", 18, params({0.3, 4, 0.1, 0.2, 0.001}), {10, 20, 30, 4, 2}},
        {"marquee", 25, params({7, 8, 9, 10, 11}), {11, 8, 7}},
        {"blur", 20, params({4.5}), {45}},
        {"a short list reads 0", 8, params({0.1}), {10, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        const int lines = effectKindRegistry().value(c.kind).attributes().size();
        const QVector<double> values = OvEffectKindValues::fromRenderParams(c.kind, c.params, lines);
        ASSERT_EQ(values.size(), c.values.size()) << c.what;
        for (int i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values.at(i), c.values.at(i), 1e-4) << c.what << " " << i;
    }
    // Advanced RGB reads every parameter; only the first 15 become lines.
    QList<RenderEffectParam> senior;
    for (int i = 0; i < 20; ++i)
        senior.append(RenderEffectParam(QStringLiteral("p"), 0.5));
    EXPECT_EQ(OvEffectKindValues::fromRenderParams(24, senior, 15).size(), 20);
    PlacedFile placed;
    std::unique_ptr<OvEffectItem> item(
        createEffectItemWithValues(24, placed.file.get(), OvEffectKindValues::fromRenderParams(24, senior, 15)));
    EXPECT_EQ(item->lines().size(), 15);
    // A shorter list is padded: every line starts somewhere.
    std::unique_ptr<OvEffectItem> shortOne(createEffectItemWithValues(24, placed.file.get(), {1, 2}));
    EXPECT_EQ(shortOne->valuesAt(0), (QVector<double>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(EffectKinds, PropertyKindsReadTheFilesPlaceSizeAngleVolumeAndOpacity)
{
    st_ProgramFileInfoStru record = KeyFrameTest::recordAt(0, 1000);
    record.iVolume = 64;
    record.fAlpha = 0.25f;
    PlacedFile placed(record);
    EXPECT_EQ(effectKindRegistry().value(1).currentValues(placed.file.get()), (QVector<double>{0, 0}))
        << "no rectangle, no size";
    placed.addRect(canvasRect(100, 40, 300, 400), 30);
    struct Case
    {
        int kind;
        QVector<double> values;
    };
    const Case cases[] = {{0, {250, 240}}, {1, {300, 400}}, {2, {30}}, {3, {64}}, {6, {25}}};
    for (const Case &c : cases)
        EXPECT_EQ(placed.effects()->valuesAt(c.kind, 500), c.values) << c.kind;
}

// Position, size and rotation keyed from one value at 0 ms to another at
// 1,000 ms: at 500 ms the core draws the rectangle halfway, the record
// keeps the corners the user placed, and with the kinds off again the core
// draws those.
TEST(EffectKinds, PropertyKindsDriveTheRectangleTheCoreDrawsAndLeaveTheRecord)
{
    struct Key
    {
        int kind;
        QVector<double> from;
        QVector<double> to;
    };
    struct Case
    {
        QList<Key> keys;
        DPOINT centre;
        float width;
        float height;
        float angle;
    };
    const Key move{0, {250, 240}, {450, 640}};
    const Key size{1, {300, 400}, {100, 200}};
    const Key turn{2, {0}, {90}};
    const Case cases[] = {
        {{move}, {350, 440}, 300, 400, 0},
        {{size}, {250, 240}, 200, 300, 0},
        {{turn}, {250, 240}, 300, 400, 45},
        {{move, size, turn}, {350, 440}, 200, 300, 45},
    };
    for (const Case &c : cases) {
        st_ProgramFileInfoStru record = KeyFrameTest::recordAt(0, 1000);
        record.position = canvasRect(100, 40, 300, 400);
        PlacedFile placed(record);
        OvRenderRectBase *rect = placed.addRect(record.position);
        for (const Key &key : c.keys) {
            OvEffectItem *item = placed.effects()->addEffect(key.kind, false);
            for (int i = 0; i < key.from.size(); ++i)
                KeyFrameTest::keyLine(*item->line(i), {{0, key.from.at(i)}, {1000, key.to.at(i)}});
        }
        placed.file->applyTimeEffects(500);
        const std::string label = std::to_string(c.keys.size()) + " kinds, first " + std::to_string(c.keys.first().kind);
        const DPOINT centre = OvPointRectGeometry::center(rect->dstRect());
        float width = 0;
        float height = 0;
        OvPointRectGeometry::sideLengths(rect->dstRect(), width, height);
        EXPECT_NEAR(centre.x, c.centre.x, 0.01) << label;
        EXPECT_NEAR(centre.y, c.centre.y, 0.01) << label;
        EXPECT_NEAR(width, c.width, 0.01) << label;
        EXPECT_NEAR(height, c.height, 0.01) << label;
        EXPECT_NEAR(rect->angle(), c.angle, 0.01) << label;
        EXPECT_NEAR(OvPointRectGeometry::rotationDegrees(rect->dstRect()), c.angle, 0.01) << label;

        // A geometry message of the driven rectangle leaves the record.
        rect->update(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(OvTest::sameCorners(placed.file->record().position, record.position)) << label;
        EXPECT_EQ(placed.file->record().angle, 0.0f) << label;

        for (const Key &key : c.keys)
            placed.effects()->removeEffect(key.kind, false);
        placed.file->applyTimeEffects(500);
        EXPECT_TRUE(OvTest::sameCorners(rect->dstRect(), record.position)) << label;
        EXPECT_EQ(rect->angle(), 0.0f) << label;
    }
}

TEST(EffectKinds, AKindRegisteredTwiceKeepsTheLastEntry)
{
    const EffectKindEntry original = effectKindRegistry().value(7);
    EffectKindEntry replacement = original;
    replacement.currentValues = [](OvProgramFileItem *) { return QVector<double>{77}; };
    EffectKindRegistration again(7, replacement);
    PlacedFile placed;
    EXPECT_EQ(placed.effects()->valuesAt(7, 0), QVector<double>{77});
    EffectKindRegistration back(7, original);
}

TEST(EffectKinds, FadesKeyEveryLineAtTheFilesStartAndEnd)
{
    PlacedFile placed(5000, 20000);
    for (int kind : {6, 3}) {
        std::unique_ptr<OvEffectItem> item(createEffectItem(kind, placed.file.get()));
        item->fadeIn(1000);
        item->fadeOut(1000);
        QVector<std::pair<int, double>> keys;
        const QVector<OvEffectPoint> points = item->line(0)->points();
        for (int i = 1; i + 1 < points.size(); ++i)
            keys.append({points.at(i).time, points.at(i).value});
        // Point times are relative to the file's start.
        EXPECT_EQ(keys, (QVector<std::pair<int, double>>{{0, 0}, {1000, 100}, {19000, 100}, {20000, 0}})) << kind;
        struct At
        {
            int time;
            double value;
        };
        for (const At &at : {At{5000, 0}, At{5500, 50}, At{6000, 100}, At{15000, 100}, At{24500, 50}, At{25000, 0}})
            EXPECT_NEAR(item->valuesAt(at.time).at(0), at.value, 1e-9) << kind << " " << at.time;
    }
}

TEST(EffectKinds, LineValuesKeyAtTheRulersTimeOnceTheItemHasKeys)
{
    OvProgramItem program(createGuid(), QStringLiteral("p"));
    program.addLayer(createGuid(), QStringLiteral("layer"), 0);
    auto shared = std::make_shared<OvProgramFileItem>(KeyFrameTest::recordAt(1000, 5000));
    program.getLayer(0)->addFile(shared);
    OvTimeLine ruler(&program);
    program.setTimeLine(&ruler);
    ruler.slot_refreshPointTime1(3000);
    std::unique_ptr<OvEffectItem> item(createEffectItemWithValues(8, shared.get(), {1, 2, 3, 4, 5}));

    item->setLineValue(2, 30, true);
    EXPECT_FALSE(item->line(2)->hasKeyPoints()) << "no key yet: the constant changes";
    EXPECT_EQ(item->line(2)->valueAt(0), 30);
    item->setLineValue(1, 20, false);
    ASSERT_TRUE(item->line(1)->hasKeyPoints());
    EXPECT_EQ(item->line(1)->points().at(1).time, 2000) << "relative to the file's start";
    item->setLineValue(4, 50, true);
    EXPECT_TRUE(item->line(4)->hasKeyPoints()) << "another line has keys now";
    program.setTimeLine(nullptr);
}

TEST(EffectKinds, PointsWithinFivePixelsAreNearAndSixAreNot)
{
    OvProgramItem program(createGuid(), QStringLiteral("p"));
    program.setDuration(60000);
    OvTimeLine ruler(&program);
    ruler.setRange(1000);
    ruler.setSpacing(10);
    ruler.setCurrentTime(0);
    PlacedFile placed(1000, 5000);
    std::unique_ptr<OvEffectItem> item(createEffectItemWithValues(5, placed.file.get(), {0, 0, 0}));
    KeyFrameTest::keyLine(*item->line(1), {{2000, 5}});  // at x = 200
    struct Case
    {
        int x;
        bool near;
    };
    for (const Case &c : {Case{200, true}, Case{195, true}, Case{205, true}, Case{194, false}, Case{206, false}}) {
        EXPECT_EQ(item->hasPointNear(&ruler, c.x), c.near) << c.x;
        const OvEffectItem::Hits hits = item->pointsNear(&ruler, c.x);
        ASSERT_EQ(hits.lines.size(), 3);
        EXPECT_EQ(hits.lines.at(1).points.size(), c.near ? 1 : 0) << c.x;
        EXPECT_EQ(hits.unselected, c.near) << c.x;
    }
    item->line(1)->setSelection(item->pointsNear(&ruler, 200).lines.at(1).points);
    EXPECT_FALSE(item->pointsNear(&ruler, 200).unselected);
}

TEST(EffectKinds, LinesForgetAnItemThatIsGone)
{
    PlacedFile placed;
    std::unique_ptr<OvEffectItem> item(createEffectItem(20, placed.file.get()));
    const OvEffectItem::LinePtr kept = item->line(0);
    item.reset();
    EXPECT_EQ(kept->item(), nullptr);
    EXPECT_EQ(kept->valueAt(100), 0);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    int earliest = 0;
    kept->writeSelection(out, earliest);
    EXPECT_FALSE(bytes.isEmpty());
}

} // namespace EffectKindsTest
