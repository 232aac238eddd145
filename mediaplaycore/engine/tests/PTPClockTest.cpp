// The network play clock: wire format, filter, and a master and a slave
// exchanging time over 127.0.0.1.
#include "PTPTestPeers.h"

#include "engine/PTPClock.h"
#include "engine/PTPMessage.h"
#include "engine/PTPOffsetFilter.h"
#include "engine/PTPTimeBase.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace PTPTest;

TEST(PTPMessage, ByteExactSyncAndDelayResponse)
{
    PTPMessage sync;
    sync.type = PTPMessage::SYNC;
    sync.flags = PTPMessage::kTwoStepFlag;
    sync.correction = 1000000000;
    sync.clockIdentity = 0x0102030405060708ull;
    sync.portNumber = 0x1234;
    sync.sequenceId = 0xabcd;
    sync.control = PTPMessage::CONTROL_SYNC;
    sync.timestamp.seconds = 0x000100000002ull;
    sync.timestamp.nanoseconds = 0x3b9ac9ff;
    uint8_t bytes[PTPMessage::kMaxSize];
    ASSERT_EQ(sync.Encode(bytes, sizeof bytes), 44u);
    const uint8_t expected[44] = {0x00, 0x02, 0x00, 44,   0x00, 0x00, 0x02, 0x00, 0x00, 0xca, 0x9a,
                                  0x3b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x07,
                                  0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x12, 0x34, 0xab, 0xcd, 0x00,
                                  0x7f, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x3b, 0x9a, 0xc9, 0xff};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 44), std::vector<uint8_t>(expected, expected + 44));

    PTPMessage resp = sync;
    resp.type = PTPMessage::DELAY_RESP;
    resp.flags = 0;
    resp.control = PTPMessage::CONTROL_DELAY_RESP;
    resp.requestingIdentity = 0x1122334455667788ull;
    resp.requestingPort = 0x0102;
    ASSERT_EQ(resp.Encode(bytes, sizeof bytes), 54u);
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(bytes[3], 54);
    EXPECT_EQ(bytes[32], 3);
    EXPECT_EQ(bytes[44], 0x88);
    EXPECT_EQ(bytes[51], 0x11);
    EXPECT_EQ(bytes[52], 0x01);
    EXPECT_EQ(bytes[53], 0x02);
    PTPMessage back;
    ASSERT_TRUE(PTPMessage::Decode(bytes, 54, &back));
    EXPECT_EQ(back.requestingIdentity, resp.requestingIdentity);
    EXPECT_EQ(back.timestamp.nanoseconds, resp.timestamp.nanoseconds);
    EXPECT_EQ(back.timestamp.seconds, resp.timestamp.seconds);
}

TEST(PTPMessage, DatagramsShorterThanTheirMessageAreDropped)
{
    PTPMessage m;
    m.type = PTPMessage::DELAY_RESP;
    uint8_t bytes[PTPMessage::kMaxSize];
    m.Encode(bytes, sizeof bytes);
    PTPMessage out;
    EXPECT_FALSE(PTPMessage::Decode(bytes, 44, &out)) << "a Delay_Resp needs 54 bytes";
    EXPECT_FALSE(PTPMessage::Decode(bytes, 35, &out));
    EXPECT_FALSE(PTPMessage::Decode(reinterpret_cast<const uint8_t*>("SHUTDOWN"), 8, &out));
    m.type = PTPMessage::SYNC;
    m.Encode(bytes, sizeof bytes);
    EXPECT_FALSE(PTPMessage::Decode(bytes, 43, &out));
    EXPECT_TRUE(PTPMessage::Decode(bytes, 44, &out));
}

TEST(PTPTimeBase, MinuteSplitKeepsNanosecondsExact)
{
    // Ten days of a 10 MHz counter, plus 1.5 s, with a 2 ms offset.
    const int64_t frequency = 10000000;
    const int64_t elapsed = (10LL * 86400 + 1) * frequency + frequency / 2;
    const PTPTimestamp t = PTPTimeBase::Compose(1700000000, 250, elapsed, frequency, 2000000);
    EXPECT_EQ(t.seconds, 1700000000ull + 10 * 86400 + 1);
    EXPECT_EQ(t.nanoseconds, 748000000u);
    // A negative remainder borrows a second.
    const PTPTimestamp early = PTPTimeBase::Compose(100, 0, 0, frequency, 1000000);
    EXPECT_EQ(early.seconds, 99u);
    EXPECT_EQ(early.nanoseconds, 999000000u);
}

TEST(PTPOffsetFilter, MedianAndDriftAndRingCapacity)
{
    PTPOffsetFilter filter;
    EXPECT_EQ(filter.Push(100), 100);
    EXPECT_EQ(filter.Push(300), 300 + (300 - 100) / 2);  // median of {100, 300} is 300
    for (int i = 0; i < 30; ++i)
        filter.Push(1000);
    EXPECT_EQ(filter.Count(), PTPOffsetFilter::kCapacity);
    EXPECT_TRUE(filter.Full());
    EXPECT_EQ(filter.Push(1000), 1000);
}

// Without a secret, and with the same station secret on both sides.
class PTPClockPair : public ::testing::TestWithParam<const char*> {};

TEST_P(PTPClockPair, MasterAndSlaveOnLoopbackAgreeWithinAMillisecond)
{
    const int port = freeUdpPort();
    PTPClock master, slave;
    master.SetStationSecret(GetParam());
    slave.SetStationSecret(GetParam());
    master.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", port);
    ASSERT_EQ(master.ErrorCode(), 0);
    EXPECT_TRUE(master.IsSynced());
    slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", port);
    ASSERT_EQ(slave.ErrorCode(), 0);
    ASSERT_TRUE(waitFor([&] { return slave.SampleCount() >= 1; }, 5000));
    EXPECT_TRUE(slave.IsSynced());
    // Both clocks share this process's time base, so the filtered offset must
    // settle within a millisecond once a few samples are held (a loaded
    // machine can delay single time stamps; the median absorbs them).
    EXPECT_TRUE(waitFor([&] { return slave.SampleCount() >= 5 && std::llabs(slave.AppliedOffsetNs()) < 1000000; },
                        15000))
        << "applied offset " << slave.AppliedOffsetNs() << " ns after " << slave.SampleCount() << " samples";
    std::cout << "[ figure ] secret \"" << GetParam() << "\": slave offset " << slave.AppliedOffsetNs()
              << " ns after " << slave.SampleCount() << " samples, path delay " << slave.PathDelayNs() << " ns\n";
    RecordProperty("applied_offset_ns", std::to_string(slave.AppliedOffsetNs()));
    const int64_t before = master.GetTime();
    const int64_t read = slave.GetTime();
    const int64_t after = master.GetTime();
    EXPECT_GE(read, before - 1);
    EXPECT_LE(read, after + 1);
    const std::string text = slave.WriteStatistics();
    EXPECT_NE(text.find("ClockMode       = salve\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("MasterClock     = 127.0.0.1:" + std::to_string(port) + "(1)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ClockDiff       = "), std::string::npos);
    EXPECT_NE(text.find("Offset/Delay    = "), std::string::npos);
    EXPECT_EQ(text.find("ClockErr"), std::string::npos);
    EXPECT_NE(master.WriteStatistics().find("ClockMode       = master\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Secrets, PTPClockPair, ::testing::Values("", "station secret 1"));

TEST(PTPClockNetwork, MasterAnswersWithMessagesOfTheGivenSizes)
{
    PTPClock master;
    const int port = startMaster(master);
    ASSERT_EQ(master.ErrorCode(), 0);
    PTPMessage request;
    request.type = PTPMessage::SYNC;
    request.sequenceId = 77;
    request.clockIdentity = 42;
    uint8_t bytes[PTPMessage::kMaxSize];
    const size_t size = request.Encode(bytes, sizeof bytes);
    auto replies = exchange(port, bytes, size, 2);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].size(), 44u);
    EXPECT_EQ(replies[0][0], 0);     // Sync
    EXPECT_EQ(replies[0][6], 0x02);  // two-step
    EXPECT_EQ(replies[1].size(), 44u);
    EXPECT_EQ(replies[1][0], 8);     // Follow_Up
    EXPECT_EQ(replies[1][32], 2);
    EXPECT_EQ(replies[1][30] << 8 | replies[1][31], 77);

    request.type = PTPMessage::DELAY_REQ;
    request.control = PTPMessage::CONTROL_DELAY_REQ;
    request.domain = 3;
    request.portNumber = 9;
    request.Encode(bytes, sizeof bytes);
    replies = exchange(port, bytes, 44, 1);
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_EQ(replies[0].size(), 54u);
    PTPMessage response;
    ASSERT_TRUE(PTPMessage::Decode(replies[0].data(), replies[0].size(), &response));
    EXPECT_EQ(response.type, PTPMessage::DELAY_RESP);
    EXPECT_EQ(response.domain, 3);
    EXPECT_EQ(response.requestingIdentity, 42u);
    EXPECT_EQ(response.requestingPort, 9);
    EXPECT_EQ(replies[0][33], 0x7f);
}

TEST(PTPClockNetwork, NeitherShutdownNorShortDatagramsStopTheMaster)
{
    PTPClock master;
    const int port = startMaster(master);
    ASSERT_EQ(master.ErrorCode(), 0);
    exchange(port, reinterpret_cast<const uint8_t*>("SHUTDOWN"), 8, 0);
    PTPMessage truncated;
    uint8_t bytes[PTPMessage::kMaxSize];
    truncated.Encode(bytes, sizeof bytes);
    EXPECT_TRUE(exchange(port, bytes, 40, 1).empty()) << "a truncated request gets no answer";
    EXPECT_TRUE(master.ExchangeRunning());
    EXPECT_EQ(exchange(port, bytes, 44, 2).size(), 2u);
}

TEST(PTPClockNetwork, RestartRulesAndErrorCodes)
{
    const int port = freeUdpPort();
    PTPClock first, second;
    first.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", port);
    ASSERT_EQ(first.ErrorCode(), 0);
    second.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", port);
    EXPECT_EQ(second.ErrorCode(), PTPClock::ERROR_BIND);
    EXPECT_NE(second.WriteStatistics().find("ClockErr        = 5\r\n"), std::string::npos);

    PTPClock slave;
    slave.SetRunMode(PTPClock::MODE_SLAVE, "master.example.invalid", port);
    EXPECT_EQ(slave.ErrorCode(), PTPClock::ERROR_UNRESOLVED);
    EXPECT_FALSE(slave.ExchangeRunning());
    EXPECT_FALSE(slave.IsSynced());

    // The same mode, address and port change nothing.
    first.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", port);
    EXPECT_TRUE(first.ExchangeRunning());
    // Port 0 stops the exchange and starts none, keeping the last result.
    first.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", 0);
    EXPECT_FALSE(first.ExchangeRunning());
    EXPECT_EQ(first.ErrorCode(), 0);
    // A host name is kept whole.
    second.SetMasterAddress("a-rather-long-host-name.invalid", port);
    EXPECT_EQ(second.Address(), "a-rather-long-host-name.invalid");
}

TEST(PTPClockNetwork, SwitchingMastersHandsOutAClockJumpOnce)
{
    const int portA = freeUdpPort();
    const int portB = freeUdpPort();
    PTPClock masterA, masterB, slave;
    masterA.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", portA);
    masterB.SetManualOffset(0);
    masterB.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", portB);
    slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", portA);
    ASSERT_TRUE(waitFor([&] { return slave.SampleCount() >= 2; }, 5000));
    slave.GetTime();
    slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", portB);
    ASSERT_TRUE(waitFor([&] { return slave.SampleCount() >= 1; }, 5000));
    slave.GetTime();
    // Both masters share this process's clock: the jump is small (a few ms of
    // delay estimate on a busy machine, never the clock's whole value), and it
    // is handed out once.
    EXPECT_LE(std::llabs(slave.TakeClockJump()), 50);
    EXPECT_EQ(slave.TakeClockJump(), 0);
}

TEST(PTPClockNetwork, ManualOffsetIsAddedToEveryRead)
{
    PTPClock clock;
    const int64_t before = clock.GetTime();
    clock.SetManualOffset(100000);
    EXPECT_GE(clock.GetTime() - before, 100000);
    EXPECT_NE(clock.WriteStatistics().find("SetClockOffset  = 100000\r\n"), std::string::npos);
    EXPECT_NE(clock.WriteStatistics().find("ClockMode       = standalone\r\n"), std::string::npos);
}
