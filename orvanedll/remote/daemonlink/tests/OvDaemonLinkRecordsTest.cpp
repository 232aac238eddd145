#include "remote/daemonlink/OvCommandeBase.h"
#include "remote/daemonlink/OvDaemonLinkRecords.h"
#include "remote/daemonlink/OvDaemonNetData.h"
#include "remote/daemonlink/OvLogDownLoadReq.h"
#include "remote/daemonlink/OvOperateApp.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"
#include "remote/daemonlink/OvStartApp.h"
#include "remote/daemonlink/OvUpgradeApp.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <climits>

namespace DaemonLinkRecordsTests {

using namespace OvDaemonLib;

// Writes the record into a fresh pack and reads it back through the bytes
// that travel.
template <class Record>
Record throughBytes(const Record &written)
{
    OvDataPack pack;
    written.toPack(pack);
    Record read;
    read.fromPack(OvDataPack::fromByteArray(OvDataPack::toByteArray(pack)));
    return read;
}

TEST(DaemonLinkRecords, CommandRecordsKeepTheirKeysAndDefaults)
{
    OvStartApp start;
    OvDataPack startPack;
    start.toPack(startPack);
    EXPECT_EQ(startPack.value("appType").toInt(), 1);
    EXPECT_EQ(startPack.value("appModel").toInt(), 0);
    EXPECT_EQ(startPack.values().size(), 3);

    OvOperateApp operate;
    operate.connectName = "192.168.9.4:Orvane Y4";
    operate.appType = 3;
    operate.appControl = 2;
    operate.appParam = QStringList{"-x", "y"};
    const OvOperateApp operated = throughBytes(operate);
    EXPECT_EQ(operated.connectName, operate.connectName);
    EXPECT_EQ(operated.appType, 3);
    EXPECT_EQ(operated.appControl, 2);
    EXPECT_EQ(operated.appParam, operate.appParam);

    OvLogDownLoadReq download;
    download.connectName = "peer";
    download.filePath = "/var/log/orvane/a.log";
    EXPECT_EQ(throughBytes(download).filePath, download.filePath);
    OvUpgradeApp upgrade;
    upgrade.filePath = "/tmp/Orvane_x_y_z_1.2.3.run";
    EXPECT_EQ(throughBytes(upgrade).filePath, upgrade.filePath);
}

TEST(DaemonLinkRecords, AnEmptyPackReadsAsEmptyZeroAndFalseNotAsTheDefaults)
{
    OvDaemonNetDataItem item;
    item.fromPack(OvDataPack());
    EXPECT_TRUE(item.userName.isEmpty());
    EXPECT_TRUE(item.address.isEmpty());
    EXPECT_EQ(item.cpu_usage, 0);
    EXPECT_EQ(item.mem_usage, 0);
    EXPECT_TRUE(item.third_app.isEmpty());
    EXPECT_FALSE(item.pwd);
    EXPECT_FALSE(item.is_thin);

    OvStartApp start;
    start.fromPack(OvDataPack());
    EXPECT_EQ(start.appType, 0);
    EXPECT_EQ(start.appModel, 0);
    EXPECT_TRUE(start.connectName.isEmpty());
}

TEST(DaemonLinkRecords, AStatusReportKeepsItsMachinesInOrder)
{
    OvDaemonNetData none;
    OvDataPack empty;
    none.toPack(empty);
    EXPECT_EQ(empty.childCount(), 0);
    OvDaemonNetData readNone;
    readNone.fromPack(empty);
    EXPECT_TRUE(readNone.items.isEmpty());

    OvDaemonNetData report;
    for (int i = 0; i < 3; ++i) {
        OvDaemonNetDataItem item;
        item.userName = QStringLiteral("host%1").arg(i);
        item.address = QStringLiteral("127.0.0.%1").arg(i + 1);
        item.product = "Orvane Y4";
        item.cpu_usage = 10 * i;
        item.mem_usage = -1;
        item.third_app = i == 1 ? QStringList{"3"} : QStringList();
        item.pwd = i == 2;
        item.is_thin = i == 0;
        report.items.append(item);
    }
    const OvDaemonNetData read = throughBytes(report);
    ASSERT_EQ(read.items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.items[i].userName, report.items[i].userName);
        EXPECT_EQ(read.items[i].key(), report.items[i].address + ":Orvane Y4");
        EXPECT_EQ(read.items[i].cpu_usage, 10 * i);
        EXPECT_EQ(read.items[i].mem_usage, -1);
        EXPECT_EQ(read.items[i].third_app, report.items[i].third_app);
        EXPECT_EQ(read.items[i].pwd, i == 2);
        EXPECT_EQ(read.items[i].is_thin, i == 0);
    }
}

TEST(DaemonLinkRecords, AReportWrittenFromItsItemsHasTheBytesOfItsPack)
{
    // Texts null, empty, wide and long; numbers at their ends; lists empty
    // and long: the bytes must be the ones the pack's own writer gives, or
    // a peer reads something else.
    struct Case
    {
        QString userName, address, product;
        int cpu, mem;
        QStringList third;
        bool pwd, thin;
    };
    const QList<Case> cases = {
        {QString(), QString(), QString(), -1, -1, QStringList(), false, false},
        {"", "", "", 0, 0, QStringList{""}, true, true},
        {QStringLiteral("演示机-主控"), "10.77.1.2", "Orvane Y4", 100, 99, QStringList{"3", "1"}, true, false},
        {QString(300, QChar(0x20AC)), "fe80::1", "Orvane Y4", INT_MIN, INT_MAX, QVector<QString>(50, "x").toList(), false, true},
    };
    for (int count : {0, 1, int(cases.size()), 40}) {
        OvDaemonNetData report;
        for (int i = 0; i < count; ++i) {
            const Case &c = cases[i % cases.size()];
            OvDaemonNetDataItem item;
            item.userName = c.userName;
            item.address = c.address;
            item.product = c.product;
            item.product_version = i % 2 ? QString("4.0.%1").arg(i) : QString();
            item.svn_version = "12345";
            item.cpu_usage = c.cpu;
            item.mem_usage = c.mem;
            item.third_app = c.third;
            item.pwd = c.pwd;
            item.is_thin = c.thin;
            report.items.append(item);
        }
        OvDataPack pack;
        report.toPack(pack);
        const QByteArray direct = report.toByteArray();
        EXPECT_EQ(direct, OvDataPack::toByteArray(pack)) << count << " machines";
        OvDataPack read;
        ASSERT_TRUE(OvDataPack::tryFromByteArray(direct, read)) << count << " machines";
        EXPECT_TRUE(read.compare(pack)) << count << " machines";
    }
}

// A report of 32 machines as a daemon sends it: wide and null texts,
// lists of none to two programs, figures not reported, both flags.
OvDaemonNetData fullReport()
{
    OvDaemonNetData report;
    for (int i = 0; i < 32; ++i) {
        OvDaemonNetDataItem item;
        item.userName = i % 5 == 0 ? QStringLiteral("演示机-%1").arg(i) : QStringLiteral("machine-%1").arg(i);
        item.address = QStringLiteral("10.0.%1.%2").arg(i / 8).arg(i + 2);
        item.product = QStringLiteral("Orvane Y4");
        item.product_version = i % 7 == 3 ? QString() : QStringLiteral("4.0.1");
        item.svn_version = QStringLiteral("12345");
        item.cpu_usage = i % 9 == 4 ? -1 : i;
        item.mem_usage = 40 + i;
        item.third_app = i % 3 == 0 ? QStringList() : i % 3 == 1 ? QStringList{"3"} : QStringList{"3", "1"};
        item.pwd = i % 2;
        item.is_thin = i % 4 == 1;
        report.items.append(item);
    }
    return report;
}

TEST(DaemonLinkRecords, AFullReportGoesOnTheLinkInTheBytesItsPeersRead)
{
    // Other stations and daemons read exactly these bytes: the pack's
    // writer, the report's own and the envelope must keep giving them.
    const OvDaemonNetData report = fullReport();
    OvDataPack pack;
    report.toPack(pack);
    const QByteArray payload = report.toByteArray();
    EXPECT_EQ(OvDataPack::toByteArray(pack), payload);
    const QByteArray wire = OvDaemonLinkRecords::envelopeOf(13005, payload);
    EXPECT_EQ(wire.size(), 17450);
    EXPECT_EQ(QCryptographicHash::hash(wire, QCryptographicHash::Sha256).toHex().toStdString(),
              "17032d8447a9335d0bd1716a210432e64ab6607a5a1a512634efd8f6f46d4b4b");
    EXPECT_EQ(wire, OvRecordEnvelope::wrap(OvDaemonLinkRecords::write(OvDaemonLinkRecords::Command{13005, payload})));
    // One machine spelt out, so that a change shows where it lies.
    OvDaemonNetData one;
    one.items = {report.items.at(10)};
    EXPECT_EQ(one.toByteArray().toHex().toStdString(),
              std::string(
                  "0000000000000000000000000000000000000001000000000000000a000000100075007300650072004e0061006d0065"
                  "0000000a000000000c6f14793a673a002d003100300000000e00610064006400720065007300730000000a0000000012"
                  "00310030002e0030002e0031002e003100320000000e00700072006f00640075006300740000000a0000000012004f00"
                  "7200760061006e00650020005900340000001e00700072006f0064007500630074005f00760065007200730069006f00"
                  "6e0000000a00ffffffff0000001600730076006e005f00760065007200730069006f006e0000000a000000000a003100"
                  "3200330034003500000012006300700075005f0075007300610067006500000002000000000a00000012006d0065006d"
                  "005f007500730061006700650000000200000000320000001200740068006900720064005f0061007000700000000b00"
                  "00000001000000020033000000060070007700640000000100000000000e00690073005f007400680069006e00000001"
                  "00000000000000000000000000000000000c0075006e006b006f0077006e0000000c0075006e006b006f0077006e"));
}

TEST(DaemonLinkRecords, AReportedPasswordTextOnlySaysThatOneIsSet)
{
    OvDataPack pack;
    pack.setValue("pwd", QStringLiteral("secret"));
    OvDaemonNetDataItem item;
    item.fromPack(pack);
    EXPECT_TRUE(item.pwd);
    OvDataPack written;
    item.toPack(written);
    EXPECT_EQ(written.value("pwd").userType(), int(QMetaType::Bool));
    pack.setValue("pwd", QString());
    item.fromPack(pack);
    EXPECT_FALSE(item.pwd);
}

TEST(DaemonLinkRecords, ALogListingWithoutChildrenKeepsTheEarlierOne)
{
    OvRemoteLogInfo info;
    info.connectName = "a";
    info.listing.setName("dir");
    info.listing.setValue("dirName", "logs");
    const OvRemoteLogInfo read = throughBytes(info);
    EXPECT_EQ(read.listing.name(), "dir");
    EXPECT_EQ(read.listing.value("dirName").toString(), "logs");

    OvRemoteLogInfo kept;
    kept.listing.setValue("dirName", "earlier");
    OvDataPack bare;
    bare.setValue("connectName", "b");
    kept.fromPack(bare);
    EXPECT_EQ(kept.listing.value("dirName").toString(), "earlier");
    EXPECT_EQ(kept.connectName, "b");
}

TEST(DaemonLinkRecords, WireRecordsReadBackOnlyWhole)
{
    const QTime sent(10, 11, 12, 13);
    const QByteArray request = OvDaemonLinkRecords::write(OvDaemonLinkRecords::Request{7, 13020, "abc", 500, sent});
    OvDaemonLinkRecords::Request readRequest;
    ASSERT_TRUE(OvDaemonLinkRecords::read(request, readRequest));
    EXPECT_EQ(readRequest.sequence, 7);
    EXPECT_EQ(readRequest.type, 13020);
    EXPECT_EQ(readRequest.payload, "abc");
    EXPECT_EQ(readRequest.waitMs, 500);
    EXPECT_EQ(readRequest.sentAt, sent);
    for (int cut = 0; cut < request.size(); ++cut)
        EXPECT_FALSE(OvDaemonLinkRecords::read(request.left(cut), readRequest)) << cut;

    const QByteArray reply =
        OvDaemonLinkRecords::write(OvDaemonLinkRecords::Reply{9, 13020, QStringList{"x"}, sent, "text"});
    OvDaemonLinkRecords::Reply readReply;
    ASSERT_TRUE(OvDaemonLinkRecords::read(reply, readReply));
    EXPECT_EQ(readReply.sequence, 9);
    EXPECT_EQ(readReply.type, 13020);
    EXPECT_EQ(readReply.result.toStringList(), QStringList{"x"});
    // The text is written for the peer, not read.
    EXPECT_TRUE(readReply.text.isEmpty());

    OvDaemonLinkRecords::Command command;
    EXPECT_FALSE(OvDaemonLinkRecords::read(reply, command));
}

TEST(DaemonLinkRecords, ACommandsEnvelopeIsItsWrappedRecordAndReadsInPlaceAsTheRecordReads)
{
    OvDaemonNetData report;
    report.items.append(OvDaemonNetDataItem());
    QByteArray noise(1000, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(i * 37 + 11);
    const QList<QByteArray> payloads = {QByteArray(), QByteArray(""), "a", "ab", "abc", "<<", noise,
                                        report.toByteArray()};
    for (const qint32 type : {13005, 0, -1, INT_MAX}) {
        for (const QByteArray &payload : payloads) {
            const OvDaemonLinkRecords::Command sent{type, payload};
            const QByteArray record = OvDaemonLinkRecords::write(sent);
            EXPECT_EQ(OvDaemonLinkRecords::envelopeOf(type, payload), OvRecordEnvelope::wrap(record))
                << type << " " << payload.size();
            OvEnvelopeReader reader(1 << 20);
            reader.append(OvDaemonLinkRecords::envelopeOf(type, payload));
            QByteArray arrived;
            ASSERT_EQ(reader.next(&arrived), OvEnvelopeReader::Status::Record);
            ASSERT_EQ(arrived, record);
            // Every cut of the record reads in place as it reads whole.
            QList<int> sizes;
            for (int size = 0; size < record.size(); size += size < 40 ? 1 : 97)
                sizes.append(size);
            sizes.append(record.size());
            for (const int size : sizes) {
                const QByteArray cut = record.left(size);
                OvDaemonLinkRecords::Command read, inPlace;
                const bool reads = OvDaemonLinkRecords::read(cut, read);
                ASSERT_EQ(OvDaemonLinkRecords::readInPlace(cut, inPlace), reads) << size << " of " << record.size();
                if (!reads)
                    continue;
                EXPECT_EQ(inPlace.type, read.type);
                EXPECT_EQ(inPlace.payload, read.payload);
                EXPECT_EQ(inPlace.payload.isNull(), read.payload.isNull());
            }
        }
    }
    // A record of another kind is no command either way.
    const QByteArray request = OvDaemonLinkRecords::write(OvDaemonLinkRecords::Request{1, 13020, "x", 1000, QTime()});
    OvDaemonLinkRecords::Command command;
    EXPECT_FALSE(OvDaemonLinkRecords::readInPlace(request, command));
}

} // namespace DaemonLinkRecordsTests
