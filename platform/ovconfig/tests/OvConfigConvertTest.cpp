#include "ovconfig/OvConfigConvert.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

enum class ThumbSize { Small = 0, Middle = 1, Large = 2 };

struct ReadCase
{
    const char* name;
    QVariant stored;
    bool asBool;
    int asInt;
    qint64 asInt64;
    QString asString;
};

QVariant nested(const QVariant& inner)
{
    return QVariant::fromValue(inner);
}

} // namespace

Q_DECLARE_METATYPE(ThumbSize)

TEST(OvConfigConvert, TypedReadsAndFallbacks)
{
    const qint64 big = qint64(1) << 40;
    const ReadCase cases[] = {
        {"missing", QVariant(), false, 0, 0, QString()},
        {"bool true", QVariant(true), true, 1, 1, QStringLiteral("true")},
        {"bool false", QVariant(false), false, 0, 0, QStringLiteral("false")},
        {"int", QVariant(42), true, 42, 42, QStringLiteral("42")},
        {"zero", QVariant(0), false, 0, 0, QStringLiteral("0")},
        {"numeric text", QVariant(QStringLiteral(" 17 ")), true, 17, 17, QStringLiteral(" 17 ")},
        {"text true", QVariant(QStringLiteral("true")), true, 0, 0, QStringLiteral("true")},
        {"text false", QVariant(QStringLiteral("false")), false, 0, 0, QStringLiteral("false")},
        {"words", QVariant(QStringLiteral("abc")), false, 0, 0, QStringLiteral("abc")},
        {"empty text", QVariant(QString()), false, 0, 0, QString()},
        {"real", QVariant(2.6), true, 3, 3, QStringLiteral("2.6")},
        {"64-bit", QVariant(big), true, 0, big, QString::number(big)},
        {"nested variant", nested(QVariant(7)), true, 7, 7, QStringLiteral("7")},
        {"list", QVariant(QStringList{"a", "b"}), false, 0, 0, QString()},
        {"map", QVariant(QVariantMap{{"a", 1}}), false, 0, 0, QString()},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OvConfigConvert::toBool(c.stored), c.asBool);
        EXPECT_EQ(OvConfigConvert::toInt(c.stored), c.asInt);
        EXPECT_EQ(OvConfigConvert::toInt64(c.stored), c.asInt64);
        EXPECT_EQ(OvConfigConvert::toString(c.stored), c.asString);
    }
}

TEST(OvConfigConvert, ListsAndBytes)
{
    EXPECT_EQ(OvConfigConvert::toStringList(QVariant(QStringList{"a", "b"})), (QStringList{"a", "b"}));
    EXPECT_EQ(OvConfigConvert::toStringList(QVariant(QVariantList{"a", 3})), (QStringList{"a", "3"}));
    EXPECT_EQ(OvConfigConvert::toStringList(QVariant(QStringLiteral("one"))), QStringList{"one"});
    EXPECT_TRUE(OvConfigConvert::toStringList(QVariant()).isEmpty());
    EXPECT_TRUE(OvConfigConvert::toStringList(QVariant(QVariantList{QVariantMap{}})).isEmpty());

    EXPECT_EQ(OvConfigConvert::toByteArray(QVariant(QByteArray("{\"a\":1}"))), QByteArray("{\"a\":1}"));
    EXPECT_EQ(OvConfigConvert::toByteArray(QVariant(QStringLiteral("text"))), QByteArray("text"));
    EXPECT_TRUE(OvConfigConvert::toByteArray(QVariant(QStringList{"a"})).isEmpty());
    EXPECT_TRUE(OvConfigConvert::toByteArray(QVariant()).isEmpty());

    EXPECT_DOUBLE_EQ(OvConfigConvert::toDouble(QVariant(QStringLiteral("1500.5"))), 1500.5);
    EXPECT_DOUBLE_EQ(OvConfigConvert::toDouble(QVariant(QStringLiteral("x"))), 0.0);
}

TEST(OvConfigConvert, IntOutOfRangeReadsZeroNotTruncated)
{
    const qint64 tooBig = qint64(std::numeric_limits<int>::max()) + 1;
    EXPECT_EQ(OvConfigConvert::toInt(QVariant(tooBig)), 0);
    EXPECT_EQ(OvConfigConvert::toInt64(QVariant(1e30)), 0);
}

TEST(OvConfigConvert, PersistableTurnsUserTypesIntoPlainValues)
{
    const QVariant thumb = QVariant::fromValue(ThumbSize::Large);
    const QVariant stored = OvConfigConvert::persistable(thumb);
    ASSERT_TRUE(stored.isValid());
    EXPECT_LT(stored.userType(), int(QMetaType::User));
    EXPECT_EQ(OvConfigConvert::toInt(stored), 2);

    const QVariant list = OvConfigConvert::persistable(QVariantList{QVariant::fromValue(ThumbSize::Middle), "x"});
    EXPECT_EQ(list.toList().at(0).toInt(), 1);
    EXPECT_EQ(OvConfigConvert::persistable(QVariant(QByteArray("raw"))), QVariant(QByteArray("raw")));
}
