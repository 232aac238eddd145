#include "datapack/OvDataPack.h"
#include "datapack/OvVariantStreamReader.h"
#include "datapack/OvVariantStreamWriter.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QIcon>
#include <QImage>
#include <QModelIndex>
#include <QPixmap>
#include <QTextFormat>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

qreal halfway(qreal progress)
{
    return progress / 2;
}

} // namespace

// Values the reader would refuse never make a record unreadable: each is
// written as an invalid value, and everything around it survives.
TEST(OvVariantStreamWriter, ValuesTheReaderRefusesAreWrittenAsInvalidValues)
{
    QEasingCurve custom;
    custom.setCustomType(halfway);
    const QDateTime invalidZone(QDate(2022, 3, 4), QTime(5, 6), QTimeZone("Nowhere/Bogus"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);

    OvDataPack pack;
    pack.setValue("before", 1);
    pack.setValue("modelIndex", QVariant::fromValue(QModelIndex()));
    pack.setValue("customCurve", QVariant::fromValue(custom));
    pack.setValue("invalidZone", invalidZone);
    pack.setValue("icon", QIcon(QPixmap::fromImage(picture)));
    pack.setValue("textFormat", QTextFormat(QTextFormat::CharFormat));
    pack.setValue("list", QVariantList{2, QVariant::fromValue(QModelIndex()), invalidZone, "three"});
    pack.setValue("map", QVariantMap{{"zone", invalidZone}, {"n", 4}});
    pack.setValue("after", QStringLiteral("kept"));

    const QByteArray bytes = OvDataPack::toByteArray(pack);
    OvDataPack read;
    QString error;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read, &error)) << error.toStdString();
    EXPECT_EQ(read.value("before").toInt(), 1);
    EXPECT_EQ(read.value("after").toString(), "kept");
    for (const char *key : {"modelIndex", "customCurve", "icon", "textFormat"}) {
        EXPECT_TRUE(read.contains(key)) << key;
        EXPECT_FALSE(read.value(key).isValid()) << key;
    }
    // A date-time whose zone is invalid stays a date-time, an invalid one.
    EXPECT_EQ(read.value("invalidZone").userType(), QMetaType::QDateTime);
    EXPECT_FALSE(read.value("invalidZone").toDateTime().isValid());
    const QVariantList list = read.value("list").toList();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(0).toInt(), 2);
    EXPECT_FALSE(list.at(1).isValid());
    EXPECT_FALSE(list.at(2).toDateTime().isValid());
    EXPECT_EQ(list.at(3).toString(), "three");
    EXPECT_EQ(read.value("map").toMap().value("n").toInt(), 4);
    EXPECT_FALSE(read.value("map").toMap().value("zone").toDateTime().isValid());
}

TEST(OvVariantStreamWriter, WriterReportsWhatItChanged)
{
    QString problem;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    EXPECT_TRUE(OvVariantStreamWriter::write(out, QVariantList{1, "two"}, &problem));
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_FALSE(OvVariantStreamWriter::write(out, QVariant::fromValue(QModelIndex()), &problem));
    EXPECT_TRUE(problem.contains("QModelIndex")) << problem.toStdString();
}

TEST(OvVariantStreamWriter, ZonesTheReaderDoesNotListTravelAsOffsets)
{
    const QTimeZone alias("Etc/GMT-3");
    if (!alias.isValid() || QTimeZone::isTimeZoneIdAvailable("Etc/GMT-3")
        || QTimeZone::systemTimeZoneId() == "Etc/GMT-3")
        GTEST_SKIP() << "this system lists Etc/GMT-3 or lacks it";
    const QDateTime aliased(QDate(2022, 3, 4), QTime(5, 6), alias);
    OvDataPack pack;
    pack.setValue("when", aliased);
    OvDataPack read;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(pack), read));
    const QDateTime back = read.value("when").toDateTime();
    EXPECT_EQ(back.toMSecsSinceEpoch(), aliased.toMSecsSinceEpoch());
    EXPECT_EQ(back.timeSpec(), Qt::OffsetFromUTC);
    EXPECT_EQ(back.offsetFromUtc(), 3 * 3600);
}

TEST(OvVariantStreamWriter, MapsAreWrittenAsQtWritesThem)
{
    const QVariantMap map{{"b", 2}, {"a", QStringList{"x"}}, {"c", QVariantMap{{"d", 1.5}}}};
    QByteArray ours, qts;
    {
        QDataStream out(&ours, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        EXPECT_TRUE(OvVariantStreamWriter::writeMap(out, map));
    }
    {
        QDataStream out(&qts, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << map;
    }
    EXPECT_EQ(ours.toHex(), qts.toHex());
    QDataStream in(ours);
    in.setVersion(QDataStream::Qt_5_12);
    OvVariantStreamReader reader(in);
    QVariantMap back;
    ASSERT_TRUE(reader.readVariantMap(back)) << reader.errorString().toStdString();
    EXPECT_EQ(back, map);
}
