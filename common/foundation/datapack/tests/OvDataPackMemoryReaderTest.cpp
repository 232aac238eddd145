// The in-place walk of a record in memory against the stream's reads of the
// same bytes: every record, cut and damage reads alike both ways.
#include "OvQuickRecords.h"
#include "OvRecordCuts.h"
#include "support/OvPackReadWays.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackMemoryReader.h"
#include "datapack/OvDataPackStreamReader.h"

#include <QLoggingCategory>
#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace {

using OvPackReadWays::fromMemory;
using OvPackReadWays::fromPlainDevice;
using OvQuickRecords::addFileShaped;
using OvQuickRecords::everyQuickType;
using OvQuickRecords::withOtherTypes;

// A record whose last key is written twice, as a reader must take it.
QByteArray repeatedKeyRecord()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << quint64(3) << QStringLiteral("a") << QVariant(1) << QStringLiteral("b") << QVariant(2)
        << QStringLiteral("a") << QVariant(QStringLiteral("again"));
    out << quint64(0) << quint32(0) << QStringLiteral("twice");
    return bytes;
}

// Values written with their null flag set over data.
QByteArray nullFlaggedRecord()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << quint64(3);
    out << QStringLiteral("int") << quint32(QMetaType::Int) << qint8(1) << qint32(7);
    out << QStringLiteral("text") << quint32(QMetaType::QString) << qint8(1) << QStringLiteral("x");
    out << QStringLiteral("bool") << quint32(QMetaType::Bool) << qint8(2) << qint8(5);
    out << quint64(0) << quint32(0) << QStringLiteral("flags");
    return bytes;
}

// Sibling packs whose keys mostly repeat at the same places: a key of the
// same length but other text, a shorter and a longer one there, a child
// with fewer and one with more keys, and one a level deeper.
QByteArray siblingKeysRecord()
{
    OvDataPack list;
    const QList<QStringList> keys = {{"cpu_usage", "address", "pwd"},
                                     {"cpu_usage", "address", "pwd"},
                                     {"mem_usage", "address", "pwd"},
                                     {"cpu_usage", "addres", "pwd", "extra"},
                                     {"cpu_usage", "addresses"},
                                     {"cpu_usage", "address", "pwd"}};
    for (int i = 0; i < keys.size(); ++i) {
        OvDataPack child;
        for (int k = 0; k < keys[i].size(); ++k)
            child.setValue(keys[i][k], QStringLiteral("%1.%2").arg(i).arg(k));
        if (i == 4) {
            OvDataPack deeper;
            deeper.setValue("address", 1);
            deeper.setValue("cpu_usage", 2);
            child.appendChild(deeper);
        }
        list.appendChild(child);
    }
    return OvDataPack::toByteArray(list);
}

// Sibling packs whose texts and lists of texts mostly repeat at the same
// places, as a status report's machines do, and the near misses: a text of
// the same length but other characters, a longer list, a list that differs
// in its last text, an empty and a null text, a null-flagged text, a list
// where a text stood, and texts past the places remembered.
QByteArray siblingValuesRecord()
{
    OvDataPack list;
    const QStringList versions = {"4.0.1", "4.0.1", "4.0.2", "4.0.1", "", QString(), "4.0.1"};
    const QList<QStringList> programs = {{"3"}, {"3"}, {"3", "5"}, {"3", "6"}, {"3"}, {}, {"3"}};
    for (int i = 0; i < versions.size(); ++i) {
        OvDataPack child;
        child.setValue("product", QStringLiteral("Orvane Y4"));
        child.setValue("version", versions[i]);
        child.setValue("running", programs[i]);
        if (i == 3)
            child.setValue("product", QStringList{"Orvane Y4"});
        for (int k = 0; k < 18; ++k)
            child.setValue(QStringLiteral("more%1").arg(k), QStringLiteral("same"));
        list.appendChild(child);
    }
    QByteArray bytes = OvDataPack::toByteArray(list);
    // The last child's version with its null flag set: the value's type id,
    // the flag, then the text.
    QByteArray flagged;
    QDataStream out(&flagged, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << QVariant(QStringLiteral("4.0.1"));
    const int at = bytes.lastIndexOf(flagged);
    if (at >= 0)
        bytes[at + 4] = 1;
    return bytes;
}

std::vector<QByteArray> records()
{
    return {OvDataPack::toByteArray(addFileShaped(1)),
            OvDataPack::toByteArray(addFileShaped(40)),
            OvDataPack::toByteArray(everyQuickType()),
            OvDataPack::toByteArray(withOtherTypes()),
            OvDataPack::toByteArray(OvDataPack()),
            repeatedKeyRecord(),
            nullFlaggedRecord(),
            siblingKeysRecord(),
            siblingValuesRecord()};
}

void expectAlike(const QByteArray &bytes, const char *what, int at)
{
    for (const bool strict : {true, false}) {
        const auto memory = fromMemory(bytes, strict);
        const auto plain = fromPlainDevice(bytes, strict);
        EXPECT_TRUE(memory == plain) << what << " at " << at << (strict ? " (strict)" : " (lenient)") << ": "
                                     << memory.read << "/" << plain.read << " " << memory.error.toStdString()
                                     << " / " << plain.error.toStdString() << " pos " << memory.position << "/"
                                     << plain.position;
    }
}

class MemoryRecordTest : public ::testing::Test
{
protected:
    void SetUp() override { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); }
};

TEST_F(MemoryRecordTest, WholeRecordsReadAlikeAndBackToTheSameBytes)
{
    for (size_t i = 0; i < records().size(); ++i) {
        const QByteArray bytes = records()[i];
        const auto memory = fromMemory(bytes);
        ASSERT_TRUE(memory.read) << "record " << i << ": " << memory.error.toStdString();
        EXPECT_EQ(memory.position, bytes.size()) << "record " << i;
        expectAlike(bytes, "record", int(i));
        // What reads writes again byte for byte (a repeated key keeps both
        // entries); a null flag over data writes the type's empty value.
        if (bytes != nullFlaggedRecord() && bytes != siblingValuesRecord()) {
            EXPECT_EQ(memory.packBytes, bytes) << "record " << i;
        }
    }
}

TEST_F(MemoryRecordTest, TheWalkTakesCommandRecordsAndLeavesOtherTypesUntouched)
{
    struct Case
    {
        QByteArray bytes;
        bool taken;
    };
    const std::vector<Case> cases = {{OvDataPack::toByteArray(addFileShaped(3)), true},
                                     {OvDataPack::toByteArray(everyQuickType()), true},
                                     {nullFlaggedRecord(), true},
                                     {OvDataPack::toByteArray(withOtherTypes()), false},
                                     {OvDataPack::toByteArray(addFileShaped(3)).left(40), false}};
    for (size_t i = 0; i < cases.size(); ++i) {
        QDataStream stream(cases[i].bytes);
        stream.setVersion(QDataStream::Qt_5_12);
        OvDataPack pack;
        const QString name = pack.name();
        OvVariantStreamReader values(stream);
        OvVariantStreamReader::Budget budget = values.budget();
        const bool taken = OvDataPackMemoryReader::tryRead(stream, pack, budget, 0);
        EXPECT_EQ(taken, cases[i].taken) << "case " << i;
        if (taken) {
            EXPECT_EQ(stream.device()->pos(), cases[i].bytes.size()) << "case " << i;
            EXPECT_GT(budget.entries, 0) << "case " << i;
            EXPECT_EQ(OvDataPack::toByteArray(pack), fromPlainDevice(cases[i].bytes).packBytes) << "case " << i;
        } else {
            // Declined: nothing read, nothing spent, the pack as it was.
            EXPECT_EQ(stream.device()->pos(), 0) << "case " << i;
            EXPECT_EQ(budget.entries, 0) << "case " << i;
            EXPECT_EQ(budget.charged, 0) << "case " << i;
            EXPECT_TRUE(pack.isEmpty()) << "case " << i;
            EXPECT_EQ(pack.name(), name) << "case " << i;
            EXPECT_EQ(pack.runtimeValues().size(), 0) << "case " << i;
        }
        EXPECT_EQ(stream.status(), QDataStream::Ok) << "case " << i;
    }
}

TEST_F(MemoryRecordTest, EveryCutReadsAlike)
{
    for (const QByteArray &bytes : records()) {
        for (int cut = 0; cut < bytes.size(); cut = OvRecordCuts::next(cut))
            expectAlike(bytes.left(cut), "cut", cut);
    }
}

TEST_F(MemoryRecordTest, EveryDamagedByteReadsAlike)
{
    for (const QByteArray &record : {OvDataPack::toByteArray(addFileShaped(2)), OvDataPack::toByteArray(everyQuickType()),
                                     siblingValuesRecord()}) {
        for (int at = 0; at < record.size(); ++at) {
            for (const char damage : {char(0x00), char(0xFF), char(0x80), char(record.at(at) + 1)}) {
                QByteArray bytes = record;
                bytes[at] = damage;
                expectAlike(bytes, "damage", at);
            }
        }
    }
}

TEST_F(MemoryRecordTest, RecordsAfterOthersInOneStreamReadAlike)
{
    // One reader for two records in a row spends one budget, and a record
    // that starts mid-buffer counts from where it starts.
    const QByteArray first = OvDataPack::toByteArray(addFileShaped(5));
    const QByteArray second = OvDataPack::toByteArray(everyQuickType());
    const QByteArray both = first + second;
    for (const bool viaMemory : {true, false}) {
        OvPackReadWays::PlainBytesDevice plain(both);
        QDataStream memoryStream(both);
        QDataStream plainStream(&plain);
        QDataStream &stream = viaMemory ? memoryStream : plainStream;
        stream.setVersion(QDataStream::Qt_5_12);
        OvDataPackStreamReader reader(stream);
        OvDataPack one, two;
        ASSERT_TRUE(reader.read(one)) << viaMemory;
        ASSERT_TRUE(reader.read(two)) << viaMemory;
        EXPECT_EQ(OvDataPack::toByteArray(one), first);
        EXPECT_EQ(OvDataPack::toByteArray(two), second);
        EXPECT_TRUE(stream.atEnd());
    }
    for (const bool strict : {true, false})
        EXPECT_TRUE(fromMemory(both, strict, first.size()) == fromPlainDevice(both, strict, first.size()));
}

TEST_F(MemoryRecordTest, RecordsOfMoreKeysThanAThreadKeepsReadAlikeAndSoDoTheRecordsAfterThem)
{
    // A thread shares the keys of every record it read, up to a bound; a
    // peer that sends ever new keys starts that afresh, and what it read
    // and reads next stays whole.
    OvDataPack many;
    for (int i = 0; i < 5000; ++i)
        many.setValue(QStringLiteral("key-%1").arg(i), i);
    const QByteArray manyBytes = OvDataPack::toByteArray(many);
    for (const QByteArray &bytes : {manyBytes, manyBytes, siblingValuesRecord(), siblingKeysRecord()}) {
        expectAlike(bytes, "after many keys", 0);
        EXPECT_EQ(fromMemory(bytes).read, true);
    }
    EXPECT_EQ(fromMemory(manyBytes).packBytes, manyBytes);
    EXPECT_EQ(fromMemory(siblingKeysRecord()).packBytes, siblingKeysRecord());
}

TEST_F(MemoryRecordTest, CountsBeyondTheDataReadAlike)
{
    // Counts the data cannot hold: tables, children, lists and texts.
    const QByteArray record = OvDataPack::toByteArray(everyQuickType());
    for (int at = 0; at + 4 <= record.size(); ++at) {
        QByteArray bytes = record;
        bytes.replace(at, 4, QByteArray("\x7f\xff\xff\xfe", 4));
        expectAlike(bytes, "count", at);
    }
}

TEST_F(MemoryRecordTest, SiblingsThatRepeatAKeyReachItsLaterEntry)
{
    // Each child's keys in the order written; a key written twice must be
    // found at its later entry whatever the siblings before it held: the
    // same keys, the same with one written twice, or twice from the start.
    const QList<QList<QStringList>> lists = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "a"}, {"a", "b", "a"}, {"a", "b"}, {"a", "b"}, {"b", "b"}},
        {{"a", "a"}, {"a", "a"}, {"a", "a", "b"}, {"a"}},
        {{"x", "y"}, {"x", "y", "z", "x"}, {"x", "y", "z"}, {"x", "y", "z", "y"}},
    };
    for (int l = 0; l < lists.size(); ++l) {
        // Written by hand: a pack's own table cannot hold a key twice.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << quint64(0) << quint64(0) << quint32(lists[l].size());
        for (int c = 0; c < lists[l].size(); ++c) {
            const QStringList &keys = lists[l][c];
            out << quint64(keys.size());
            for (int k = 0; k < keys.size(); ++k)
                out << keys[k] << QVariant(QStringLiteral("%1.%2").arg(c).arg(k));
            out << quint64(0) << quint32(0) << QStringLiteral("child");
        }
        out << QStringLiteral("list");
        expectAlike(bytes, "list", l);
        OvDataPack read;
        ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read)) << "list " << l;
        ASSERT_EQ(read.childCount(), lists[l].size()) << "list " << l;
        for (int c = 0; c < lists[l].size(); ++c) {
            const QStringList &keys = lists[l][c];
            const OvDataPack child = read.childAt(c);
            const bool repeats = QSet<QString>(keys.begin(), keys.end()).size() != keys.size();
            EXPECT_EQ(child.values().hasShadowedEntries(), repeats)
                << "list " << l << " child " << c;
            for (const QString &key : keys) {
                const int later = keys.lastIndexOf(key);
                EXPECT_EQ(child.valueText(key), QStringLiteral("%1.%2").arg(c).arg(later))
                    << "list " << l << " child " << c << " key " << key.toStdString();
            }
        }
    }
}

} // namespace
