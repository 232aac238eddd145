#include "shell/st_MonitorInfoStru.h"

#include "datapack/OvDataBinder.h"
#include "support/OvQtRectTexts.h"

#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

PointRect corners(std::initializer_list<double> values)
{
    PointRect rect{};
    auto it = values.begin();
    for (auto &point : rect.pt) {
        point.x = *it++;
        point.y = *it++;
    }
    return rect;
}

void expectReadAsQtReads(const QString &text)
{
    const PointRect ours = pointRectFromText(text), qt = OvTest::qtCornersFromText(text);
    EXPECT_TRUE(OvTest::sameCorners(ours, qt))
        << qPrintable(text) << " read as " << qPrintable(pointRectToTextExact(ours)) << ", Qt reads "
        << qPrintable(pointRectToTextExact(qt));
    EXPECT_EQ(rectFromText(text), OvTest::qtRectFromText(text)) << qPrintable(text);
}

// The pack as a project file's XML gives it back: every value as text. A
// pack that does not go through comes back empty.
OvDataPack throughXml(const OvDataPack &pack)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    if (!OvDataPack::writeXml(writer, pack))
        return OvDataPack();
    OvDataPack read;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    if (!OvDataPack::readXml(read, reader))
        return OvDataPack();
    return read;
}

// Every value of a record as its pack holds it, to compare two records.
QVariantMap packedValues(const st_MonitorInfoStru &record)
{
    OvDataPack pack;
    record.toPack(pack);
    QVariantMap values;
    pack.forEachValue([&values](const QString &key, const QVariant &value) { values.insert(key, value); });
    return values;
}

st_MonitorInfoStru fullRecord()
{
    st_MonitorInfoStru record;
    record.guid = QStringLiteral("{full}");
    record.virtualID = QStringLiteral("{virtual}");
    record.name = QStringLiteral("屏幕7");
    record.width = 640.5f;
    record.height = 360;
    record.angle = 90;
    record.bNameHidden = true;
    record.transform = 1;
    record.splicing = 4;
    record.position = corners({1, 2, 641, 2, 1, 362, 641, 362});
    record.posInSrceenMangeDlg = corners({-5, 7, 635, 7, -5, 367, 635, 367});
    record.sysrect = QRect(1920, 0, 1920, 1080);
    record.outputrect = QRect(10, 20, 300, 400);
    record.iBindPort = 2;
    record.address = QStringLiteral("10.0.0.9");
    record.netdata = QByteArray("node", 4);
    record.darkCompensate = 3;
    record.ndiConfig = {true, 1920, 1080, 30};
    record.iW2Output = 1;
    return record;
}

} // namespace

TEST(MonitorRecord, PackKeysAreWrittenInOrderWithBothSendFlags)
{
    OvDataPack pack;
    st_MonitorInfoStru().toPack(pack);
    const QStringList expected = {
        "guid", "splicing", "virtualID", "name", "width", "height", "bNameHidden", "bClosed", "angle",
        "transform", "position", "posInSrceenMangeDlg", "sysrect", "outputrect", "bPartOutput", "iBindPort",
        "edid", "address", "netdata", "deformation", "merge", "spcialShaped", "scalable", "darkCompensate",
        "userName", "ndi_on", "ndi_w", "ndi_h", "ndi_fps", "spout_on", "spout_w", "spout_h", "spout_fps", "w2"};
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys.append(key); });
    EXPECT_EQ(keys, expected);

    OvDataPack w6;
    st_W6MonitorInfoStru().toPack(w6);
    QStringList w6Keys;
    w6.forEachValue([&w6Keys](const QString &key, const QVariant &) { w6Keys.append(key); });
    EXPECT_EQ(w6Keys.mid(expected.size()), (QStringList{"cardType", "cardID", "portID"}));
}

TEST(MonitorRecord, RoundTripKeepsEveryStoredField)
{
    st_W6MonitorInfoStru record;
    record.guid = QStringLiteral("{a}");
    record.virtualID = QStringLiteral("{b}");
    record.width = 3840;
    record.height = 2160;
    record.angle = 90.5f;
    record.bNameHidden = true;
    record.bClosed = true;
    record.transform = 1;
    record.iBindPort = 3;
    record.iW2Output = 0;
    record.splicing = 5;
    record.position = corners({10, 20, 110, 20, 10, 80, 110, 80});
    record.sysrect = QRect(1, 2, 3, 4);
    record.outputrect = QRect(0, 0, 1920, 1080);
    record.bPartOutput = true;
    record.name = QStringLiteral("输出一");
    record.edid = QStringLiteral("edid");
    record.address = QStringLiteral("10.1.1.2");
    record.userName = QStringLiteral("左墙");
    record.deformation = QStringLiteral("d");
    record.merge = QStringLiteral("m");
    record.spcialShaped = QStringLiteral("s");
    record.scalable = QStringLiteral("c");
    record.darkCompensate = 12;
    record.ndiConfig = {true, 640, 360, 30};
    record.spoutConfig = {true, 800, 600, 50};
    record.netdata = QByteArray("\x01\x02node", 6);
    record.cardType = 2;
    record.cardID = 7;
    record.portID = 9;

    OvDataPack pack;
    record.toPack(pack);
    st_W6MonitorInfoStru read;
    read.fromPack(pack);
    EXPECT_EQ(read.guid, record.guid);
    EXPECT_EQ(read.virtualID, record.virtualID);
    EXPECT_EQ(read.width, 3840);
    EXPECT_EQ(read.height, 2160);
    EXPECT_FLOAT_EQ(read.angle, 90.5f);
    EXPECT_TRUE(read.bNameHidden);
    EXPECT_TRUE(read.bClosed);
    EXPECT_EQ(read.transform, 1);
    EXPECT_EQ(read.iBindPort, 3);
    EXPECT_EQ(read.iW2Output, 0);
    EXPECT_TRUE(read.isW2Output());
    EXPECT_EQ(read.splicing, 5);
    EXPECT_EQ(pointRectToText(read.position), QStringLiteral("10,20,110,20,10,80,110,80"));
    EXPECT_EQ(read.sysrect, QRect(1, 2, 3, 4));
    EXPECT_EQ(read.outputrect, QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(read.bPartOutput);
    EXPECT_EQ(read.name, record.name);
    EXPECT_EQ(read.userName, record.userName);
    EXPECT_EQ(read.darkCompensate, 12);
    EXPECT_EQ(read.ndiConfig, record.ndiConfig);
    EXPECT_EQ(read.spoutConfig, record.spoutConfig);
    EXPECT_EQ(read.netdata, record.netdata);
    EXPECT_EQ(pack.value(QStringLiteral("netdata")).toByteArray(), record.netdata.toBase64());
    EXPECT_EQ(read.cardType, 2);
    EXPECT_EQ(read.cardID, 7);
    EXPECT_EQ(read.portID, 9);
}

TEST(MonitorRecord, MissingKeysReadAsANewRecordsValues)
{
    st_W6MonitorInfoStru read;
    read.iBindPort = 99;
    read.fromPack(OvDataPack());
    const st_MonitorInfoStru fresh;
    EXPECT_EQ(read.width, fresh.width);
    EXPECT_EQ(read.height, fresh.height);
    EXPECT_EQ(read.transform, 2);
    EXPECT_EQ(read.iBindPort, -1);
    EXPECT_EQ(read.iW2Output, -1);
    EXPECT_FALSE(read.isW2Output());
    EXPECT_EQ(read.ndiConfig, fresh.ndiConfig);
    EXPECT_EQ(read.spoutConfig, fresh.spoutConfig);
    EXPECT_EQ(read.splicing, 0);
    EXPECT_TRUE(read.sysrect.isNull());
    EXPECT_EQ(read.cardType, 0);
    // Identity: two new, different GUID texts.
    EXPECT_FALSE(read.guid.isEmpty());
    EXPECT_FALSE(read.virtualID.isEmpty());
    EXPECT_NE(read.guid, read.virtualID);
}

TEST(MonitorRecord, OldPackWithoutSendFlagsLoadsWithSendingOff)
{
    OvDataPack old;
    old.setValue(QStringLiteral("guid"), QStringLiteral("{old}"));
    old.setValue(QStringLiteral("ndi_w"), 1920);
    old.setValue(QStringLiteral("ndi_h"), 1080);
    old.setValue(QStringLiteral("ndi_fps"), 25);
    old.setValue(QStringLiteral("w2"), 2);
    st_MonitorInfoStru read;
    read.fromPack(old);
    EXPECT_EQ(read.guid, QStringLiteral("{old}"));
    EXPECT_FALSE(read.ndiConfig.on);
    EXPECT_EQ(read.ndiConfig.width, 1920);
    EXPECT_EQ(read.iW2Output, 2);
}

TEST(MonitorRecord, SplicingTable)
{
    struct Case { int index; const char *written; int readBack; };
    const Case cases[] = {{0, "1x1", 0}, {5, "2x2", 5}, {7, "4x1", 7}, {9, "", 0}, {-1, "", 0}};
    for (const Case &c : cases) {
        st_MonitorInfoStru record;
        record.splicing = c.index;
        OvDataPack pack;
        record.toPack(pack);
        EXPECT_EQ(pack.value(QStringLiteral("splicing")).toString(), QString::fromLatin1(c.written)) << c.index;
        st_MonitorInfoStru read;
        read.fromPack(pack);
        EXPECT_EQ(read.splicing, c.readBack) << c.index;
    }
    EXPECT_EQ(st_MonitorInfoStru::splicingIndex(QStringLiteral("9x9")), 0);
}

TEST(MonitorRecord, TextFormsTable)
{
    EXPECT_EQ(pointRectToText(corners({10.4, 20.5, 110.5, 20.5, 10.4, 80.6, 110.5, 80.6})),
              QStringLiteral("10,20,110,20,10,81,110,81"));
    EXPECT_EQ(pointRectToTextExact(corners({10.25, 20, 0.5, 1e-3, 1, 2, 3, 123456.7})),
              QStringLiteral("10.25,20,0.5,0.001,1,2,3,123457"));
    EXPECT_EQ(pointRectToText(pointRectFromText(QStringLiteral("1,2,3,4,5,6,7,8,9"))),
              QStringLiteral("1,2,3,4,5,6,7,8"));
    EXPECT_EQ(pointRectToText(pointRectFromText(QStringLiteral("1,2,3"))), QStringLiteral("0,0,0,0,0,0,0,0"));
    EXPECT_EQ(pointRectToText(pointRectFromText(QStringLiteral("a,2,,4,5,6,7,8"))),
              QStringLiteral("0,2,0,4,5,6,7,8"));
    EXPECT_EQ(pointRectToText(pointRectFromText(QStringLiteral("1e308,nan,inf,-inf,5,6,7,8"))),
              QStringLiteral("0,0,0,0,5,6,7,8"));
    EXPECT_EQ(pointRectToText(corners({1e300, -1e300, std::nan(""), 4, 5, 6, 7, 8})),
              QStringLiteral("1000000000000000,-1000000000000000,0,4,5,6,7,8"));
    EXPECT_TRUE(rectFromText(QStringLiteral("1,2,3")).isNull());
    EXPECT_EQ(rectFromText(QStringLiteral("1,2,3,4,5")), QRect(1, 2, 3, 4));
    EXPECT_EQ(rectToText(QRect(5, 6, 70, 80)), QStringLiteral("5,6,70,80"));
    // Edges outside the int range: the null rectangle, read either way.
    for (const char *text : {"2147483647,0,2147483608,1", "0,2147483000,1,999999999", "-2147483648,0,-5,1",
                             " 2147483647 ,0,2147483608 ,1"})
        EXPECT_TRUE(rectFromText(QString::fromLatin1(text)).isNull()) << text;
    EXPECT_EQ(rectFromText(QStringLiteral("2147483647,-2147483648,1,1")), QRect(2147483647, -2147483648, 1, 1));
}

TEST(MonitorRecord, CornerAndRectTextsReadAsQtReadsThem)
{
    const char *const texts[] = {
        "0,0,0,0,0,0,0,0", "1,2,3,4,5,6,7,8", "-1920,-1080,0,-0,5,6,7,8", " 1 , 2,3 ,4,5,6,7, 8 ",
        "007,08,0,00,5,6,7,8", "16777217,-16777219,123456789,999999999999999,5,6,7,8",
        "1000000000000000,99999999999999999999,3,4,5,6,7,8", "1.5,2.25,3e2,4E1,5,6,7,8", "+1,2,3,4,5,6,7,8",
        "1,2,3,4,5,6,7,8,", "1,2,3,4,5,6,7,8,x", "1,2,3,4,5,6,7,8x", "1,2,3,4,5,6,7", "1,,3,4,5,6,7,8",
        ",1,2,3,4,5,6,7,8", "-,1,2,3,4,5,6,7", "1\t,2,3,4,5,6,7,8", "nan,inf,-inf,4,5,6,7,8", "1,2,3",
        "1,2,3,4", "1920,0,1920,1080", "2147483647,-2147483648,2147483648,999999999", "- 5,1,2,3", "",
        ",", " ", "1 2,3,4,5,6,7,8,9", "26666666666666666666666,2,3,4,5,6,7,8", "1,2,3,-99999999999999999999999999"};
    for (const char *text : texts)
        expectReadAsQtReads(QString::fromUtf8(text));
    expectReadAsQtReads(QStringLiteral("1,2,3,4,5,6,7,\u0668"));   // an Arabic-Indic digit
    expectReadAsQtReads(QString::fromUtf8("1,2,3,4,5,6,7,8", 16));   // a NUL after the last value

    // Texts made of the characters the forms are made of, in any order.
    QRandomGenerator random(57);
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789-,,,,,,  .e+");
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = int(random.bounded(40));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        expectReadAsQtReads(text);
        if (HasFailure())
            break;
    }
}

TEST(MonitorRecord, RecordReadsTheSameInAnyKeyOrderAndThroughItsXml)
{
    const st_MonitorInfoStru record = fullRecord();
    OvDataPack written;
    record.toPack(written);
    QList<QPair<QString, QVariant>> entries;
    written.forEachValue([&entries](const QString &key, const QVariant &value) { entries.append({key, value}); });

    // Backwards, and with keys of other records between.
    OvDataPack reversed;
    for (int i = entries.size() - 1; i >= 0; --i) {
        reversed.setValue(entries.at(i).first, entries.at(i).second);
        reversed.setValue(QStringLiteral("other%1").arg(i), i);
    }
    st_MonitorInfoStru fromReversed;
    fromReversed.fromPack(reversed);
    EXPECT_EQ(packedValues(fromReversed), packedValues(record));

    // Through the XML a project file holds: every value comes back as text.
    const OvDataPack fromXml = throughXml(written);
    ASSERT_FALSE(fromXml.values().isEmpty());
    st_MonitorInfoStru reopened;
    reopened.fromPack(fromXml);
    EXPECT_EQ(packedValues(reopened), packedValues(record));
    EXPECT_EQ(reopened.netdata, record.netdata);

    // Only some keys, out of order: the others read as a new record's.
    OvDataPack some;
    some.setValue(QStringLiteral("w2"), 3);
    some.setValue(QStringLiteral("name"), QStringLiteral("B"));
    some.setValue(QStringLiteral("guid"), QStringLiteral("{some}"));
    st_MonitorInfoStru partly = fullRecord();
    partly.fromPack(some);
    st_MonitorInfoStru expected;
    expected.guid = QStringLiteral("{some}");
    expected.name = QStringLiteral("B");
    expected.iW2Output = 3;
    expected.virtualID = partly.virtualID;
    EXPECT_FALSE(partly.virtualID.isEmpty());
    EXPECT_EQ(packedValues(partly), packedValues(expected));
}

TEST(MonitorRecord, RepeatedKeyReadsItsLaterValueAndABinderServesItsKeys)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("name"), QStringLiteral("first"));
    pack.setValue(QStringLiteral("xame"), QStringLiteral("second"));
    // A record that lists "name" twice, as a peer may send it.
    QByteArray bytes = OvDataPack::toByteArray(pack);
    const int at = bytes.indexOf(QByteArray::fromHex("0000000800780061006d0065"));
    ASSERT_GE(at, 0);
    bytes[at + 5] = 'n';
    const OvDataPack twice = OvDataPack::fromByteArray(bytes);
    ASSERT_EQ(twice.values().size(), 2);
    st_MonitorInfoStru read;
    read.fromPack(twice);
    EXPECT_EQ(read.name, QStringLiteral("second"));

    // Bound keys are the binder's, whatever the table holds.
    OvDataBinder binder;
    binder.bind(QStringLiteral("name"), [] { return QVariant(QStringLiteral("bound")); }, [](const QVariant &) {});
    binder.bind(QStringLiteral("width"), [] { return QVariant(800); }, [](const QVariant &) {});
    OvDataPack bound = binder.pack();
    bound.setValue(QStringLiteral("height"), 600);
    st_MonitorInfoStru fromBound;
    fromBound.fromPack(bound);
    EXPECT_EQ(fromBound.name, QStringLiteral("bound"));
    EXPECT_EQ(fromBound.width, 800);
    EXPECT_EQ(fromBound.height, 600);
}

TEST(MonitorRecord, FractionalSizesSurviveThePackAndItsXml)
{
    st_MonitorInfoStru record;
    record.width = 1919.9f;
    record.height = 154.2857f;   // a seventh of 1080
    OvDataPack pack;
    record.toPack(pack);
    st_MonitorInfoStru read;
    read.fromPack(pack);
    EXPECT_FLOAT_EQ(read.width, 1919.9f);
    EXPECT_FLOAT_EQ(read.height, 154.2857f);

    const OvDataPack fromXml = throughXml(pack);
    ASSERT_FALSE(fromXml.values().isEmpty());
    st_MonitorInfoStru reopened;
    reopened.fromPack(fromXml);
    EXPECT_FLOAT_EQ(reopened.width, 1919.9f);
    EXPECT_FLOAT_EQ(reopened.height, 154.2857f);
}

// The copy made without the texts is the record its pack reads back as.
TEST(MonitorRecord, PackedCopyIsTheRecordItsPackReadsBackAs)
{
    const double values[] = {0,    -0.3, 0.5,     1.5,      -2.5,   19.49, 1e20, -1e20, std::nan(""),
                             16777217.0, -16777219.0, 123456789.0, 1919.9};
    for (bool w6 : {false, true}) {
        for (double value : values) {
            for (int splicing : {0, 5, 7, 8, -1}) {
                std::unique_ptr<st_MonitorInfoStru> record =
                    w6 ? std::make_unique<st_W6MonitorInfoStru>() : std::make_unique<st_MonitorInfoStru>();
                record->guid = QStringLiteral("{g}");
                record->splicing = splicing;
                record->locked = true;
                record->position = corners({value, 1, 2, value, value, 3, 4, value});
                // Placed where it shows, or elsewhere.
                record->posInSrceenMangeDlg =
                    splicing % 2 ? record->position : corners({5, value, value, 6, 7, value, value, 8});
                record->sysrect = QRect(1, -2, 0, 4);
                if (w6)
                    static_cast<st_W6MonitorInfoStru *>(record.get())->portID = 7;
                OvDataPack pack;
                record->toPack(pack);
                std::unique_ptr<st_MonitorInfoStru> read =
                    w6 ? std::make_unique<st_W6MonitorInfoStru>() : std::make_unique<st_MonitorInfoStru>();
                read->fromPack(pack);
                const std::unique_ptr<st_MonitorInfoStru> copy = record->packedCopy();
                OvDataPack readPack, copyPack;
                read->toPack(readPack);
                copy->toPack(copyPack);
                EXPECT_TRUE(copyPack.compare(readPack)) << value << " " << splicing << " " << w6;
                EXPECT_EQ(std::memcmp(&copy->position, &read->position, sizeof(PointRect)), 0) << value;
                EXPECT_EQ(std::memcmp(&copy->posInSrceenMangeDlg, &read->posInSrceenMangeDlg, sizeof(PointRect)), 0)
                    << value;
                EXPECT_EQ(copy->splicing, read->splicing) << splicing;
                EXPECT_FALSE(copy->locked);
                EXPECT_EQ(dynamic_cast<st_W6MonitorInfoStru *>(copy.get()) != nullptr, w6);
            }
        }
    }
}
