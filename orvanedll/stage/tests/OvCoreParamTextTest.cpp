// The texts an effect's values reach the player core as: the core reads
// them back as numbers and switches, so each must read back as the value.
#include "stage/OvCoreParamText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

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

// A float's text is to_chars' shortest form, whichever way it is made:
// the fractions and whole numbers panels store, their neighbours one step
// of the float away, and floats of every exponent.
std::wstring shortest(float value)
{
    char digits[40];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::wstring(digits, written.ptr);
}

TEST(CoreParamText, AFloatIsWrittenInToCharsShortestForm)
{
    std::vector<float> values;
    for (int scale : {1, 10, 100, 255, 1000, 6000, 10000, 100000, 1000000})
        for (int n = -30000; n <= 30000; ++n) {
            const float value = float(n) / float(scale);
            values.insert(values.end(), {value, std::nextafter(value, 1e9f), std::nextafter(value, -1e9f)});
        }
    std::mt19937 random(20270102);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (int n = 0; n <= 3000; ++n)
        values.insert(values.end(), {n * 10.0f, n * 1000.0f, n * 100000.0f, -n * 100.0f});
    for (float power = 1.0f / 1024; power < 20000; power *= 2)
        values.insert(values.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, 1e9f), -power});
    int wrong = 0;
    for (float value : values)
        if (OvCoreParamText(QVariant(value)).text() != shortest(value) && ++wrong <= 10)
            ADD_FAILURE() << shortest(value).size() << " " << std::string(shortest(value).begin(), shortest(value).end())
                          << " written as " << QString::fromWCharArray(OvCoreParamText(QVariant(value)).text()).toStdString();
    EXPECT_EQ(wrong, 0) << "of " << values.size();
}

} // namespace
