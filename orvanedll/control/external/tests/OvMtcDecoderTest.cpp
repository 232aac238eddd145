// The MIDI time-code codec on byte vectors: full-frame messages (whole,
// invalid, cut short), a quarter-frame cycle and the next one reported half
// a cycle early, the real-time bytes, the frame advance at each rate, the
// encoders read back by the decoder, and two decoders kept apart.
#include "control/external/OvMtcDecoder.h"

#include <gtest/gtest.h>

namespace MtcDecoderTest {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray made;
    for (int value : values)
        made.append(char(value));
    return made;
}

QByteArray quarterFrames(std::initializer_list<int> data)
{
    QByteArray made;
    for (int value : data)
        made.append(char(0xF1)).append(char(value));
    return made;
}

constexpr auto packet = &MTCPacket::make;

TEST(MtcDecoderTest, FullFrameMessagesGiveTheirTimeOnlyWhenWholeAndValidOnlyInRange)
{
    struct Case { QByteArray message; int kind; bool valid; MTCPacket time; };
    const Case cases[] = {
        {bytes({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}), MTC_FullFrame, true, packet(3, 1, 2, 3, 4)},
        {bytes({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x78, 0x02, 0x03, 0x04, 0xF7}), MTC_FullFrame, false, packet(3, 24, 2, 3, 4)},
        // Without its closing F7 nothing is reported and the time stays.
        {bytes({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00}), MTC_None, false, MTCPacket()},
        // Another system exclusive message is not time code.
        {bytes({0xF0, 0x7F, 0x7F, 0x01, 0x02, 0x61, 0x02, 0x03, 0x04, 0xF7}), MTC_None, false, MTCPacket()},
    };
    for (const Case &c : cases) {
        OvMtcDecoder decoder;
        decoder.feed(c.message);
        EXPECT_EQ(decoder.resultKind(), c.kind) << c.message.toHex().constData();
        EXPECT_EQ(decoder.isValid(), c.valid) << c.message.toHex().constData();
        EXPECT_EQ(decoder.currentTime(), c.time) << c.message.toHex().constData();
    }
}

TEST(MtcDecoderTest, AQuarterFrameCycleGivesItsTimeAndTheNextFrameComesHalfACycleEarly)
{
    OvMtcDecoder decoder;
    decoder.feed(quarterFrames({0x04, 0x10, 0x23, 0x30, 0x42, 0x50, 0x61}));
    EXPECT_FALSE(decoder.isValid()) << "no time before the cycle is whole";
    decoder.feed(quarterFrames({0x76}));
    EXPECT_EQ(decoder.resultKind(), MTC_FrameTime);
    EXPECT_TRUE(decoder.isValid());
    EXPECT_EQ(decoder.currentTime(), packet(3, 1, 2, 3, 4));
    decoder.clearValid();

    // The next cycle carries frame 6: quarter positions of frame 4, then
    // frame 5 at piece 3.
    const int next[] = {0x06, 0x10, 0x23};
    for (int i = 0; i < 3; ++i) {
        decoder.feed(quarterFrames({next[i]}));
        EXPECT_EQ(decoder.resultKind(), MTC_QuarterFramePosition) << i;
        EXPECT_TRUE(decoder.isValid());
        EXPECT_EQ(decoder.quarterPosition(), packet(3, 1, 2, 3, 16 + i));
    }
    decoder.feed(quarterFrames({0x30}));
    EXPECT_EQ(decoder.resultKind(), MTC_FrameTime);
    EXPECT_EQ(decoder.currentTime(), packet(3, 1, 2, 3, 5));
    decoder.feed(quarterFrames({0x42}));
    EXPECT_EQ(decoder.quarterPosition(), packet(3, 1, 2, 3, 20)) << "frame 5, piece 4";
}

TEST(MtcDecoderTest, RealTimeBytesAreReportedAndLeaveTheTime)
{
    struct Case { int byte; int kind; };
    for (const Case &c : {Case{0xFA, MTC_Start}, Case{0xFB, MTC_Continue}, Case{0xFC, MTC_Stop}, Case{0xFF, MTC_Reset}}) {
        OvMtcDecoder decoder;
        decoder.feed(bytes({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}));
        decoder.clearValid();
        decoder.feed(bytes({c.byte}));
        EXPECT_EQ(decoder.resultKind(), c.kind);
        EXPECT_TRUE(decoder.isValid());
        EXPECT_EQ(decoder.currentTime(), packet(3, 1, 2, 3, 4));
    }
}

TEST(MtcDecoderTest, AFrameAdvancesIntoTheNextSecondAtTheLastFrameOfItsRate)
{
    struct Case { MTCPacket from; MTCPacket to; };
    const Case cases[] = {
        {packet(1, 0, 0, 9, 24), packet(1, 0, 0, 10, 0)},
        {packet(0, 0, 0, 9, 23), packet(0, 0, 0, 10, 0)},
        {packet(0, 0, 0, 9, 22), packet(0, 0, 0, 9, 23)},
        {packet(3, 0, 59, 59, 29), packet(3, 1, 0, 0, 0)},
        {packet(2, 0, 0, 0, 28), packet(2, 0, 0, 0, 29)},
        // Hours are not wrapped: the result is no valid time.
        {packet(3, 23, 59, 59, 29), packet(3, 24, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        MTCPacket moved = c.from;
        OvMtcDecoder::advanceFrame(moved);
        EXPECT_EQ(moved, c.to) << c.from.timeCodeText().toStdString();
    }
}

TEST(MtcDecoderTest, TheEncodersWriteWhatTheDecoderReadsBack)
{
    EXPECT_EQ(OvMtcDecoder::mtcQuarterFrame(packet(3, 17, 0, 0, 0), 7), bytes({0xF1, 0x77}));
    EXPECT_EQ(OvMtcDecoder::mtcQuarterFrame(packet(3, 17, 0, 0, 0), 8), bytes({0xF1}));
    EXPECT_EQ(OvMtcDecoder::mtcStart() + OvMtcDecoder::mtcContinue() + OvMtcDecoder::mtcStop(), bytes({0xFA, 0xFB, 0xFC}));
    for (const MTCPacket &time : {packet(0, 23, 59, 58, 23), packet(1, 12, 34, 56, 24), packet(3, 1, 2, 3, 29)}) {
        OvMtcDecoder full;
        full.feed(OvMtcDecoder::mtcFullFrame(time));
        EXPECT_EQ(full.resultKind(), MTC_FullFrame);
        EXPECT_EQ(full.currentTime(), time);
        OvMtcDecoder quarters;
        for (int piece = 0; piece < 8; ++piece)
            quarters.feed(OvMtcDecoder::mtcQuarterFrame(time, piece));
        EXPECT_EQ(quarters.resultKind(), MTC_FrameTime);
        EXPECT_EQ(quarters.currentTime(), time) << time.timeCodeText().toStdString();
    }
}

// Two ports, two decoders: a message cut by another port's bytes in one
// decoder still completes in its own.
TEST(MtcDecoderTest, EachPortsDecoderKeepsItsOwnPieces)
{
    const QByteArray first = OvMtcDecoder::mtcFullFrame(packet(1, 1, 0, 0, 0));
    const QByteArray second = OvMtcDecoder::mtcFullFrame(packet(1, 2, 0, 0, 0));
    OvMtcDecoder a;
    OvMtcDecoder b;
    for (int i = 0; i < first.size(); ++i) {
        a.feed(first.mid(i, 1));
        b.feed(second.mid(i, 1));
    }
    EXPECT_EQ(a.currentTime(), packet(1, 1, 0, 0, 0));
    EXPECT_EQ(b.currentTime(), packet(1, 2, 0, 0, 0));
}

} // namespace MtcDecoderTest
