#include "OvRecordBytes.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvStreamDateTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A date-time value: 2020-01-02 03:04:05.006, then the zone-kind byte.
RecordBytes dateTimeValue(quint8 zoneKind, bool isNull = false)
{
    return RecordBytes().variant(QMetaType::QDateTime, isNull).i64(2458851).u32(11045006).u8(zoneKind);
}

// A path from the system's zone folder up to the root and down to `target`.
QString upAndOver(const QString &target)
{
    return QStringLiteral("../../../../../..") + QDir(target).absolutePath();
}

OvDataPack packWith(const QVariant &value)
{
    OvDataPack pack;
    pack.setName("times");
    pack.setValue("v", value);
    return pack;
}

} // namespace

TEST(OvStreamDateTime, EveryKindOfDateTimeRoundTripsByteForByte)
{
    const QDate date(2020, 1, 2);
    const QTime time(3, 4, 5, 6);
    const QVariant values[] = {
        QDateTime(date, time),
        QDateTime(date, time, Qt::UTC),
        QDateTime(date, time, Qt::OffsetFromUTC, 3600),
        QDateTime(date, time, Qt::OffsetFromUTC, -12 * 3600 - 1800),
        QDateTime(date, time, QTimeZone("Europe/Berlin")),
        QDateTime(date, time, QTimeZone(QTimeZone::systemTimeZoneId())),
        QDateTime(date, time, QTimeZone(3600)),
        QDateTime(date, time, QTimeZone("Stage/Local", 7200, "Stage time", "ST", QLocale::Germany, "rig")),
        QDateTime(),
        QDateTime(QDate(), QTime(1, 2)),
        QVariant(QVariant::DateTime),
        date,
        QDate(),
        time,
        QTime(),
        QVariant(QVariant::Time),
    };
    for (const QVariant &value : values) {
        const QByteArray bytes = OvDataPack::toByteArray(packWith(value));
        OvDataPack read;
        QString error;
        ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read, &error)) << value.toString().toStdString() << ": "
                                                                       << error.toStdString();
        EXPECT_EQ(OvDataPack::toByteArray(read).toHex(), bytes.toHex()) << value.toString().toStdString();
        EXPECT_EQ(read.value("v"), value) << value.toString().toStdString();
        EXPECT_EQ(read.value("v").isNull(), value.isNull()) << value.toString().toStdString();
    }
}

TEST(OvStreamDateTime, DamagedDateTimesAreRefusedAndNeverReachQt)
{
    const QByteArray custom = RecordBytes()
                                  .text("OffsetFromUtc")
                                  .text("Stage/Local")
                                  .i32(20 * 3600) // past Qt's range for a custom zone
                                  .text("Stage time")
                                  .text("ST")
                                  .i32(QLocale::Germany)
                                  .text("rig")
                                  .bytes();
    struct Case
    {
        const char *what;
        QByteArray value;
    };
    const Case cases[] = {
        {"null value with zone kind 7", dateTimeValue(7, true).bytes()},
        {"zone kind 7", dateTimeValue(7).bytes()},
        {"zone kind -1", dateTimeValue(0xFF).bytes()},
        {"unknown zone", dateTimeValue(3).text("Nowhere/Bogus").bytes()},
        {"zone as a path", dateTimeValue(3).text("../../../../etc/passwd").bytes()},
        {"zone as an absolute path", dateTimeValue(3).text("/etc/passwd").bytes()},
        {"empty zone", dateTimeValue(3).text("").bytes()},
        {"custom zone out of range", dateTimeValue(3).append(custom).bytes()},
        {"custom zone with a path for its id",
         dateTimeValue(3).text("OffsetFromUtc").text("../x").i32(0).text("").text("").i32(0).text("").bytes()},
        {"offset of 19 hours", dateTimeValue(2).i32(19 * 3600).bytes()},
        {"time past midnight", RecordBytes().variant(QMetaType::QTime).u32(86'400'000).bytes()},
        {"date-time cut in its zone", dateTimeValue(3).u32(40).bytes()},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = oneValueRecord(c.value);
        OvDataPack read;
        QString error;
        EXPECT_FALSE(OvDataPack::tryFromByteArray(bytes, read, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // The lenient reader keeps nothing of the value and writes again.
        const OvDataPack partial = OvDataPack::fromByteArray(bytes);
        EXPECT_FALSE(partial.contains("v")) << c.what;
        OvDataPack again;
        EXPECT_TRUE(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(partial), again)) << c.what;
    }
}

TEST(OvStreamDateTime, ZoneNamesNeverReachTheFileSystem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString zoneFile = folder.filePath("zone");
    QFile file(zoneFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TZif");
    file.close();

    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, QFile::encodeName(folder.path()).constData(), IN_OPEN | IN_ACCESS), 0);

    const QString custom = upAndOver(zoneFile);
    const QByteArray values[] = {
        dateTimeValue(3).text(upAndOver(zoneFile)).bytes(),
        dateTimeValue(3).text(zoneFile).bytes(),
        dateTimeValue(3).text("OffsetFromUtc").text(custom).i32(0).text("").text("").i32(0).text("").bytes(),
    };
    for (const QByteArray &value : values) {
        OvDataPack read;
        EXPECT_FALSE(OvDataPack::tryFromByteArray(oneValueRecord(value), read));
    }
    EXPECT_FALSE(OvStreamDateTime::isAcceptedZoneId(QFile::encodeName(upAndOver(zoneFile))));

    char events[4096];
    const ssize_t got = ::read(watcher, events, sizeof events);
    ::close(watcher);
    EXPECT_LE(got, 0) << "the zone file was opened while reading";
}

TEST(OvStreamDateTime, AcceptedZoneIdsAreListedPlainNames)
{
    EXPECT_TRUE(OvStreamDateTime::isAcceptedZoneId("Europe/Berlin"));
    EXPECT_TRUE(OvStreamDateTime::isAcceptedZoneId("UTC"));
    EXPECT_TRUE(OvStreamDateTime::isAcceptedZoneId(QTimeZone::systemTimeZoneId()));
    for (const char *id : {"", "Nowhere/Bogus", "/etc/passwd", "Europe/../Berlin", "Europe//Berlin", "./UTC",
                           "Europe/Berlin\n", "a b"}) {
        EXPECT_FALSE(OvStreamDateTime::isAcceptedZoneId(id)) << id;
    }
}

TEST(OvStreamDateTime, WritableFormKeepsTheMomentOfZonesTheReaderRefuses)
{
    const QDate date(2021, 6, 1);
    const QTime time(12, 0);
    bool changed = true;
    const QDateTime listed(date, time, QTimeZone("Europe/Berlin"));
    EXPECT_EQ(OvStreamDateTime::writableForm(listed, &changed), listed);
    EXPECT_FALSE(changed);

    const QDateTime invalidZone(date, time, QTimeZone("Nowhere/Bogus"));
    EXPECT_FALSE(OvStreamDateTime::writableForm(invalidZone, &changed).isValid());
    EXPECT_TRUE(changed);

    // A zone this system has but does not list (an alias) travels as its offset.
    const QTimeZone alias("Etc/GMT-3");
    if (alias.isValid() && !OvStreamDateTime::isAcceptedZoneId("Etc/GMT-3")) {
        const QDateTime aliased(date, time, alias);
        const QDateTime written = OvStreamDateTime::writableForm(aliased, &changed);
        EXPECT_TRUE(changed);
        EXPECT_EQ(written.toMSecsSinceEpoch(), aliased.toMSecsSinceEpoch());
        EXPECT_EQ(written.offsetFromUtc(), 3 * 3600);
    }
}
