#include "effects/OvCoverShape.h"

#include <gtest/gtest.h>

namespace {

CoverShape shapeOf(int kind, bool reverse, QSize size = QSize(), QVector<QPointF> points = {}, QString path = {})
{
    CoverShape shape;
    shape.kind = kind;
    shape.reverse = reverse;
    shape.size = size;
    shape.points = points;
    shape.picturePath = path;
    return shape;
}

CoverShape read(const QString &text)
{
    CoverShape shape;
    coverShapeFromString(text, shape);
    return shape;
}

TEST(CoverShapeText, WritesEachKindsForm)
{
    const struct { CoverShape shape; const char *text; } cases[] = {
        {shapeOf(3, true), "3|1"},
        {shapeOf(5, true), "5|1"},
        {shapeOf(12, true, QSize(4, 4), {{1, 1}}, QStringLiteral("/x.png")), "12"},
        {shapeOf(10, false, QSize(1920, 1080), {{100, 50}, {300.5, 60}, {200, 400}}),
         "10|1920_1080,100_50,300.5_60,200_400|0"},
        {shapeOf(10, false, QSize(1920, 1080)), "10|1920_1080|0"},
        {shapeOf(10, false), "10|-1_-1|0"},
        {shapeOf(11, false, QSize(), {}, QStringLiteral("C:/masks/star.png")), "11|C:/masks/star.png|0"},
        {shapeOf(10, true, QSize(100, 100), {{1234567.0, 0.000012345}}), "10|100_100,1.23457e+06_1.2345e-05|1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(coverShapeToString(c.shape), QString::fromUtf8(c.text));
}

TEST(CoverShapeText, ReadsEachKindsForm)
{
    const struct { const char *text; CoverShape shape; } cases[] = {
        {"3|1", shapeOf(3, true)},
        {"12", shapeOf(12, false)},
        {"12|1", shapeOf(12, false)},
        {"7", shapeOf(7, false)},
        {"abc|1", shapeOf(0, true)},
        {"11|C:/m.png", shapeOf(11, false, QSize(), {}, QStringLiteral("C:/m.png"))},
        {"10|1920_1080,100_50,300.5_60,200_400|0",
         shapeOf(10, false, QSize(1920, 1080), {{100, 50}, {300.5, 60}, {200, 400}})},
        {"10|1920_1080|0", shapeOf(10, false, QSize(1920, 1080))},
        {"10|-1_-1|0", shapeOf(10, false)},
        {"10|100_200,1.5_2.25,3_4|1", shapeOf(10, true, QSize(100, 200), {{1.5, 2.25}, {3, 4}})},
        // A path holding "|" reads whole.
        {"11|/media/a|b.png|1", shapeOf(11, true, QSize(), {}, QStringLiteral("/media/a|b.png"))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(QString::fromUtf8(c.text)), c.shape) << c.text;
}

TEST(CoverShapeText, WrittenShapesReadBackAsThemselves)
{
    const CoverShape shapes[] = {
        shapeOf(0, true), shapeOf(9, false), shapeOf(12, false), shapeOf(13, true),
        shapeOf(10, true, QSize(1920, 1080), {{0, 0}, {1919.5, 0.25}, {960, 1080}}),
        shapeOf(11, true, QSize(), {}, QStringLiteral("/media/a|b|c.png")),
    };
    for (const CoverShape &shape : shapes)
        EXPECT_EQ(read(coverShapeToString(shape)), shape) << qPrintable(coverShapeToString(shape));
}

TEST(CoverShapeText, CoordinatesComeBackWithSixDigits)
{
    const CoverShape shape = read(coverShapeToString(shapeOf(10, false, QSize(10, 10), {{123.456789, 0.1}})));
    ASSERT_EQ(shape.points.size(), 1);
    EXPECT_FLOAT_EQ(float(shape.points[0].x()), 123.457f);
    EXPECT_FLOAT_EQ(float(shape.points[0].y()), 0.1f);
}

TEST(CoverShapeText, EmptyTextLeavesTheShape)
{
    CoverShape shape = shapeOf(10, true, QSize(5, 5), {{1, 2}});
    const CoverShape before = shape;
    coverShapeFromString(QString(), shape);
    EXPECT_EQ(shape, before);
}

TEST(CoverShapeText, ReadingResetsWhatTheKindDoesNotCarry)
{
    CoverShape shape = shapeOf(10, true, QSize(5, 5), {{1, 2}}, QStringLiteral("/old.png"));
    coverShapeFromString(QStringLiteral("4|0"), shape);
    EXPECT_EQ(shape, shapeOf(4, false));
}

// Texts from project files and peers: every one reads into a bounded shape.
TEST(CoverShapeText, HostileTextsReadBounded)
{
    QString manyPoints = QStringLiteral("10|100_100");
    for (int i = 0; i < 500; ++i)
        manyPoints += QStringLiteral(",%1_%1").arg(i);
    manyPoints += QStringLiteral("|1");
    const struct { QString text; int kind; QSize size; int points; } cases[] = {
        {QStringLiteral("10|100000_100000|0"), 10, QSize(8192, 8192), 0},
        {QStringLiteral("10|-99_8193,1_1|0"), 10, QSize(-1, 8192), 1},
        {QStringLiteral("10|99999999999999_2|0"), 10, QSize(0, 2), 0},
        {manyPoints, 10, QSize(100, 100), CoverShape::largestPointCount},
        {QStringLiteral("14|1"), 1, QSize(), 0},
        {QStringLiteral("-1|1"), 1, QSize(), 0},
        {QStringLiteral("2147483647"), 1, QSize(), 0},
        {QStringLiteral("|||"), 0, QSize(), 0},
        {QStringLiteral("10"), 10, QSize(0, 0), 0},
    };
    for (const auto &c : cases) {
        const CoverShape shape = read(c.text);
        EXPECT_EQ(shape.kind, c.kind) << qPrintable(c.text.left(40));
        EXPECT_EQ(shape.size, c.size) << qPrintable(c.text.left(40));
        EXPECT_EQ(shape.points.size(), c.points) << qPrintable(c.text.left(40));
    }
}

TEST(CoverShapeText, NonFiniteCoordinatesReadAsZero)
{
    const CoverShape shape = read(QStringLiteral("10|10_10,nan_inf,-inf_1e39|0"));
    ASSERT_EQ(shape.points.size(), 2);
    for (const QPointF &point : shape.points) {
        EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
    }
    EXPECT_EQ(shape.points[0], QPointF(0, 0));
}

OvDataPack effectPack(int type, const QString &coverText)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("type"), type);
    effect.setValue(QStringLiteral("reverse"), false);
    if (!coverText.isNull())
        effect.setValue(QStringLiteral("coverImage"), coverText);
    return effect;
}

TEST(CoverShapeFromEffects, TheLastCoverWithAShapeWins)
{
    OvDataPack effects;
    effects.setName(QStringLiteral("Effects"));
    effects.appendChild(effectPack(2, QStringLiteral("3|1")));
    effects.appendChild(effectPack(18, QStringLiteral("5|1")));
    effects.appendChild(effectPack(2, QStringLiteral("12")));
    effects.appendChild(effectPack(2, QString()));
    effects.appendChild(effectPack(2, QStringLiteral("")));
    CoverShape shape;
    coverShapeFromEffectPacks(effects, shape);
    EXPECT_EQ(shape, shapeOf(12, false));
}

TEST(CoverShapeFromEffects, NoCoverLeavesTheShape)
{
    OvDataPack effects;
    effects.setName(QStringLiteral("Effects"));
    effects.appendChild(effectPack(3, QStringLiteral("3|1")));
    CoverShape shape = shapeOf(6, true);
    coverShapeFromEffectPacks(effects, shape);
    EXPECT_EQ(shape, shapeOf(6, true));
}

} // namespace
