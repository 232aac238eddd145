// The W6 window record: 52 little-endian bytes in field order, the signal
// flag padded to four bytes, and back.
#include "w6/W6WindowRecord.h"

#include <gtest/gtest.h>

TEST(W6WindowRecord, FieldsAreLittleEndianInTheirOrder)
{
    W6WindowRecord record;
    record.left = 1;
    record.top = -2;
    record.right = 0x01020304;
    record.bottom = 1080;
    record.sourceWidth = 1920;
    record.sourceHeight = 1080;
    record.index = 3;
    record.cutLeft = 4;
    record.cutUp = 5;
    record.cutRight = 6;
    record.cutDown = 7;
    record.signal = 1;
    record.alpha = 127;
    const QByteArray bytes = record.toBytes();
    ASSERT_EQ(bytes.size(), 52);
    EXPECT_EQ(bytes.mid(0, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(bytes.mid(4, 4), QByteArray::fromHex("feffffff"));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray::fromHex("04030201"));
    EXPECT_EQ(bytes.mid(16, 4), QByteArray::fromHex("80070000"));
    EXPECT_EQ(bytes.mid(24, 4), QByteArray::fromHex("03000000"));
    EXPECT_EQ(bytes.mid(44, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(bytes.mid(48, 4), QByteArray::fromHex("7f000000"));

    W6WindowRecord read;
    ASSERT_TRUE(W6WindowRecord::fromBytes(bytes, read));
    EXPECT_EQ(read.toBytes(), bytes);
    EXPECT_FALSE(W6WindowRecord::fromBytes(bytes.left(51), read));
}
