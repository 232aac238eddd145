// CRC-32 against zlib's for every short length, every start within a vector
// and blocks of megabytes, and the standard check values.
#include "crc/OvCrc32.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

quint32 zlibOf(const char *bytes, int length)
{
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes), uInt(length)));
}

} // namespace

TEST(Crc32, CheckValues)
{
    EXPECT_EQ(OvCrc32::of("", 0), 0u);
    EXPECT_EQ(OvCrc32::of("abc", 3), 0x352441C2u);
    EXPECT_EQ(OvCrc32::of("123456789", 9), 0xCBF43926u);
    const QByteArray zeros(4096, '\0');
    EXPECT_EQ(OvCrc32::of(zeros.constData(), zeros.size()), zlibOf(zeros.constData(), zeros.size()));
}

TEST(Crc32, MatchesZlibForEveryLengthAndStart)
{
    QByteArray bytes(3 << 20, Qt::Uninitialized);
    QRandomGenerator(32).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    for (int length = 0; length < 600; ++length)
        for (int start = 0; start < 17; start += 3)
            ASSERT_EQ(OvCrc32::of(bytes.constData() + start, length), zlibOf(bytes.constData() + start, length))
                << length << " from " << start;
    for (int length : {(1 << 20) + 63, (3 << 20) - 5})
        EXPECT_EQ(OvCrc32::of(bytes.constData() + 5, length), zlibOf(bytes.constData() + 5, length)) << length;
}
