// The splice protocol on a recording device: the recall frames, their
// repetition until the splicer confirms, the frames the parser accepts and
// the remote-control message 1010.
#include "control/devices/tests/OvRecordingControlDev.h"
#include "control/protocols/OvSpliceFrameReader.h"
#include "control/protocols/OvSpliceProtocol.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvFileIniManager.h"
#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

namespace SpliceProtocolTest {

using OvControlTest::hex;

int recallsIn(const OvRecordingControlDev &device, int mode)
{
    int count = 0;
    for (const auto &write : device.writes)
        count += write.first == OvSpliceProtocol::recallFrame(mode) ? 1 : 0;
    return count;
}

class OvSpliceProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OvFileIniManager::setValue(QStringLiteral("usermode"), QVariant());
        OvSpliceProtocol::retryIntervalMs = 500;
    }
    void TearDown() override { OvSpliceProtocol::retryIntervalMs = 500; }
};

TEST_F(OvSpliceProtocolTest, FramesCarryTheSumOfTheirFirstFiveBytes)
{
    struct Case
    {
        int mode;
        const char *frame;
    };
    const Case cases[] = {{3, "e901110300fe0d0a"}, {5, "e901110500000d0a"}, {0, "e901110000fb0d0a"},
                          {32, "e9011120001b0d0a"}};
    for (const Case &c : cases)
        EXPECT_EQ(OvSpliceProtocol::recallFrame(c.mode).toHex(), QByteArray(c.frame)) << c.mode;
    EXPECT_EQ(OvSpliceProtocol::queryFrame(), hex("e901010000eb0d0a"));
}

TEST_F(OvSpliceProtocolTest, ARecallRepeatsUntilTheSplicerConfirmsItsMode)
{
    OvSpliceProtocol::retryIntervalMs = 30;
    OvRecordingControlDev device;
    OvSpliceProtocol protocol(&device);
    protocol.recallUserMode(3);
    EXPECT_EQ(recallsIn(device, 3), 1) << "the first frame goes at once";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return recallsIn(device, 3) >= 3; }, 3000));

    // Another mode reported back is no confirmation.
    protocol.parse(hex("e901110700020d0a"), QByteArray());
    EXPECT_TRUE(protocol.recallPending());
    EXPECT_FALSE(OvFileIniManager::value(QStringLiteral("usermode")).isValid());

    // The confirmation, in pieces, after noise.
    protocol.parse(hex("0102e90111"), QByteArray());
    protocol.parse(hex("0300fe0d"), QByteArray());
    protocol.parse(hex("0a"), QByteArray());
    EXPECT_FALSE(protocol.recallPending());
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("usermode")).toInt(), 3);
    const int sent = recallsIn(device, 3);
    OvTest::turnEventsFor(150);
    EXPECT_EQ(recallsIn(device, 3), sent);
}

TEST_F(OvSpliceProtocolTest, AnUnconfirmedRecallStopsAfterItsRetriesAndIsLogged)
{
    OvSpliceProtocol::retryIntervalMs = 5;
    OvRecordingControlDev device(9);
    OvSpliceProtocol protocol(&device);
    protocol.recallUserMode(4);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !protocol.recallPending(); }, 5000));
    EXPECT_EQ(recallsIn(device, 4), 1 + OvSpliceProtocol::retryLimit);
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("未确认用户设置 4")));
    // A new request starts its own count.
    protocol.recallUserMode(4);
    EXPECT_TRUE(protocol.recallPending());
}

TEST_F(OvSpliceProtocolTest, TheParserTakesOnlyWholeFramesWithTheirSum)
{
    struct Case
    {
        const char *name;
        const char *bytes;
        int frames;
    };
    const Case cases[] = {
        {"noise before the start", "00ff0de901110300fe0d0a", 1},
        {"a second start inside is data", "e9e90d0a", 1},
        {"E9 as a data byte", "e901e9e9bc0d0a", 1},
        {"line feed without carriage return", "e901110300fe0ae901110300fe0d0a", 1},
        {"wrong sum", "e901110300ff0d0a", 0},
        {"two frames", "e901110300fe0d0ae901010000eb0d0a", 2},
        {"end missing", "e901110300fe0d", 0},
    };
    for (const Case &c : cases) {
        OvSpliceFrameReader reader;
        EXPECT_EQ(reader.feed(hex(c.bytes)).size(), c.frames) << c.name;
    }
}

TEST_F(OvSpliceProtocolTest, AFrameThatFillsTheBufferIsDroppedAndTheNextOneRead)
{
    OvSpliceFrameReader reader;
    EXPECT_TRUE(reader.feed(hex("e9") + QByteArray(5000, '\x01')).isEmpty());
    const QList<QByteArray> frames = reader.feed(hex("e901110300fe0d0a"));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first(), hex("e901110300fe0d0a"));
}

TEST_F(OvSpliceProtocolTest, RemoteControlRecallsAModeUnlessItIsTheOneOnThisPort)
{
    struct Case
    {
        const char *text;
        bool recalls;
    };
    const Case cases[] = {{"3*5", false}, {"3*4", true}, {"7*5", true}, {"3", false}, {"3*5*1", false}, {"x*5", true}};
    for (const Case &c : cases) {
        OvRecordingControlDev device(5);
        OvSpliceProtocol protocol(&device);
        protocol.recallUserMode(3);
        device.writes.clear();
        OvMsgEngine::instance()->sendText(OvSpliceProtocol::userModeMessage, nullptr, QByteArray(c.text), false);
        EXPECT_EQ(!device.writes.isEmpty(), c.recalls) << c.text;
    }
}

TEST_F(OvSpliceProtocolTest, TheStoredModeIsTheOneAskedForAtFirst)
{
    OvRecordingControlDev device;
    {
        OvSpliceProtocol protocol(&device);
        EXPECT_EQ(protocol.userMode(), 1) << "nothing stored";
    }
    OvFileIniManager::setValue(QStringLiteral("usermode"), 12);
    OvSpliceProtocol protocol(&device);
    EXPECT_EQ(protocol.userMode(), 12);
    // Detached, it hears no more remote requests.
    protocol.detach();
    device.writes.clear();
    OvMsgEngine::instance()->sendText(OvSpliceProtocol::userModeMessage, nullptr, QByteArray("4*1"), false);
    EXPECT_TRUE(device.writes.isEmpty());
}

} // namespace SpliceProtocolTest
