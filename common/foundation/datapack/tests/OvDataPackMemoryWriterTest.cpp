// The one-piece layout of a record against Qt's own stream operators
// writing the same tree a count, key and value at a time.
#include "OvQuickRecords.h"
#include "support/OvPackReadWays.h"

#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackMemoryWriter.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <vector>

namespace {

using OvPackReadWays::byOperators;
using OvQuickRecords::addFileShaped;
using OvQuickRecords::everyQuickType;
using OvQuickRecords::withOtherTypes;

// Values whose null flag is not what their data says.
OvDataPack flaggedValues()
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("int type"), QVariant(QVariant::Int));
    pack.setValue(QStringLiteral("bool type"), QVariant(QVariant::Bool));
    pack.setValue(QStringLiteral("double type"), QVariant(QVariant::Double));
    pack.setValue(QStringLiteral("long type"), QVariant(QVariant::LongLong));
    pack.setValue(QStringLiteral("text type"), QVariant(QVariant::String));
    pack.setValue(QStringLiteral("bytes type"), QVariant(QVariant::ByteArray));
    pack.setValue(QStringLiteral("list type"), QVariant(QVariant::StringList));
    QVariant filled(QVariant::String);
    *static_cast<QString *>(filled.data()) = QStringLiteral("filled after");
    pack.setValue(QStringLiteral("text filled"), filled);
    QVariant counted(QVariant::Int);
    *static_cast<int *>(counted.data()) = 5;
    pack.setValue(QStringLiteral("int filled"), counted);
    pack.setValue(QStringLiteral("long text"), QString(300000, QChar(0x4e2d)));
    return pack;
}

TEST(MemoryWriterTest, QuickTreesAreLaidOutAsTheOperatorsWriteThem)
{
    const std::vector<OvDataPack> packs = {addFileShaped(1), addFileShaped(500), everyQuickType(), flaggedValues(),
                                           OvDataPack()};
    for (size_t i = 0; i < packs.size(); ++i) {
        for (const auto version : {QDataStream::Qt_5_6, QDataStream::Qt_5_12, QDataStream::Qt_5_15}) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(version);
            ASSERT_TRUE(OvDataPackMemoryWriter::tryWrite(out, packs[i])) << "pack " << i;
            EXPECT_EQ(bytes, byOperators(packs[i], version)) << "pack " << i << " version " << version;
            EXPECT_EQ(out.status(), QDataStream::Ok);
        }
        // And through the pack's own writer, after bytes already in the stream.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << qint32(7);
        OvDataPack::writeStream(out, packs[i]);
        EXPECT_EQ(bytes.mid(4), byOperators(packs[i])) << "pack " << i;
    }
}

TEST(MemoryWriterTest, OtherTreesAndStreamsAreDeclinedAndWriteNothing)
{
    OvDataBinder binder;
    binder.bind(QStringLiteral("served"), [] { return QVariant(42); }, [](const QVariant &) {});
    OvDataPack boundChild = binder.pack();
    OvDataPack holdsBound;
    holdsBound.appendChild(boundChild);

    struct Case
    {
        const char *what;
        OvDataPack pack;
        QDataStream::ByteOrder order;
        QDataStream::FloatingPointPrecision precision;
    };
    const std::vector<Case> cases = {
        {"other types", withOtherTypes(), QDataStream::BigEndian, QDataStream::DoublePrecision},
        {"a bound child", holdsBound, QDataStream::BigEndian, QDataStream::DoublePrecision},
        {"little-endian", everyQuickType(), QDataStream::LittleEndian, QDataStream::DoublePrecision},
        {"single precision", everyQuickType(), QDataStream::BigEndian, QDataStream::SinglePrecision},
        {"a null handle", OvDataPack::nullHandle(), QDataStream::BigEndian, QDataStream::DoublePrecision},
    };
    for (const Case &c : cases) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out.setByteOrder(c.order);
        out.setFloatingPointPrecision(c.precision);
        EXPECT_FALSE(OvDataPackMemoryWriter::tryWrite(out, c.pack)) << c.what;
        EXPECT_TRUE(bytes.isEmpty()) << c.what;
    }
    // The pack's writer still writes them the stream's way: the bound value
    // as its getter gives it.
    const OvDataPack read = OvDataPack::fromByteArray(OvDataPack::toByteArray(holdsBound));
    EXPECT_EQ(read.childAt(0).value(QStringLiteral("served")).toInt(), 42);
}

} // namespace
