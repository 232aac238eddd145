#include "uniquename/OvUniqueName.h"
#include "support/OvLogCapture.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NumberCase
{
    int n;
    const char *text;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.n; }

class ChineseNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ChineseNumber, WritesTheNumber)
{
    EXPECT_EQ(chineseNumber(GetParam().n), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChineseNumber,
                         ::testing::Values(NumberCase{0, "零"}, NumberCase{1, "一"}, NumberCase{9, "九"},
                                           NumberCase{10, "十"}, NumberCase{11, "十一"}, NumberCase{20, "二十"},
                                           NumberCase{21, "二十一"}, NumberCase{23, "二十三"},
                                           NumberCase{99, "九十九"}, NumberCase{100, "一百"},
                                           NumberCase{101, "101"}, NumberCase{12345, "12345"},
                                           NumberCase{-1, "-1"}));

struct NameCase
{
    const char *name;
    const char *baseName;
    const char *format;
    bool chinese;
    QStringList taken;
    const char *expected;
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class UniqueName : public ::testing::TestWithParam<NameCase> {};

TEST_P(UniqueName, FirstFreeNameInBothForms)
{
    const NameCase &c = GetParam();
    const QSet<QString> taken(c.taken.begin(), c.taken.end());
    OvUniqueName byTest(QString::fromUtf8(c.baseName), OvUniqueName::NameTaken([&](const QString &name) {
                            return taken.contains(name);
                        }),
                        QString::fromUtf8(c.format));
    OvUniqueName bySet(QString::fromUtf8(c.baseName), OvUniqueName::TakenNames([&] { return taken; }),
                       QString::fromUtf8(c.format));
    if (c.chinese) {
        byTest.setChineseNumbers();
        bySet.setChineseNumbers();
    }
    EXPECT_EQ(byTest.uniqueName(), QString::fromUtf8(c.expected));
    EXPECT_EQ(bySet.uniqueName(), QString::fromUtf8(c.expected));
    for (const QString &name : c.taken) {
        EXPECT_TRUE(byTest.exists(name));
        EXPECT_TRUE(bySet.exists(name));
    }
    EXPECT_FALSE(byTest.exists(QString::fromUtf8(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UniqueName,
    ::testing::Values(
        NameCase{"GapIsFilled", "图层", "%1%2", false, {"图层1", "图层3"}, "图层2"},
        NameCase{"NothingTakenStartsAtOne", "图层", "%1%2", false, {}, "图层1"},
        NameCase{"OtherBasesDoNotCount", "模板", "%1%2", false, {"图层1"}, "模板1"},
        NameCase{"ChinesePrizeLevel", "等奖", "%2%1", true, {"一等奖", "二等奖"}, "三等奖"},
        NameCase{"ChinesePastTen", "等奖", "%2%1", true,
                 {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖", "七等奖", "八等奖", "九等奖", "十等奖"},
                 "十一等奖"},
        NameCase{"EnglishPrizeLevel", "Prize", "%1 %2", false, {"Prize 1", "Prize 2"}, "Prize 3"},
        NameCase{"PlaceholderInBaseNameIsKept", "a%2b", "%1%2", false, {"a%2b1"}, "a%2b2"}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

TEST(UniqueNameSet, SeesNamesAddedBetweenCalls)
{
    QSet<QString> layers;
    OvUniqueName generator(QStringLiteral("组"), [&layers] { return layers; });
    const QString first = generator.uniqueName();
    EXPECT_EQ(first, QStringLiteral("组1"));
    layers.insert(first);
    EXPECT_EQ(generator.uniqueName(), QStringLiteral("组2"));
    layers.remove(first);
    EXPECT_EQ(generator.uniqueName(), QStringLiteral("组1"));
}

TEST(UniqueNameBound, LastNumberIsStillTriedThenTheSearchGivesUp)
{
    const QString last = QStringLiteral("x%1").arg(OvUniqueName::maxNumber);
    OvUniqueName almostFull(QStringLiteral("x"),
                            OvUniqueName::NameTaken([&last](const QString &name) { return name != last; }));
    EXPECT_EQ(almostFull.uniqueName(), last);

    OvTest::LogCapture log;
    int tested = 0;
    OvUniqueName full(QStringLiteral("x"), OvUniqueName::NameTaken([&tested](const QString &) {
                          ++tested;
                          return true;
                      }));
    EXPECT_EQ(full.uniqueName(), QString());
    EXPECT_EQ(tested, OvUniqueName::maxNumber);
    EXPECT_EQ(log.linesContaining(QStringLiteral("is taken")).size(), 1);
}

TEST(UniqueNameTest, PlainClosureChoosesTheTestForm)
{
    OvUniqueName generator(QStringLiteral("图层"), [](const QString &name) { return name == QStringLiteral("图层1"); });
    EXPECT_EQ(generator.uniqueName(), QStringLiteral("图层2"));
}

TEST(UniqueNameBound, MissingTestMeansNothingIsTaken)
{
    OvUniqueName generator(QStringLiteral("组"), OvUniqueName::NameTaken());
    EXPECT_EQ(generator.uniqueName(), QStringLiteral("组1"));
    EXPECT_FALSE(generator.exists(QStringLiteral("组1")));
}

} // namespace
