// The texts an effect's values reach the player core as: the core reads
// them back as numbers and switches, so each must read back as the value.
#include "stage/OvCoreParamText.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

struct TextCase
{
    QVariant value;
    const wchar_t *expected;
};

class CoreParamTextTable : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(CoreParamTextTable, ReadsBackAsTheValue)
{
    const TextCase c = GetParam();
    const OvCoreParamText text(c.value);
    EXPECT_STREQ(text.text(), c.expected) << qPrintable(c.value.toString());
}

INSTANTIATE_TEST_SUITE_P(
    Values, CoreParamTextTable,
    ::testing::Values(TextCase{QVariant(0.35f), L"0.35"}, TextCase{QVariant(-1.0f), L"-1"},
                      TextCase{QVariant(1.0f / 3), L"0.33333334"}, TextCase{QVariant(0.1), L"0.1"},
                      TextCase{QVariant(1e-5f), L"1e-05"}, TextCase{QVariant(true), L"true"},
                      TextCase{QVariant(false), L"false"}, TextCase{QVariant(-30), L"-30"},
                      TextCase{QVariant(qint64(1) << 40), L"1099511627776"}, TextCase{QVariant(7u), L"7"},
                      TextCase{QVariant(QStringLiteral(",#ff0000,#0000ff")), L",#ff0000,#0000ff"},
                      TextCase{QVariant(QStringLiteral("0.25")), L"0.25"}, TextCase{QVariant(), L""}));

TEST(CoreParamText, LongAndWideTextsArriveWhole)
{
    const QString colours = QStringLiteral(",#ff0000").repeated(20);
    EXPECT_EQ(OvCoreParamText(colours).toString(), colours);
    EXPECT_EQ(std::wcslen(OvCoreParamText(QVariant(colours)).text()), size_t(colours.size()));
    // Beyond the 16-bit plane one character is one wide character.
    const QString note = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    const OvCoreParamText wide(note);
    EXPECT_EQ(std::wcslen(wide.text()), size_t(3));
    EXPECT_EQ(wide.toString(), note);
    EXPECT_EQ(OvCoreParamText(QStringLiteral("sampleSpeed")).toString(), QStringLiteral("sampleSpeed"));
}

} // namespace
