// The inspector's record reader over the bytes a client writes: whole
// records, each prefix of one (incomplete), and the records that break the
// format (malformed).
#include "QSpyTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace QSpyRecordReaderTests {

using QSpyTestSupport::bytesOf;
using QSpyTestSupport::captureRecord;

QSpyRecordReader::Result readOne(const QByteArray &bytes, QSpyRecord *record)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.startTransaction();
    const QSpyRecordReader::Result result = QSpyRecordReader::read(in, record);
    if (result == QSpyRecordReader::Result::Record)
        EXPECT_TRUE(in.commitTransaction());
    return result;
}

TEST(QSpyRecordReader, ReadsWhatAClientWrites)
{
    QSpyRecord none;
    none.tag = QStringLiteral("capture");
    QSpyRecord other;
    other.tag = QStringLiteral("ping");
    QSpyRecord nullTexts = captureRecord(QRect(-4, -3, 2, 1));
    nullTexts.texts[0] = QString();
    QSpyRecord longest = captureRecord(QRect(0, 0, 1, 1));
    longest.texts[2] = QString(int(QSpyRecordReader::maxTextBytes / 2), QChar(0x4e2d));
    const QSpyRecord rows[] = {captureRecord(QRect(120, 80, 640, 360), QStringLiteral("舞台")), none, other, nullTexts,
                               longest};
    for (const QSpyRecord &row : rows) {
        QSpyRecord read;
        ASSERT_EQ(readOne(bytesOf(row), &read), QSpyRecordReader::Result::Record) << qPrintable(row.tag);
        EXPECT_EQ(read.tag, row.tag);
        EXPECT_EQ(read.captured, row.captured);
        EXPECT_EQ(read.position, row.position);
        EXPECT_EQ(read.size, row.size);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(read.texts[i], row.texts[i]) << i;
    }
}

TEST(QSpyRecordReader, EveryPrefixOfARecordIsIncomplete)
{
    const QByteArray whole = bytesOf(captureRecord(QRect(1, 2, 3, 4)));
    for (int cut = 0; cut < whole.size(); ++cut) {
        QSpyRecord read;
        EXPECT_EQ(readOne(whole.left(cut), &read), QSpyRecordReader::Result::Incomplete) << cut;
    }
}

TEST(QSpyRecordReader, TextsAboveTheCapOrOfOddLengthAreMalformedBeforeTheyAreRead)
{
    QByteArray above;
    {
        QDataStream out(&above, QIODevice::WriteOnly);
        out << QStringLiteral("capture") << true << QPoint() << QSize() << QString(2049, QLatin1Char('x'));
    }
    struct Row
    {
        const char *what;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"tag above the cap", QByteArray::fromHex("00001002")},
        {"a text above the cap", above},
        {"a length of 4 GiB less 2", QByteArray::fromHex("fffffffe")},
        {"odd tag length", QByteArray::fromHex("0000000100")},
    };
    for (const Row &row : rows) {
        QSpyRecord read;
        EXPECT_EQ(readOne(row.bytes, &read), QSpyRecordReader::Result::Malformed) << row.what;
    }
}

} // namespace QSpyRecordReaderTests
