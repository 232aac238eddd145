// The effect type table's lookups, on an empty table, a table of the
// caller's and the host's own rows: which type answers, what a missing
// type gives, and what the host's rows hold for the panels, the player
// core and the time line.
#include "support/OvEffectTables.h"

#include "media/OvEffectTypes.h"
#include "stage/OvRenderEffects.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

namespace {

struct TableCase
{
    explicit TableCase(const QList<OvEffectTypeEntry> &rows) { g_EffectStringList() = rows; }
    ~TableCase() { g_EffectStringList().clear(); }
};

QStringList keysOf(const QList<RenderEffectParam> &params)
{
    QStringList keys;
    for (const RenderEffectParam &param : params)
        keys << param.name;
    return keys;
}

} // namespace

TEST(EffectTypeTable, AnEmptyTableAnswersEveryTypeAsMissing)
{
    const TableCase empty({});
    EXPECT_TRUE(defaultEffectParams(18).isEmpty());
    EXPECT_TRUE(_defaultEffectPixmapPath(18).isEmpty());
    EXPECT_EQ(&_defaultEffectPixmapPath(18), &_defaultEffectPixmapPath(19)) << "one empty text for every miss";
    EXPECT_FALSE(isKnownEffectType(18));
    QString name = QStringLiteral("kept"), core = QStringLiteral("kept too");
    effectNames(18, name, core);
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(core, QStringLiteral("kept too"));
}

TEST(EffectTypeTable, TheFirstRowOfATypeAnswers)
{
    const TableCase twice({{18, QStringLiteral("first"), QStringLiteral("Blur"), QStringLiteral(":/a.png"),
                            {{QStringLiteral("sampleSpeed"), 0.5}}},
                           {18, QStringLiteral("second"), QStringLiteral("Other"), QStringLiteral(":/b.png"), {}}});
    QString name, core;
    effectNames(18, name, core);
    EXPECT_EQ(name, QStringLiteral("first"));
    EXPECT_EQ(core, QStringLiteral("Blur"));
    EXPECT_EQ(_defaultEffectPixmapPath(18), QStringLiteral(":/a.png"));
    ASSERT_EQ(defaultEffectParams(18).size(), 1);
    EXPECT_EQ(defaultEffectParams(18).first().valueType, RenderEffectParam::Float);
}

TEST(EffectTypeTable, AParametersValueTypeFollowsItsValueUnlessGiven)
{
    struct Case { QVariant value; qint32 type; };
    const Case cases[] = {{true, RenderEffectParam::Bool}, {7, RenderEffectParam::Int},
                          {qint64(7), RenderEffectParam::Int}, {0.5f, RenderEffectParam::Float},
                          {0.5, RenderEffectParam::Float}, {QStringLiteral("0.5"), RenderEffectParam::Float}};
    for (const Case &c : cases)
        EXPECT_EQ(RenderEffectParam(QStringLiteral("k"), c.value).valueType, c.type) << qPrintable(c.value.toString());
    EXPECT_EQ(RenderEffectParam(QStringLiteral("k"), RenderEffectParam::Texture, QString()).valueType, 3);
}

TEST(EffectTypeTable, TheHostsRowsHoldWhatThePanelsWriteUnderTheCoresNames)
{
    const OvTest::EffectTables tables;
    const QList<OvEffectTypeEntry> &rows = g_EffectStringList();
    QList<int> types;
    for (const OvEffectTypeEntry &row : rows)
        types << row.type;
    EXPECT_EQ(types, (QList<int>{1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28,
                                 29, 30, 31}))
        << "central control counts positions in this order";

    const QMap<int, QStringList> panelKeys{
        {1, {"r", "g", "b", "range"}},
        {3, {"bx", "by"}},
        {9, {"left", "bottom", "width", "height", "ph", "pv"}},
        {10, {"border", "color_r", "color_g", "color_b", "color_a"}},
        {11, {"centerx", "centery", "radius", "amount"}},
        {12, {"cx", "cy", "r", "angle"}},
        {13, {"centerx", "centery", "angleIn", "offsetAngle"}},
        {14, {"r", "g", "b"}},
        {15, {"centerx", "centery", "size", "mag", "featheramount"}},
        {16, {"centerx", "centery", "sampleSpeed"}},
        {17, {"centerx", "centery", "sampleSpeed"}},
        {18, {"sampleSpeed"}},
        {19, {"r", "g", "b", "period", "duration", "gradual"}},
        {20, {"period", "x", "y"}},
        {21, {"period", "intensity"}},
        {23, {"offx", "offy", "blend"}},
        {24, {"feather"}},
        {25, {"bright", "saturation", "contrast"}},
        {26, {"up", "down", "left", "right", "stretch", "mode"}},
        {27, {"r", "g", "b", "a", "size", "gram", "angle", "distance"}},
        {28, {"singleLength", "borderwidth", "period", "clockwise", "colorList"}},
        {29, {"p0_r", "p0_g", "p0_b", "p1_r", "p1_g", "p1_b", "p2_r", "p2_g", "p2_b", "p3_r", "p3_g", "p3_b", "p4_r",
              "p4_g", "p4_b"}},
        {30, {"r", "g", "b"}},
        {31, {"rollWay", "clockwise", "period"}},
    };
    // The effects the player core offers.
    const QSet<QString> coreNames{"Emboss", "Invert", "Sharpen", "Denoise", "NightVision", "Mosaic", "Border",
                                  "Fisheye", "Swirl", "Magnify", "Kaleidoscope", "Adjust_rgb", "Blur_zoom",
                                  "Blur_radial", "Blur", "Offset", "Wave", "Screen_blink", "Scale_shake", "Matte",
                                  "Mirror", "Cover", "Feather", "Hsla", "Clip", "Shadow", "Adjust_rgb2",
                                  "Horse_race_lamp", "rgb_to_yuv", "Adjust_rgb3", "Roll"};
    for (const OvEffectTypeEntry &row : rows) {
        EXPECT_TRUE(coreNames.contains(row.secondText)) << row.type;
        EXPECT_FALSE(row.name.isEmpty()) << row.type;
        const QStringList keys = keysOf(row.params);
        for (const QString &key : panelKeys.value(row.type))
            EXPECT_TRUE(keys.contains(key)) << row.type << " lacks " << qPrintable(key);
        EXPECT_EQ(QStringList(keys).removeDuplicates(), 0) << row.type;
    }
    const QList<RenderEffectParam> cover = defaultEffectParams(2);
    ASSERT_EQ(keysOf(cover), (QStringList{"reverse", "coverImage"}));
    EXPECT_EQ(cover.at(0).valueType, RenderEffectParam::Bool);
    EXPECT_EQ(cover.at(1).valueType, RenderEffectParam::Texture);
    EXPECT_EQ(defaultEffectParams(28).at(3).valueType, RenderEffectParam::Texture) << "the marquee's colour strip";
}

TEST(EffectTypeTable, TheTimeLineMapPairsEachKeyFrameKindWithTheEffectItDrives)
{
    const OvTest::EffectTables tables;
    const QMap<int, int> kindOfType{{26, 4},  {25, 5},  {24, 7},  {10, 8},  {19, 9},  {20, 10}, {21, 11},
                                    {1, 12},  {14, 13}, {13, 14}, {11, 15}, {12, 16}, {9, 17},  {15, 18},
                                    {23, 19}, {18, 20}, {16, 21}, {17, 22}, {27, 23}, {29, 24}, {28, 25}};
    EXPECT_EQ(g_EffectTimeLineMap(), kindOfType);
    for (int type : {2, 3, 30, 31})
        EXPECT_EQ(OvRenderEffects::shared()->timeLineKind(type), 0) << type;
}
