#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QStringList>

namespace {

struct Taken
{
    OvEnvelopeReader::Status status;
    QByteArray payload;
};

std::vector<Taken> drain(OvEnvelopeReader &reader)
{
    std::vector<Taken> taken;
    for (;;) {
        QByteArray payload;
        const auto status = reader.next(&payload);
        if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow) {
            if (status == OvEnvelopeReader::Status::Overflow)
                taken.push_back({status, {}});
            return taken;
        }
        taken.push_back({status, payload});
    }
}

qint32 typeOf(const QByteArray &payload)
{
    QDataStream stream(payload);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    qint32 type = -1;
    stream >> type;
    return type;
}

} // namespace

TEST(OvRecordEnvelopeTest, WritesTheWireFormOfKnownMessages)
{
    struct Case { QByteArray written; const char *wire; };
    const Case cases[] = {
        {OvRecordEnvelope::message(5), "AAAABQ==<<"},
        {OvRecordEnvelope::message(3, QStringLiteral("2")), "AAAAAwAAAAIAMg==<<"},
        {OvRecordEnvelope::message(7, QStringLiteral("1")), "AAAABwAAAAIAMQ==<<"},
        {OvRecordEnvelope::heartBeat(), "<<"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written, QByteArray(c.wire));
}

TEST(OvRecordEnvelopeTest, WritesFieldsInDataStreamForm)
{
    // A C string counts its terminating zero; a size is width then height.
    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << qint32(2) << quint32(1) << qint8(0);
    EXPECT_EQ(OvRecordEnvelope::message(2, ""), expected.toBase64() + "<<");
}

TEST(OvEnvelopeReaderTest, TakesEnvelopesInOrderAndWaitsForTheEndMark)
{
    OvEnvelopeReader reader;
    reader.append(OvRecordEnvelope::message(3, QStringLiteral("2")) + OvRecordEnvelope::message(7, QStringLiteral("1")));
    const QByteArray split = OvRecordEnvelope::message(5);
    reader.append(split.left(5));
    auto taken = drain(reader);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(typeOf(taken[0].payload), 3);
    EXPECT_EQ(typeOf(taken[1].payload), 7);

    // The end mark itself may be split across two reads.
    reader.append(split.mid(5, split.size() - 6));
    EXPECT_TRUE(drain(reader).empty());
    reader.append("<");
    taken = drain(reader);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(typeOf(taken[0].payload), 5);
    EXPECT_EQ(reader.buffered(), 0);
}

TEST(OvEnvelopeReaderTest, TellsHeartBeatsAndBrokenTextFromRecords)
{
    OvEnvelopeReader reader;
    reader.append("<<" "not*base64<<" + OvRecordEnvelope::message(1, QStringLiteral("x")) + "<<" "=<<");
    const auto taken = drain(reader);
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken[0].status, OvEnvelopeReader::Status::HeartBeat);
    EXPECT_EQ(taken[1].status, OvEnvelopeReader::Status::Invalid);
    EXPECT_EQ(taken[2].status, OvEnvelopeReader::Status::Record);
    EXPECT_EQ(typeOf(taken[2].payload), 1);
    EXPECT_EQ(taken[3].status, OvEnvelopeReader::Status::HeartBeat);
    EXPECT_EQ(taken[4].status, OvEnvelopeReader::Status::Invalid);
}

TEST(OvEnvelopeReaderTest, AnEnvelopeBeyondTheCapacitySpendsTheReader)
{
    OvEnvelopeReader reader(64);
    reader.append(QByteArray(40, 'A'));
    EXPECT_TRUE(drain(reader).empty());
    reader.append(QByteArray(40, 'A'));
    auto taken = drain(reader);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].status, OvEnvelopeReader::Status::Overflow);
    EXPECT_TRUE(reader.overflowed());
    EXPECT_EQ(reader.buffered(), 0);

    // An over-long envelope is refused even when its end mark came with it.
    OvEnvelopeReader whole(64);
    whole.append(QByteArray(100, 'A') + "<<");
    taken = drain(whole);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].status, OvEnvelopeReader::Status::Overflow);

    // Many small envelopes in a row never count against it.
    OvEnvelopeReader many(64);
    for (int i = 0; i < 100; ++i)
        many.append(OvRecordEnvelope::message(i));
    EXPECT_EQ(drain(many).size(), 100u);
}

TEST(OvEnvelopeReaderTest, LenientTextSkipsWhatIsNotBase64)
{
    // A record (type 5) broken by line ends, spaces and stray characters.
    struct Case { const char *wire; OvEnvelopeReader::Status strict; OvEnvelopeReader::Status lenient; };
    using S = OvEnvelopeReader::Status;
    const Case cases[] = {
        {"AAAABQ==<<", S::Record, S::Record},
        {"AAAA\r\nBQ==<<", S::Invalid, S::Record},
        {"AA AA*BQ==<<", S::Invalid, S::Record},
        // A lone '<' is text, not the end mark.
        {"AAAA<BQ==<<", S::Invalid, S::Record},
        {"<AAAABQ==<<", S::Invalid, S::Record},
        {"<<", S::HeartBeat, S::HeartBeat},
        {"**<<", S::Invalid, S::Invalid},
        {"=<<", S::Invalid, S::Invalid},
    };
    for (const Case &c : cases) {
        for (const auto mode : {OvEnvelopeReader::Base64::Strict, OvEnvelopeReader::Base64::Lenient}) {
            OvEnvelopeReader reader(OvEnvelopeReader::defaultCapacity, mode);
            reader.append(c.wire);
            QByteArray payload;
            const S expected = mode == OvEnvelopeReader::Base64::Strict ? c.strict : c.lenient;
            EXPECT_EQ(reader.next(&payload), expected) << c.wire;
            if (expected == S::Record) {
                EXPECT_EQ(typeOf(payload), 5) << c.wire;
            }
            EXPECT_EQ(reader.next(&payload), S::NeedMore) << c.wire;
        }
    }
}
