#include "control/devices/tests/OvRecordingControlDev.h"
#include "control/protocols/OvVideoProtocol.h"
#include "invoker/InvokerHelper.h"
#include "w2/W2ComController.h"

#include <gtest/gtest.h>

namespace {

using OvControlTest::hex;

QByteArray frameOf(const QByteArray &classCommand, const QByteArray &data, int extraLength = 0)
{
    return OvControlTest::centralFrame(classCommand, data, extraLength);
}

class OvVideoProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library makes the main-thread invoker ready as it loads.
        InvokerHelper::initOnLoad();
        OvVideoProtocol::services() = {};
        OvVideoProtocol::services().isProjectOpen = [this] { return projectOpen; };
        device.setProtocol(protocol);
    }
    QByteArray answer(const QByteArray &frame, const QByteArray &from = "console")
    {
        const int before = device.writes.size();
        device.onReceived(frame, from);
        device.waitForWrites(before + 1, 500);
        return device.writes.size() > before ? device.writes.last().first : QByteArray();
    }

    bool projectOpen = true;
    OvRecordingControlDev device;
    OvVideoProtocol *protocol = new OvVideoProtocol(&device);
};

TEST_F(OvVideoProtocolTest, TheJ4AnnouncementSetsTheModelAndGetsTheFixedReply)
{
    EXPECT_EQ(answer(hex("1400000a008800a60d0a")), hex("1400000c0011111111640d0a"));
    EXPECT_EQ(device.type(), COM::ConsoleJ4);
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("硬件模块： J4")));
    EXPECT_EQ(device.writes.last().second, QByteArray("console"));

    EXPECT_EQ(answer(frameOf(hex("0000"), hex("3300"))), hex("1400000c0011111111640d0a"));
    EXPECT_EQ(device.type(), COM::ConsoleJ4);
}

TEST_F(OvVideoProtocolTest, AW2AnnouncementOnAW2AsksForItsStatusFirst)
{
    device.setType(COM::W2, false);
    device.onReceived(frameOf(hex("0000"), hex("a000")), QByteArray());
    ASSERT_TRUE(device.waitForWrites(2));
    EXPECT_EQ(device.writes[0].first, hex("14fff40a000000110d0a"));
    EXPECT_EQ(device.writes[1].first, hex("1400000c0011111111640d0a"));
}

TEST_F(OvVideoProtocolTest, BadFramesGetNoReplyAndNoEffect)
{
    const QByteArray wrongSum = hex("1400000a008800a70d0a");
    QByteArray lengthBeyondFrame = frameOf(hex("000e"), hex("0000"));
    lengthBeyondFrame[3] = char(0x2C);
    lengthBeyondFrame[4] = char(0x01);
    lengthBeyondFrame[7] = char(quint8(lengthBeyondFrame[7]) + 0x2C - 0x0A + 1);
    const QByteArray tooShort = frameOf(hex("000e"), QByteArray(), -3);
    for (const QByteArray &frame : {wrongSum, lengthBeyondFrame, tooShort})
        EXPECT_TRUE(answer(frame).isEmpty()) << frame.toHex(' ').constData();
    EXPECT_EQ(device.type(), COM::Unrecognised);
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("中控帧长度不对")));
}

TEST_F(OvVideoProtocolTest, RepliesFollowTheTable)
{
    const struct
    {
        const char *request;
        const char *reply;
    } cases[] = {
        {"000e", "14000e0a002600520d0a"},
        {"000f", "14000f0a0011003e0d0a"},
        {"0003", "1400030a001000310d0a"},
        {"001d", "14001d0a00aaaa8f0d0a"},
        {"0019", "1400190a000000370d0a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(answer(frameOf(hex(c.request), hex("0000"))).toHex(), hex(c.reply).toHex()) << c.request;
    EXPECT_EQ(answer(frameOf(hex("000d"), hex("0000"))), QByteArray());
    EXPECT_EQ(answer(frameOf(hex("0011"), hex("0000"))), QByteArray());
}

TEST_F(OvVideoProtocolTest, EchoRepliesKeepTheRequestLength)
{
    const QByteArray reply = answer(frameOf(hex("0015"), hex("0100aabb")));
    ASSERT_EQ(reply.size(), 12);
    EXPECT_EQ(quint8(reply[5]), 0x11);
    EXPECT_EQ(reply.mid(6, 3), hex("00aabb"));
    EXPECT_TRUE(OvVideoProtocol::frameSumMatches(reply));
    EXPECT_EQ(reply.right(2), hex("0d0a"));
}

TEST_F(OvVideoProtocolTest, ProjectCommandsWaitForAnOpenProject)
{
    projectOpen = false;
    EXPECT_TRUE(answer(frameOf(hex("0015"), hex("0100"))).isEmpty());
    EXPECT_TRUE(answer(frameOf(hex("0111"), hex("0000"))).isEmpty());
    projectOpen = true;
    EXPECT_EQ(quint8(answer(frameOf(hex("0111"), hex("0000")))[5]), 0x10);
}

TEST_F(OvVideoProtocolTest, PlayAndPauseReachTheStagesTheSelectorNames)
{
    QStringList calls;
    OvVideoProtocol::services().stagePlayControl = [&calls](bool real, bool play) {
        calls << QStringLiteral("%1 %2").arg(play ? "play" : "pause", real ? "real" : "preedit");
    };
    answer(frameOf(hex("0015"), hex("0100")));
    answer(frameOf(hex("0016"), hex("0200")));
    answer(frameOf(hex("0016"), hex("0700")));
    protocol->playStages(1);
    EXPECT_EQ(calls, (QStringList{"play real", "pause preedit", "play real"}));
}

TEST_F(OvVideoProtocolTest, ClassFourSetsTheVersions)
{
    QByteArray data(16, '\0');
    data[4] = 1;
    data[5] = 10;
    data[14] = 2;
    data[15] = 3;
    EXPECT_TRUE(answer(frameOf(hex("0400"), data)).isEmpty());
    EXPECT_EQ(protocol->versionA(), 266);
    EXPECT_EQ(protocol->versionB(), 515);
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("J7版本:V1.10 V2.3")));
}

TEST_F(OvVideoProtocolTest, RepeatedMainKVFramesRunOncePerDevice)
{
    device.setType(COM::ConsoleJ4, false);
    OvRecordingControlDev other;
    auto *otherProtocol = new OvVideoProtocol(&other);
    other.setProtocol(otherProtocol);
    other.setType(COM::ConsoleJ4, false);
    const QByteArray kv = frameOf(hex("0200"), hex("0305"));
    EXPECT_EQ(answer(kv).size(), 10);
    EXPECT_TRUE(answer(kv).isEmpty());
    other.onReceived(kv, QByteArray());
    EXPECT_TRUE(other.waitForWrites(1));
}

TEST_F(OvVideoProtocolTest, W2ReportsReachTheRegisterAndW2CommandsAreFramed)
{
    device.setType(COM::W2, false);
    device.onReceived(frameOf(hex("ff00"), hex("ff00aa0f000870")), QByteArray());
    device.settle();
    EXPECT_TRUE(protocol->w2Reported());
    const W2DevInfoPtr unit = W2ComController::instance()->dev(device.safeId());
    EXPECT_NE(unit, nullptr);
    protocol->sendW2Switch(true);
    protocol->sendW2Resolution(3);
    ASSERT_GE(device.writes.size(), 2);
    EXPECT_EQ(device.writes[device.writes.size() - 2].first, hex("14fff10a00aa00b80d0a"));
    EXPECT_EQ(device.writes.last().first, hex("14fff30a000300130d0a"));
}

TEST_F(OvVideoProtocolTest, FramesAreHandledOnTheMainThreadInArrivalOrder)
{
    QList<QThread *> askedOn;
    OvVideoProtocol::services().isProjectOpen = [&askedOn] {
        askedOn << QThread::currentThread();
        return true;
    };
    QByteArray burst;
    for (int i = 0; i < 40; ++i)
        burst += frameOf(hex("0015"), QByteArray(1, char(i % 3)) + QByteArray(1, char(i)));
    // Pieces that cut frames apart, each from another sender.
    for (int at = 0; at < burst.size(); at += 7)
        device.onReceived(burst.mid(at, 7), QByteArray::number(at / 7));
    ASSERT_TRUE(device.waitForWrites(40));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(quint8(device.writes[i].first[6]), i) << "replies keep frame order";
    EXPECT_EQ(device.writeThreads.count(QCoreApplication::instance()->thread()), 40);
    EXPECT_EQ(askedOn.count(QCoreApplication::instance()->thread()), askedOn.size());
    EXPECT_EQ(askedOn.size(), 40);
    // Each reply goes to the sender whose piece completed its frame.
    EXPECT_EQ(device.writes[0].second, QByteArray::number((10 - 1) / 7));
}

TEST_F(OvVideoProtocolTest, ReadingsAreAnsweredFromTheDetector)
{
    const QByteArray reply = answer(frameOf(hex("000b"), hex("0000")));
    ASSERT_EQ(reply.size(), 12);
    EXPECT_EQ(reply.left(5), hex("14000b0c00"));
}

} // namespace
