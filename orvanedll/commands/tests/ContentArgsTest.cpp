// The content commands' argument form, kind by kind: written by the writer,
// sent as the station network sends it (data-stream bytes), and read back by
// the reader, which must give every member as it was; and what a station of
// ours never writes (a child index the pack lacks, more elements than a
// command takes, an element of another kind, a record that does not read
// whole) reads as a fault.
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"

#include "media/OvMediaGroup.h"
#include "media/st_SubtitleMediaStru.h"
#include "safeobject/OvGuid.h"

#include <QDataStream>
#include <QSize>

#include <gtest/gtest.h>

namespace ContentArgsTest {

OvDataPack sent(const OvDataPack &pack)
{
    OvDataPack received;
    EXPECT_TRUE(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(pack), received));
    return received;
}

struct Cue
{
    QString name;
    qint32 count = 0;
    bool operator==(const Cue &other) const { return name == other.name && count == other.count; }
};

QDataStream &operator<<(QDataStream &stream, const Cue &cue)
{
    return stream << cue.name << cue.count;
}

QDataStream &operator>>(QDataStream &stream, Cue &cue)
{
    return stream >> cue.name >> cue.count;
}

TEST(ContentArgs, EveryMemberKindComesBackAsItWasWritten)
{
    OvMediaGroup group(createGuid(), QStringLiteral("g"), 1);
    st_SubtitleMediaStru subtitle;
    subtitle.text = QStringLiteral("字幕");
    const QMap<QString, int> map{{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}};
    const Cue cue{QStringLiteral("cue"), 7};

    OvDataPack pack;
    OvContentArgWriter(pack)
        .text(QStringLiteral("text"))
        .integer(-3)
        .boolean(true)
        .textList({QStringLiteral("x"), QStringLiteral("y")})
        .int64(qint64(1) << 40)
        .value(QSize(640, 480))
        .value(QByteArray("\0\1", 2))
        .streamRecord(cue)
        .pointer(&group)
        .pointer<OvMediaGroup>(nullptr)
        .record(subtitle)
        .scalarList({qlonglong(5), qlonglong(1) << 33})
        .tupleList({{1, QStringLiteral("one")}, {2, QStringLiteral("two")}})
        .packList({sent(pack)})
        .map(map);

    // The form on the wire: list, record and map keys name their child.
    EXPECT_EQ(pack.value("_key10").toInt(), 0) << "the record is the first child";
    EXPECT_EQ(pack.value("_key11").toInt(), 1);
    EXPECT_EQ(pack.value("_key8").toString(), group.safeId());
    EXPECT_EQ(pack.value("_key9").toString(), "{nullptr_guid}");
    EXPECT_EQ(pack.value("_key4").userType(), QMetaType::LongLong);
    EXPECT_EQ(pack.childAt(1).childAt(1).value("_key0").userType(), QMetaType::LongLong);
    EXPECT_EQ(pack.childAt(2).childAt(1).value("_key1").toString(), "two");
    EXPECT_EQ(pack.childAt(3).childAt(0).value("_key0").toInt(), 0) << "a whole pack: index 0 of its holder";
    EXPECT_EQ(pack.childAt(4).childAt(0).value("_key0").toString(), "a") << "map entries in key order";
    for (const OvDataPack &child : pack.children())
        EXPECT_EQ(child.name(), "unkown");

    OvContentArgReader reader(sent(pack));
    EXPECT_EQ(reader.text(), "text");
    EXPECT_EQ(reader.integer(), -3);
    EXPECT_TRUE(reader.boolean());
    EXPECT_EQ(reader.textList(), (QStringList{"x", "y"}));
    EXPECT_EQ(reader.int64(), qint64(1) << 40);
    EXPECT_EQ(reader.value().toSize(), QSize(640, 480));
    EXPECT_EQ(reader.value().toByteArray(), QByteArray("\0\1", 2));
    Cue cueBack;
    EXPECT_TRUE(reader.streamRecord(cueBack));
    EXPECT_EQ(cueBack, cue);
    EXPECT_EQ(reader.guid(), group.safeId());
    EXPECT_EQ(reader.guid(), "{nullptr_guid}");
    EXPECT_EQ(reader.record(st_SubtitleMediaStru()).text, subtitle.text);
    EXPECT_EQ(reader.scalarList(), (QVariantList{qlonglong(5), qlonglong(1) << 33}));
    const QVector<QVariantList> tuples = reader.tupleList(2);
    ASSERT_EQ(tuples.size(), 2);
    EXPECT_EQ(tuples.at(1), (QVariantList{2, "two"}));
    const QVector<OvDataPack> packs = reader.packList();
    ASSERT_EQ(packs.size(), 1);
    EXPECT_EQ(packs.first().value("_key0").toString(), "text");
    const QVector<QVariantList> entries = reader.tupleList(2);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0), (QVariantList{"a", 1}));
    EXPECT_TRUE(reader.isWhole()) << reader.fault().toStdString();
}

TEST(ContentArgs, MissingKeysKeepTheDefaultsAndOddValuesConvert)
{
    OvDataPack pack;
    pack.setValue("_key1", QStringLiteral("not a number"));
    pack.setValue("_key2", QStringLiteral("12"));
    OvContentArgReader reader(pack);
    EXPECT_EQ(reader.text(QStringLiteral("default")), "default");
    EXPECT_EQ(reader.integer(-1), 0) << "a value that does not convert gives 0";
    EXPECT_EQ(reader.integer(-1), 12);
    EXPECT_EQ(reader.integer(-1), -1) << "a missing key keeps the default";
    EXPECT_EQ(reader.guid(), "") << "a missing pointer names nothing";
    EXPECT_TRUE(reader.list().isEmpty());
    EXPECT_TRUE(reader.isWhole());
}

TEST(ContentArgs, WhatNoStationWritesIsAFault)
{
    const auto faultOf = [](const std::function<void(OvDataPack &)> &make,
                            const std::function<void(OvContentArgReader &)> &read) {
        OvDataPack pack;
        make(pack);
        OvContentArgReader reader(sent(pack));
        read(reader);
        return reader.fault();
    };
    struct Case
    {
        const char *what;
        std::function<void(OvDataPack &)> make;
        std::function<void(OvContentArgReader &)> read;
    } cases[] = {
        {"a record key past the children", [](OvDataPack &p) { p.setValue("_key0", 3); },
         [](OvContentArgReader &r) { r.record(); }},
        {"a negative child index", [](OvDataPack &p) { p.setValue("_key0", -1); p.appendChild(OvDataPack()); },
         [](OvContentArgReader &r) { r.list(); }},
        {"a child index that is text", [](OvDataPack &p) { p.setValue("_key0", "x"); p.appendChild(OvDataPack()); },
         [](OvContentArgReader &r) { r.list(); }},
        {"more elements than taken",
         [](OvDataPack &p) { OvContentArgWriter(p).scalarList({1, 2, 3}); },
         [](OvContentArgReader &r) { r.scalarList(2); }},
        {"an element without its value",
         [](OvDataPack &p) { OvContentArgWriter(p).list({OvDataPack()}); },
         [](OvContentArgReader &r) { r.scalarList(); }},
        {"a text list element that is a number",
         [](OvDataPack &p) { OvContentArgWriter(p).scalarList({QStringLiteral("a"), 5}); },
         [](OvContentArgReader &r) { r.textScalarList(); }},
        {"a whole-pack element without its pack",
         [](OvDataPack &p) { OvContentArgWriter(p).scalarList({0}); },
         [](OvContentArgReader &r) { r.packList(); }},
        {"a tuple that lacks a part",
         [](OvDataPack &p) { OvContentArgWriter(p).tupleList({{1}}); },
         [](OvContentArgReader &r) { r.tupleList(2); }},
        {"a stream record cut short",
         [](OvDataPack &p) { p.setValue("_key0", QByteArray("\0\0\0\x10", 4)); },
         [](OvContentArgReader &r) { Cue c; r.streamRecord(c); }},
        {"a stream record with bytes left over",
         [](OvDataPack &p) {
             OvContentArgWriter(p).streamRecord(Cue{QStringLiteral("a"), 1});
             p.setValue("_key0", p.value("_key0").toByteArray() + "x");
         },
         [](OvContentArgReader &r) { Cue c; r.streamRecord(c); }},
        {"a stream record over its size",
         [](OvDataPack &p) { OvContentArgWriter(p).streamRecord(Cue{QString(100, 'a'), 1}); },
         [](OvContentArgReader &r) { Cue c; r.streamRecord(c, 64); }},
    };
    for (const Case &test : cases) {
        const QString fault = faultOf(test.make, test.read);
        EXPECT_FALSE(fault.isEmpty()) << test.what;
        EXPECT_TRUE(fault.startsWith("_key0")) << test.what << ": " << fault.toStdString();
    }
}

} // namespace ContentArgsTest
