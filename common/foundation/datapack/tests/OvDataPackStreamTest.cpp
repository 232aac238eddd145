#include "OvSampleProjectPack.h"

#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackStreamReader.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QLoggingCategory>
#include <QPolygon>
#include <QRandomGenerator>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QUuid>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A data-stream record written out by hand, field by field, big-endian.
class RecordBytes
{
public:
    RecordBytes &u8(quint8 v) { return raw(&v, 1); }
    RecordBytes &u32(quint32 v) { return be(v); }
    RecordBytes &i32(qint32 v) { return be(v); }
    RecordBytes &u64(quint64 v) { return be(v); }
    RecordBytes &f64(double v)
    {
        quint64 bits;
        memcpy(&bits, &v, 8);
        return be(bits);
    }
    RecordBytes &text(const QString &s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            be(quint16(c.unicode()));
        return *this;
    }
    // A type name as Qt writes it: length with the terminating zero, then the bytes.
    RecordBytes &typeName(const char *name)
    {
        const int size = int(strlen(name)) + 1;
        return u32(quint32(size)).raw(name, size);
    }
    // A value header: type id and null flag.
    RecordBytes &variant(quint32 type, bool isNull = false) { return u32(type).u8(isNull ? 1 : 0); }
    QByteArray bytes() const { return m_bytes; }

private:
    template <typename T>
    RecordBytes &be(T v)
    {
        const T big = qToBigEndian(v);
        return raw(&big, sizeof big);
    }
    RecordBytes &raw(const void *data, int size)
    {
        m_bytes.append(static_cast<const char *>(data), size);
        return *this;
    }
    QByteArray m_bytes;
};

struct Gadget
{
    qint32 id = 0;
    QString label;
    bool operator==(const Gadget &o) const { return id == o.id && label == o.label; }
};
QDataStream &operator<<(QDataStream &s, const Gadget &g) { return s << g.id << g.label; }
QDataStream &operator>>(QDataStream &s, Gadget &g) { return s >> g.id >> g.label; }

} // namespace

Q_DECLARE_METATYPE(Gadget)

namespace {

OvDataPack packOfEveryType()
{
    qRegisterMetaType<Gadget>("Gadget");
    qRegisterMetaTypeStreamOperators<Gadget>("Gadget");

    OvDataPack pack;
    pack.setName("types");
    QVariantMap nested{{"x", 1}, {"y", QVariantList{1, "two", 3.5}}};
    const QVector<QPair<QString, QVariant>> values = {
        {"int", 5},
        {"negative", -17},
        {"uint", 4000000000u},
        {"int64", -(qlonglong(1) << 40)},
        {"uint64", qulonglong(1) << 63},
        {"double", 0.1},
        {"float", QVariant::fromValue(1.25f)},
        {"boolTrue", true},
        {"boolFalse", false},
        {"text", QStringLiteral("舞台 <stage> & \"quotes\"")},
        {"emptyText", QString("")},
        {"nullText", QString()},
        {"char", QChar(0x4E2D)},
        {"bytes", QByteArray("\x00\x01\xff", 3)},
        {"textList", QStringList{"a", "", "c"}},
        {"byteList", QVariant::fromValue(QByteArrayList{"x", "yz"})},
        {"list", QVariantList{1, "b", QVariantList{true, 2.5}}},
        {"map", nested},
        {"hash", QVariantHash{{"only", 1}}},
        {"date", QDate(2024, 2, 29)},
        {"time", QTime(23, 59, 58, 999)},
        {"dateTime", QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {"url", QUrl("http://127.0.0.1:1702/x?y=z")},
        {"uuid", QUuid("{12345678-1234-5678-9abc-def012345678}")},
        {"size", QSize(1920, 1080)},
        {"sizeF", QSizeF(1.5, 2.5)},
        {"point", QPoint(-3, 4)},
        {"pointF", QPointF(0.5, -0.25)},
        {"rect", QRect(1, 2, 3, 4)},
        {"rectF", QRectF(0.1, 0.2, 0.3, 0.4)},
        {"line", QLine(1, 2, 3, 4)},
        {"regex", QRegularExpression("^a+$")},
        {"colour", QColor(10, 20, 30, 40)},
        {"font", QFont("DejaVu Sans", 12)},
        {"invalid", QVariant()},
        {"nullInt", QVariant(QVariant::Int)},
        {"nullList", QVariant(QVariant::StringList)},
        {"gadget", QVariant::fromValue(Gadget{7, "seven"})},
    };
    for (const auto &value : values)
        pack.setValue(value.first, value.second);
    pack.setRuntimeValue("runtime_counter", 3);
    pack.setRuntimeValue("runtime_list", QStringList{"r"});

    OvDataPack child;
    child.setName("child");
    child.setValue("depth", 1);
    OvDataPack grandchild;
    grandchild.setName("grandchild");
    grandchild.setRuntimeValue("runtime_only", true);
    child.appendChild(grandchild);
    pack.appendChild(child);
    pack.appendChild(OvDataPack());
    return pack;
}

} // namespace

TEST(OvDataPackStream, NewPackIsZeroCountsAndTheDefaultName)
{
    const QByteArray expected = RecordBytes().u64(0).u64(0).u32(0).text("unkown").bytes();
    ASSERT_EQ(expected.size(), 36);
    EXPECT_EQ(OvDataPack::toByteArray(OvDataPack()), expected);
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack()), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMAHUAbgBrAG8AdwBu");
}

TEST(OvDataPackStream, RecordLayoutMatchesAHandWrittenRecord)
{
    OvDataPack root;
    root.setName("root");
    root.setValue("a", 5);
    root.setValue("b", QStringLiteral("x"));
    root.setRuntimeValue("runtime_n", true);
    OvDataPack child;
    child.setName("c");
    child.setValue("d", 1.5);
    root.appendChild(child);

    const QByteArray expected = RecordBytes()
                                    .u64(2)
                                    .text("a").variant(QMetaType::Int).i32(5)
                                    .text("b").variant(QMetaType::QString).text("x")
                                    .u64(1)
                                    .text("runtime_n").variant(QMetaType::Bool).u8(1)
                                    .u32(1)
                                    .u64(1).text("d").variant(QMetaType::Double).f64(1.5).u64(0).u32(0).text("c")
                                    .text("root")
                                    .bytes();
    EXPECT_EQ(OvDataPack::toByteArray(root).toHex(), expected.toHex());

    OvDataPack oneInt;
    oneInt.setValue("a", 5);
    EXPECT_EQ(OvDataPack::toByteArray(oneInt).size(), 51);

    const OvDataPack read = OvDataPack::fromByteArray(expected);
    EXPECT_EQ(read.name(), "root");
    EXPECT_EQ(read.value("a").userType(), QMetaType::Int);
    EXPECT_EQ(read.runtimeValue("runtime_n").toBool(), true);
    EXPECT_EQ(read.childAt(0).value("d").toDouble(), 1.5);
    EXPECT_TRUE(read.childAt(0).parent().isSame(read));
}

TEST(OvDataPackStream, EveryValueTypeRoundTripsByteForByte)
{
    const OvDataPack pack = packOfEveryType();
    const QByteArray bytes = OvDataPack::toByteArray(pack);

    OvDataPack read;
    QString error;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read, &error)) << error.toStdString();
    EXPECT_EQ(OvDataPack::toByteArray(read).toHex(), bytes.toHex());
    EXPECT_EQ(OvDataPack::toByteArray(OvDataPack::fromByteArray(bytes)), bytes);

    for (const auto &entry : pack.values()) {
        const QVariant back = read.value(entry.key);
        EXPECT_EQ(back.userType(), entry.value.userType()) << entry.key.toStdString();
        EXPECT_EQ(back.isNull(), entry.value.isNull()) << entry.key.toStdString();
        if (entry.key != "regex" && entry.key != "font" && entry.key != "gadget") {
            EXPECT_EQ(back, entry.value) << entry.key.toStdString();
        }
    }
    EXPECT_EQ(read.value("gadget").value<Gadget>(), (Gadget{7, "seven"}));
    EXPECT_EQ(read.runtimeValue("runtime_counter").toInt(), 3);
    EXPECT_EQ(read.childAt(0).childAt(0).runtimeValue("runtime_only").toBool(), true);
    EXPECT_TRUE(read.childAt(0).childAt(0).parent().isSame(read.childAt(0)));
    EXPECT_EQ(read.childAt(1).name(), "unkown");
}

TEST(OvDataPackStream, Base64RoundTripsAndIgnoresLineBreaksAndSpaces)
{
    const OvDataPack pack = packOfEveryType();
    const QString text = OvDataPack::toBase64(pack);
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack::fromBase64(text)), text);

    QString broken;
    for (int i = 0; i < text.size(); i += 60)
        broken += text.mid(i, 60) + (i % 120 ? "\r\n" : " \t ");
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack::fromBase64(broken)), text);
    OvDataPack checked;
    ASSERT_TRUE(OvDataPack::tryFromBase64(broken, checked));
    EXPECT_EQ(OvDataPack::toBase64(checked), text);

    EXPECT_FALSE(OvDataPack::tryFromBase64(text.left(20) + "!*" + text.mid(20), checked));
}

TEST(OvDataPackStream, RunTimeValuesTravelInStreams)
{
    OvDataPack pack;
    pack.setValue("a", 1);
    pack.setRuntimeValue("runtime_x", QStringLiteral("kept"));
    const OvDataPack read = OvDataPack::fromByteArray(OvDataPack::toByteArray(pack));
    EXPECT_EQ(read.runtimeValue("runtime_x").toString(), "kept");
    EXPECT_FALSE(read.contains("runtime_x"));
}

TEST(OvDataPackStream, RepeatedKeyKeepsBothEntriesAndReadsTheLater)
{
    const QByteArray bytes = RecordBytes()
                                 .u64(3)
                                 .text("k").variant(QMetaType::Int).i32(1)
                                 .text("x").variant(QMetaType::Int).i32(2)
                                 .text("k").variant(QMetaType::Int).i32(3)
                                 .u64(0).u32(0).text("dup")
                                 .bytes();
    OvDataPack pack;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, pack));
    EXPECT_EQ(pack.values().size(), 3);
    EXPECT_EQ(pack.value("k").toInt(), 3);
    EXPECT_EQ(OvDataPack::toByteArray(pack), bytes);
    pack.setValue("k", 4);
    EXPECT_EQ(pack.values().at(0).value.toInt(), 1);
    EXPECT_EQ(pack.values().at(2).value.toInt(), 4);
}

TEST(OvDataPackStream, CountBeyondTheDataKeepsCompleteEntries)
{
    const QByteArray bytes = RecordBytes()
                                 .u64(3)
                                 .text("a").variant(QMetaType::Int).i32(1)
                                 .text("b").variant(QMetaType::Int)
                                 .bytes();
    const OvDataPack pack = OvDataPack::fromByteArray(bytes);
    EXPECT_EQ(pack.values().size(), 1);
    EXPECT_EQ(pack.value("a").toInt(), 1);
    EXPECT_TRUE(pack.runtimeValues().isEmpty());
    EXPECT_EQ(pack.childCount(), 0);
    EXPECT_TRUE(pack.name().isEmpty());

    OvDataPack checked;
    checked.setName("untouched");
    QString error;
    EXPECT_FALSE(OvDataPack::tryFromByteArray(bytes, checked, &error));
    EXPECT_EQ(checked.name(), "untouched");
    EXPECT_FALSE(error.isEmpty());
}

TEST(OvDataPackStream, FailedChildDiscardsAllChildren)
{
    OvDataPack parent;
    parent.setName("p");
    parent.appendChild(OvDataPack());
    parent.appendChild(OvDataPack());
    QByteArray bytes = OvDataPack::toByteArray(parent);
    bytes.chop(20); // into the second child
    const OvDataPack read = OvDataPack::fromByteArray(bytes);
    EXPECT_EQ(read.childCount(), 0);
    EXPECT_TRUE(read.name().isEmpty());
}

TEST(OvDataPackStream, EmptyAndGarbageInputGiveAPackWithEmptyName)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray("xyz"), QByteArray(64, '\xff')}) {
        const OvDataPack pack = OvDataPack::fromByteArray(bytes);
        EXPECT_TRUE(pack.isValid());
        EXPECT_TRUE(pack.name().isEmpty());
        OvDataPack checked;
        EXPECT_FALSE(OvDataPack::tryFromByteArray(bytes, checked));
    }
    EXPECT_TRUE(OvDataPack::fromBase64("not base64 at all!").name().isEmpty());
}

TEST(OvDataPackStream, CheckedReadRejectsBytesAfterTheRecord)
{
    const QByteArray bytes = OvDataPack::toByteArray(OvDataPack()) + "tail";
    OvDataPack pack;
    QString error;
    EXPECT_FALSE(OvDataPack::tryFromByteArray(bytes, pack, &error));
    EXPECT_TRUE(error.contains("follow")) << error.toStdString();
    EXPECT_EQ(OvDataPack::fromByteArray(bytes).name(), "unkown");
}

TEST(OvDataPackStream, StreamOperatorsReadSeveralRecordsInARow)
{
    OvDataPack first;
    first.setName("first");
    OvDataPack second;
    second.setName("second");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << QVector<OvDataPack>{first, second} << first;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    QVector<OvDataPack> packs;
    OvDataPack third;
    in >> packs >> third;
    ASSERT_EQ(packs.size(), 2);
    EXPECT_EQ(packs[1].name(), "second");
    EXPECT_EQ(third.name(), "first");
    EXPECT_EQ(in.status(), QDataStream::Ok);
}

TEST(OvDataPackStream, NestingDeeperThanTheLimitIsRefused)
{
    auto chain = [](int packs) {
        OvDataPack root;
        OvDataPack tip = root;
        for (int i = 1; i < packs; ++i) {
            OvDataPack next;
            tip.appendChild(next);
            tip = next;
        }
        return OvDataPack::toByteArray(root);
    };
    OvDataPack pack;
    EXPECT_TRUE(OvDataPack::tryFromByteArray(chain(OvDataPackStreamReader::MaxDepth + 1), pack));
    QString error;
    const QByteArray tooDeep = chain(OvDataPackStreamReader::MaxDepth + 2);
    EXPECT_FALSE(OvDataPack::tryFromByteArray(tooDeep, pack, &error));
    EXPECT_TRUE(error.contains("deeper")) << error.toStdString();
    EXPECT_EQ(OvDataPack::fromByteArray(tooDeep).childCount(), 0);
}

TEST(OvDataPackStream, HostileCountsAndTypesGiveErrors)
{
    RecordBytes nestedLists;
    nestedLists.u64(1).text("v");
    for (int i = 0; i < OvDataPackStreamReader::MaxValueDepth + 5; ++i)
        nestedLists.variant(QMetaType::QVariantList).u32(1);
    nestedLists.variant(QMetaType::Int).i32(0);
    nestedLists.u64(0).u32(0).text("n");

    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"huge values count", RecordBytes().u64(~quint64(0)).text("a").variant(QMetaType::Int).i32(1).bytes()},
        {"huge text list", RecordBytes().u64(1).text("l").variant(QMetaType::QStringList).u32(0xFFFFFFFFu).bytes()},
        {"huge value list", RecordBytes().u64(1).text("l").variant(QMetaType::QVariantList).u32(0xFFFFFFF0u).bytes()},
        {"huge map", RecordBytes().u64(1).text("m").variant(QMetaType::QVariantMap).u32(0x7FFFFFFFu).bytes()},
        {"huge child count", RecordBytes().u64(0).u64(0).u32(0xFFFFFFFFu).u64(0).bytes()},
        {"huge text length", RecordBytes().u64(1).u32(0x7FFFFFFEu).bytes()},
        {"odd text length", RecordBytes().u64(1).u32(3).u8(0).u8(65).u8(0).bytes()},
        {"values nested too deep", nestedLists.bytes()},
        {"polygon value", RecordBytes().u64(1).text("p").variant(QMetaType::QPolygon).u32(0xFFFFFFFFu).bytes()},
        {"image value", RecordBytes().u64(1).text("i").variant(QMetaType::QImage).i32(1).bytes()},
        {"unknown type id", RecordBytes().u64(1).text("u").variant(4999).bytes()},
        {"unknown user type", RecordBytes().u64(1).text("u").variant(QMetaType::User).typeName("Nope").bytes()},
    };
    for (const Case &c : cases) {
        OvDataPack pack;
        QString error;
        EXPECT_FALSE(OvDataPack::tryFromByteArray(c.bytes, pack, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(OvDataPack::fromByteArray(c.bytes).name().isEmpty()) << c.what;
    }
}

TEST(OvDataPackStream, PlainReaderReportsThroughTheStreamStatus)
{
    QByteArray bytes = OvDataPack::toByteArray(packOfEveryType());
    bytes.chop(3);
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    OvDataPack pack;
    OvDataPack::readStream(stream, pack);
    EXPECT_NE(stream.status(), QDataStream::Ok);

    QDataStream again(bytes);
    QString error;
    EXPECT_FALSE(OvDataPack::tryReadStream(again, pack, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(OvDataPackStream, EveryTruncationFailsAndBitFlipsNeverCrash)
{
    // Thousands of partial records would each leave a debug line.
    QLoggingCategory::setFilterRules(QStringLiteral("Orvane.debug=false"));
    struct RestoreRules
    {
        ~RestoreRules() { QLoggingCategory::setFilterRules(QString()); }
    } restore;
    OvDataPack pack = packOfEveryType();
    pack.appendChild(OvSample::makeProjectPack(20));
    const QByteArray bytes = OvDataPack::toByteArray(pack);

    // Every cut through the first kilobyte (the values of every type), then
    // a cut every few bytes through the children.
    for (int length = 0; length < bytes.size(); length += length < 1024 ? 1 : 7) {
        OvDataPack read;
        ASSERT_FALSE(OvDataPack::tryFromByteArray(bytes.left(length), read)) << length;
        OvDataPack::fromByteArray(bytes.left(length));
    }

    QRandomGenerator random(20240611);
    int accepted = 0;
    for (int round = 0; round < 1000; ++round) {
        QByteArray damaged = bytes;
        const int flips = 1 + int(random.bounded(4));
        for (int i = 0; i < flips; ++i) {
            const int at = int(random.bounded(damaged.size()));
            damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
        }
        OvDataPack read;
        if (OvDataPack::tryFromByteArray(damaged, read)) {
            ++accepted;
            // What was accepted is a sound record: it writes back to the same bytes
            // (or, when a flag byte flipped, to bytes that read the same again).
            const QByteArray rewritten = OvDataPack::toByteArray(read);
            OvDataPack again;
            ASSERT_TRUE(OvDataPack::tryFromByteArray(rewritten, again));
        }
        OvDataPack::fromByteArray(damaged);
        OvDataPack::fromBase64(QString::fromLatin1(damaged.toBase64()));
    }
    SUCCEED() << accepted << " damaged records still parsed";
}

TEST(OvDataPackStream, ProjectSizedPackRoundTrips)
{
    const OvDataPack project = OvSample::makeProjectPack(10000);
    ASSERT_EQ(OvSample::countPacks(project), 10000);
    const QByteArray bytes = OvDataPack::toByteArray(project);
    OvDataPack read;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read));
    EXPECT_EQ(OvSample::countPacks(read), 10000);
    EXPECT_TRUE(read.compare(project));
    EXPECT_EQ(OvDataPack::toByteArray(read), bytes);
    const QString text = OvDataPack::toBase64(project);
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack::fromBase64(text)), text);
}

TEST(OvDataPackStream, WriterStoresTheLiveStateOfBoundPacks)
{
    int level = 3;
    OvDataBinder binder;
    binder.bind("level", [&] { return QVariant(level); }, [&](const QVariant &v) { level = v.toInt(); });
    binder.bind("runtime_state", [] { return QVariant(QStringLiteral("playing")); }, [](const QVariant &) {});
    OvDataPack root;
    root.appendChild(binder.pack());
    level = 8;
    const OvDataPack read = OvDataPack::fromByteArray(OvDataPack::toByteArray(root));
    EXPECT_EQ(read.childAt(0).value("level").toInt(), 8);
    EXPECT_EQ(read.childAt(0).runtimeValue("runtime_state").toString(), "playing");
    EXPECT_FALSE(read.childAt(0).isBound());
}
