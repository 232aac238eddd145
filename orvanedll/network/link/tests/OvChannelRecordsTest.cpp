#include "network/link/OvChannelRecords.h"

#include "datapack/OvDataPack.h"
#include "envelope/OvRecordEnvelope.h"

#include <gtest/gtest.h>

namespace {

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

QByteArray sized(const QByteArray &bytes)
{
    return be32(quint32(bytes.size())) + bytes;
}

} // namespace

TEST(OvChannelRecordsTest, ACommandIsKindTypeAndPackBytesAtStreamVersion18)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("bShow"), true);
    const QByteArray packBytes = OvDataPack::toByteArray(pack);
    const QByteArray written = OvChannelRecords::write(OvChannelRecords::Command{201, packBytes});
    EXPECT_EQ(written, QByteArray::fromHex("00000000" "000000C9") + sized(packBytes));
    EXPECT_EQ(OvRecordEnvelope::wrap(written), written.toBase64() + "<<");
    EXPECT_EQ(OvRecordEnvelope::streamVersion, 18);
}

TEST(OvChannelRecordsTest, RequestAndReplyCarryTheirFieldsInOrder)
{
    const QTime sent(1, 2, 3, 4);
    const quint32 sentMs = ((1 * 60 + 2) * 60 + 3) * 1000 + 4;
    const QByteArray request =
        OvChannelRecords::write(OvChannelRecords::Request{2, 10006, QByteArray("pk"), true, 5000, sent});
    EXPECT_EQ(request, QByteArray::fromHex("00000001" "00000002" "00002716") + sized("pk") + QByteArray::fromHex("01")
                           + be32(5000) + be32(sentMs));

    const QByteArray reply =
        OvChannelRecords::write(OvChannelRecords::Reply{2, QVariant(true), sent, QString::fromUtf8("无")});
    // The result as a variant: bool's type id, the null flag, the value.
    EXPECT_EQ(reply, QByteArray::fromHex("00000002" "00000002" "00000001" "00" "01") + be32(sentMs)
                         + QByteArray::fromHex("00000002" "65E0"));

    OvChannelRecords::Request readRequest;
    ASSERT_TRUE(OvChannelRecords::read(request, readRequest));
    EXPECT_EQ(readRequest.sequence, 2);
    EXPECT_EQ(readRequest.type, 10006);
    EXPECT_EQ(readRequest.payload, QByteArray("pk"));
    EXPECT_TRUE(readRequest.poll);
    EXPECT_EQ(readRequest.waitMs, 5000);
    EXPECT_EQ(readRequest.sentAt, sent);
    OvChannelRecords::Reply readReply;
    ASSERT_TRUE(OvChannelRecords::read(reply, readReply));
    EXPECT_EQ(readReply.result, QVariant(true));
    EXPECT_EQ(readReply.text, QString::fromUtf8("无"));
}

TEST(OvChannelRecordsTest, ARecordShorterThanItsFieldsIsNotRead)
{
    const QByteArray request =
        OvChannelRecords::write(OvChannelRecords::Request{7, 10001, QByteArray("x"), false, 1000, QTime(0, 0)});
    const QByteArray command = OvChannelRecords::write(OvChannelRecords::Command{5, QByteArray("y")});
    const QByteArray reply = OvChannelRecords::write(OvChannelRecords::Reply{7, 3, QTime(0, 0), QStringLiteral("t")});
    OvChannelRecords::Request r;
    OvChannelRecords::Command c;
    OvChannelRecords::Reply p;
    for (int cut = 0; cut < request.size(); ++cut)
        EXPECT_FALSE(OvChannelRecords::read(request.left(cut), r)) << cut;
    for (int cut = 0; cut < command.size(); ++cut)
        EXPECT_FALSE(OvChannelRecords::read(command.left(cut), c)) << cut;
    for (int cut = 0; cut < reply.size(); ++cut)
        EXPECT_FALSE(OvChannelRecords::read(reply.left(cut), p)) << cut;
    // A record of another kind is not read as this one.
    EXPECT_FALSE(OvChannelRecords::read(command, r));
    EXPECT_TRUE(OvChannelRecords::read(command, c));
}
