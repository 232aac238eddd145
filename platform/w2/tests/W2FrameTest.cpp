// The W2's frames: the three commands byte for byte, the status report read
// with its big-endian size, and the reader that cuts a byte stream into
// frames and finds its way back after noise.
#include "w2/W2Frame.h"
#include "w2/W2FrameReader.h"

#include <gtest/gtest.h>

TEST(W2Frame, CommandsAreTheUnitsFramesByteForByte)
{
    const struct
    {
        QByteArray frame;
        const char *hex;
    } cases[] = {
        {W2Frame::statusQuery(), "14fff40a000000110d0a"},
        {W2Frame::outputSwitch(true), "14fff10a00aa00b80d0a"},
        {W2Frame::outputSwitch(false), "14fff10a0000000e0d0a"},
        {W2Frame::resolution(0), "14fff30a000000100d0a"},
        {W2Frame::resolution(3), "14fff30a000300130d0a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.frame.toHex(), QByteArray(c.hex));
}

TEST(W2Frame, AStatusReportCarriesPortSwitchAndABigEndianSize)
{
    const QByteArray frame = W2Frame::statusReportFrame({255, true, 3840, 2160});
    ASSERT_EQ(frame.size(), 15);
    EXPECT_EQ(quint8(frame.at(3)), 15) << "the length is little-endian";
    EXPECT_EQ(frame.mid(8, 4).toHex(), QByteArray("0f000870")) << "the size is big-endian";
    const auto report = W2Frame::statusReport(frame);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->port, 255);
    EXPECT_TRUE(report->isOn);
    EXPECT_EQ(report->width, 3840);
    EXPECT_EQ(report->height, 2160);

    // Byte 7 other than 0xAA is off; a short report's missing bytes count as 0.
    const auto shortReport = W2Frame::statusReport(QByteArray::fromHex("14ff000a00030055000d0a"));
    ASSERT_TRUE(shortReport);
    EXPECT_EQ(shortReport->port, 3);
    EXPECT_FALSE(shortReport->isOn);
    EXPECT_EQ(shortReport->width, 0);
    EXPECT_EQ(shortReport->height, 0);

    EXPECT_FALSE(W2Frame::statusReport(W2Frame::identificationReply())) << "byte 1 is 0x00";
    EXPECT_TRUE(W2Frame::isIdentificationReply(W2Frame::identificationReply()));
    EXPECT_FALSE(W2Frame::isIdentificationReply(frame));
}

TEST(W2FrameReader, CutsFramesFromAStreamAndSkipsWhatIsNoFrame)
{
    const QByteArray report = W2Frame::statusReportFrame({3, true, 1920, 1080});
    const QByteArray reply = W2Frame::identificationReply();
    QByteArray broken = report;
    broken[broken.size() - 3] = char(broken.at(broken.size() - 3) ^ 1);   // checksum off by one bit

    W2FrameReader reader;
    // Noise, a frame in two pieces, a broken frame, then a whole one.
    EXPECT_TRUE(reader.feed(QByteArray("\x01\x02", 2) + report.left(6)).isEmpty());
    EXPECT_EQ(reader.pending(), 6);
    QList<QByteArray> frames = reader.feed(report.mid(6) + broken + reply);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames.at(0), report);
    EXPECT_EQ(frames.at(1), reply);
    EXPECT_EQ(reader.pending(), 0);

    // A length out of range drops only the head byte, so the frame behind it is still found.
    frames = reader.feed(QByteArray::fromHex("14ff00ff7f") + reply);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.at(0), reply);
}
