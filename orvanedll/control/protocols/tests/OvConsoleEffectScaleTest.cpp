#include "control/protocols/OvConsoleEffectScale.h"

#include <gtest/gtest.h>

namespace ConsoleEffectScaleTest {

QList<RenderEffectParam> paramsOf(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QList<RenderEffectParam> params;
    for (const auto &value : values)
        params.append(RenderEffectParam(QString::fromLatin1(value.first), value.second));
    return params;
}

TEST(OvConsoleEffectScale, ASliderSetsTheParameterOfItsTypeOnly)
{
    const struct
    {
        int type;
        int slider;
        const char *name;
        QVariant expected;
    } rows[] = {
        {3, 4050, "bx", true},          {3, 3000, "bx", false},        {18, 4050, "sampleSpeed", 10.0f},
        {16, 2025, "sampleSpeed", 0.5f}, {20, 4050, "period", 50.0f}, {21, 0, "period", 5500.0f},
        {14, 0, "r", -1.0f},            {25, 4050, "alpha", 0.0f},    {13, 2025, "offsetAngle", 180.0f},
        {27, 4050, "distance", 200.0f},
    };
    for (const auto &row : rows) {
        QList<RenderEffectParam> params = paramsOf({{row.name, row.expected.userType() == QMetaType::Bool
                                                                   ? QVariant(!row.expected.toBool())
                                                                   : QVariant(-7.0f)},
                                                    {"other", 1.5f}});
        ASSERT_TRUE(OvConsoleEffectScale::applyConsoleValue(row.type, params, row.slider)) << row.type;
        if (row.expected.userType() == QMetaType::Bool)
            EXPECT_EQ(params[0].value.toBool(), row.expected.toBool()) << row.type;
        else
            EXPECT_NEAR(params[0].value.toFloat(), row.expected.toFloat(), 1e-3) << row.type;
        EXPECT_FLOAT_EQ(params[1].value.toFloat(), 1.5f) << "the other parameter stays";
    }
}

TEST(OvConsoleEffectScale, ClipMovesItsFourEdgesAndMissingParametersAreNotAdded)
{
    QList<RenderEffectParam> clip = paramsOf({{"left", 0.0f}, {"right", 0.0f}, {"up", 0.0f}, {"down", 0.0f}});
    ASSERT_TRUE(OvConsoleEffectScale::applyConsoleValue(26, clip, 2025));
    for (const RenderEffectParam &edge : clip)
        EXPECT_FLOAT_EQ(edge.value.toFloat(), 0.5f) << qPrintable(edge.name);
    QList<RenderEffectParam> without = paramsOf({{"speed", 1.0f}});
    EXPECT_FALSE(OvConsoleEffectScale::applyConsoleValue(18, without, 4050));
    EXPECT_EQ(without.size(), 1);
    EXPECT_FALSE(OvConsoleEffectScale::applyConsoleValue(2, without, 4050)) << "the cover has no slider";
}

TEST(OvConsoleEffectScale, AJ7StepMovesOneConsoleStepWithinTheScale)
{
    const struct
    {
        int type;
        const char *name;
        float value;
        int direction;
        bool stepped;
        float expected;
    } rows[] = {
        {20, "period", 600, +1, true, 500},    {20, "period", 5500, -1, false, 5500},
        {20, "period", 500, +1, false, 500},   {21, "intensity", 0.99f, +1, true, 1.0f},
        {21, "intensity", 1.0f, +1, false, 1}, {10, "border", 0.49f, +1, true, 0.5f},
        {10, "border", 0.5f, +1, false, 0.5f}, {28, "borderwidth", 499, +1, true, 500},
        {19, "duration", 0, -1, false, 0},     {10, "color_a", 0.3f, -1, true, 0.29f},
    };
    for (const auto &row : rows) {
        QList<RenderEffectParam> params = paramsOf({{row.name, row.value}});
        EXPECT_EQ(OvConsoleEffectScale::stepParamValue(row.type, QString::fromLatin1(row.name), params, row.direction),
                  row.stepped)
            << row.type << " " << row.name;
        EXPECT_NEAR(params[0].value.toFloat(), row.expected, 1e-4) << row.type << " " << row.name;
    }
    QList<RenderEffectParam> none = paramsOf({{"x", 0.5f}});
    EXPECT_FALSE(OvConsoleEffectScale::stepParamValue(20, QStringLiteral("period"), none, 1));
}

TEST(OvConsoleEffectScale, ConsoleValuesShowTheScaleOfEachParameter)
{
    int top = 0;
    float step = 0;
    EXPECT_FLOAT_EQ(OvConsoleEffectScale::toConsoleScale(20, QStringLiteral("period"), 600, top, step), 49);
    EXPECT_EQ(top, 50);
    EXPECT_FLOAT_EQ(OvConsoleEffectScale::toConsoleScale(21, QStringLiteral("intensity"), 0.456f, top, step), 0.46f);
    EXPECT_EQ(top, 1);
    EXPECT_FLOAT_EQ(step, 0.01f);
    EXPECT_FLOAT_EQ(OvConsoleEffectScale::toConsoleScale(28, QStringLiteral("borderwidth"), 320, top, step), 320);
    EXPECT_EQ(top, 500);
    EXPECT_FLOAT_EQ(OvConsoleEffectScale::toConsoleScale(19, QStringLiteral("period"), 42, top, step), 42);
    EXPECT_EQ(top, 100);
}

} // namespace ConsoleEffectScaleTest
