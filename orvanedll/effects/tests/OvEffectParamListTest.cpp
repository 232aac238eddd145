#include "effects/OvEffectParamList.h"

#include <gtest/gtest.h>

namespace {

QList<RenderEffectParam> sampleList()
{
    return {{QStringLiteral("enable"), true},
            {QStringLiteral("ratio"), QStringLiteral("0.25")},
            {QStringLiteral("label"), QStringLiteral("abc")},
            {QStringLiteral("ratio"), 0.75f}};
}

TEST(EffectParamList, SetChangesOnlyTheFirstEntryOfTheKey)
{
    QList<RenderEffectParam> params = sampleList();
    setEffectParamValue(params, QStringLiteral("ratio"), 0.5f);
    ASSERT_EQ(params.size(), 4);
    EXPECT_FLOAT_EQ(params[1].value.toFloat(), 0.5f);
    EXPECT_FLOAT_EQ(params[3].value.toFloat(), 0.75f);
}

TEST(EffectParamList, SetWithAnUnknownKeyAppendsNothing)
{
    QList<RenderEffectParam> params = sampleList();
    setEffectParamValue(params, QStringLiteral("missing"), 1);
    ASSERT_EQ(params.size(), 4);
    for (const RenderEffectParam &param : params)
        EXPECT_NE(param.name, QStringLiteral("missing"));
}

TEST(EffectParamList, ValuesReadAsFloats)
{
    const QList<RenderEffectParam> params = sampleList();
    const struct { const char *key; float expected; } cases[] = {
        {"enable", 1.0f}, {"ratio", 0.25f}, {"label", 0.0f}, {"missing", 0.0f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(effectParamValue(params, QString::fromLatin1(c.key)), c.expected) << c.key;
}

} // namespace
