#include "network/link/OvNetData.h"

#include "envelope/OvRecordEnvelope.h"

#include <gtest/gtest.h>

#include <QDataStream>

namespace {

OvNetData fullStation()
{
    OvNetData data;
    data.name = QStringLiteral("Stage left");
    data.address = QHostAddress(QStringLiteral("10.0.0.7"));
    data.role = OvNetData::Backup;
    data.identifier = QStringLiteral("Orvane Y4");
    data.version = QStringLiteral("5.1.0");
    data.port = 19091;
    data.bound = true;
    data.boundKey = QStringLiteral("10.0.0.2:Orvane Y4");
    data.broadcast = QHostAddress(QStringLiteral("10.0.0.255"));
    data.instanceText = QStringLiteral("{instance}");
    data.buildText = QStringLiteral("22789");
    data.extraText = QStringLiteral("00:11:22:33:44:55");
    data.allowRelation = false;
    OvDataPack pack;
    pack.setValue(QStringLiteral("AppAutoBuild"), 28);
    data.data.insert(QStringLiteral("AppAutoBuild"), pack);
    return data;
}

void expectSameFields(const OvNetData &a, const OvNetData &b)
{
    EXPECT_EQ(a.magic, b.magic);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.address, b.address);
    EXPECT_EQ(a.role, b.role);
    EXPECT_EQ(a.identifier, b.identifier);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.port, b.port);
    EXPECT_EQ(a.bound, b.bound);
    EXPECT_EQ(a.boundKey, b.boundKey);
    EXPECT_EQ(a.broadcast, b.broadcast);
    EXPECT_EQ(a.instanceText, b.instanceText);
    EXPECT_EQ(a.buildText, b.buildText);
    EXPECT_EQ(a.extraText, b.extraText);
    EXPECT_EQ(a.allowRelation, b.allowRelation);
}

} // namespace

TEST(OvNetDataTest, ThePlainFormKeepsEveryFieldButTheTable)
{
    const OvNetData written = fullStation();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(OvRecordEnvelope::streamVersion);
        out << written;
    }
    QDataStream in(bytes);
    in.setVersion(OvRecordEnvelope::streamVersion);
    OvNetData read;
    in >> read;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    expectSameFields(read, written);
    EXPECT_TRUE(read.data.isEmpty());
    EXPECT_TRUE(in.atEnd());
}

TEST(OvNetDataTest, TheByteArrayFormCarriesTheTableOnlyWhenFull)
{
    const OvNetData written = fullStation();
    OvNetData full, shortOne;
    ASSERT_TRUE(OvNetData::fromByteArray(written.toByteArray(false), full));
    ASSERT_TRUE(OvNetData::fromByteArray(written.toByteArray(true), shortOne));
    expectSameFields(full, written);
    EXPECT_FALSE(full.form);
    EXPECT_EQ(full.data.value(QStringLiteral("AppAutoBuild")).value(QStringLiteral("AppAutoBuild")).toInt(), 28);
    EXPECT_TRUE(shortOne.form);
    EXPECT_TRUE(shortOne.data.isEmpty());

    // A short heart-beat updates the fields and keeps the stored table.
    OvNetData stored = full;
    OvNetData beat = shortOne;
    beat.name = QStringLiteral("Renamed");
    beat.magic = 9;
    stored.update(beat);
    EXPECT_EQ(stored.name, QStringLiteral("Renamed"));
    EXPECT_EQ(stored.magic, OvNetData::validMagic);
    EXPECT_FALSE(stored.form);
    EXPECT_EQ(stored.data.size(), 1);
    OvNetData emptied = full;
    emptied.data.clear();
    stored.update(emptied);
    EXPECT_TRUE(stored.data.isEmpty());
}

TEST(OvNetDataTest, ARecordWithoutIdentifierKeepsAStreamOfRecordsAligned)
{
    OvNetData anonymous = fullStation();
    anonymous.identifier.clear();
    const OvNetData after = fullStation();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(OvRecordEnvelope::streamVersion);
        out << anonymous << after;
    }
    QDataStream in(bytes);
    in.setVersion(OvRecordEnvelope::streamVersion);
    OvNetData first, second;
    in >> first >> second;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_FALSE(first.isValid());
    EXPECT_TRUE(first.version.isEmpty());
    EXPECT_EQ(first.port, 0u);
    expectSameFields(second, after);
    // On its own it is not written at all.
    EXPECT_TRUE(anonymous.toByteArray(false).isEmpty());
    OvNetData none;
    EXPECT_FALSE(OvNetData::fromByteArray(anonymous.toByteArray(true), none));
}

TEST(OvNetDataTest, BrokenBytesAreRefusedAndABrokenTableIsLeftEmpty)
{
    const QByteArray full = fullStation().toByteArray(false);
    OvNetData untouched = fullStation();
    untouched.name = QStringLiteral("kept");
    for (int cut = 0; cut < full.size(); ++cut) {
        OvNetData into = untouched;
        const bool read = OvNetData::fromByteArray(full.left(cut), into);
        if (!read)
            EXPECT_EQ(into.name, QStringLiteral("kept")) << cut;
        else
            EXPECT_TRUE(into.data.isEmpty()) << cut;  // the fields read, the table did not
    }
    // A name beyond its bound is refused.
    OvNetData longName = fullStation();
    longName.name = QString(OvNetData::maxTextLength + 1, QLatin1Char('n'));
    OvNetData into;
    EXPECT_FALSE(OvNetData::fromByteArray(longName.toByteArray(true), into));
}

TEST(OvNetDataTest, TheDaemonsRecordHasItsOwnFieldsAndKey)
{
    OvNetData daemon;
    daemon.magic = OvNetData::daemonMagic;
    daemon.name = QStringLiteral("host-7");
    daemon.address = QHostAddress(QStringLiteral("10.0.0.7"));
    daemon.identifier = QStringLiteral("Orvane Y4");
    daemon.version = QStringLiteral("5.1.0");
    daemon.buildText = QStringLiteral("22789");
    daemon.port = 19092;
    daemon.broadcast = QHostAddress(QStringLiteral("10.0.0.255"));
    daemon.instanceText = QStringLiteral("{a-b}");
    daemon.role = OvNetData::DisplayEnd;  // not carried
    OvDataPack pack;
    pack.setValue(QStringLiteral("k"), 1);
    daemon.data.insert(QStringLiteral("app"), pack);
    const QByteArray bytes = daemon.toByteArray(false);
    // Fields in order: magic, node text, address, product, version, build, port, ...
    QDataStream head(bytes);
    head.setVersion(OvRecordEnvelope::streamVersion);
    qint32 magic = 0;
    QString node;
    head >> magic >> node;
    EXPECT_EQ(magic, 3721);
    EXPECT_EQ(node, QStringLiteral("host-7"));

    OvNetData read;
    ASSERT_TRUE(OvNetData::fromByteArray(bytes, read));
    EXPECT_EQ(read.identifier, daemon.identifier);
    EXPECT_EQ(read.buildText, daemon.buildText);
    EXPECT_EQ(read.port, daemon.port);
    EXPECT_EQ(read.broadcast, daemon.broadcast);
    EXPECT_EQ(read.instanceText, daemon.instanceText);
    EXPECT_EQ(read.data.size(), 1);
    EXPECT_EQ(read.peerKey(), QStringLiteral("10.0.0.7:Orvane Y4"));
    EXPECT_TRUE(read.sameDaemon(daemon));
    OvNetData restarted = daemon;
    restarted.instanceText = QStringLiteral("{c-d}");
    EXPECT_FALSE(restarted.sameDaemon(daemon));
    // An update keeps the instance id.
    OvNetData stored = daemon;
    stored.update(restarted);
    EXPECT_EQ(stored.instanceText, daemon.instanceText);
}

TEST(OvNetDataTest, RolesKeysAndMasks)
{
    const std::pair<int, quint16> masks[] = {{1, 0xFFFE}, {2, 0xFFFC}, {3, 0xFFFC}, {8, 0xFFF0}, {16, 0xFFE0},
                                             {0, 0}, {-4, 0}, {0x10000, 0}};
    for (const auto &[n, mask] : masks)
        EXPECT_EQ(OvNetData::maskAboveHighestBit(n), mask) << n;
    EXPECT_EQ(OvNetData::roleName(1), QString::fromUtf8("控制端"));
    EXPECT_EQ(OvNetData::roleName(16), QString::fromUtf8("显示端"));
    for (int notARole : {0, 3, 5, 32, -1})
        EXPECT_TRUE(OvNetData::roleName(notARole).isEmpty()) << notARole;
    OvNetData display = fullStation();
    display.role = OvNetData::DisplayEnd;
    EXPECT_EQ(display.peerKey(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(display.key(), QStringLiteral("10.0.0.7:Orvane Y4"));
    const OvNetData fresh;
    EXPECT_EQ(fresh.magic, 1234);
    EXPECT_EQ(fresh.role, 2);
    EXPECT_TRUE(fresh.form);
    EXPECT_TRUE(fresh.allowRelation);
    EXPECT_FALSE(fresh.isValid());
}
