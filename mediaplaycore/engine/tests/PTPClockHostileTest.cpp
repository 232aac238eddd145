// The network play clock under hostile traffic: spoofed datagrams, garbage
// floods, a master that falls silent, time stamps out of range.
#include "PTPTestPeers.h"

#include "engine/PTPClock.h"
#include "engine/PTPMessage.h"

#include <gtest/gtest.h>

#include <netinet/ip.h>
#include <netinet/udp.h>

#include <cerrno>

using namespace PTPTest;

namespace {

// Raw IPv4 access to the loopback interface: sends UDP datagrams with any
// source address and port, and sees every UDP datagram the host receives.
// Needs CAP_NET_RAW; tests skip without it.
class RawUdp {
public:
    RawUdp()
    {
        m_send = ::socket(AF_INET, SOCK_RAW, IPPROTO_RAW);
        m_sniff = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK, IPPROTO_UDP);
    }
    ~RawUdp()
    {
        if (m_send >= 0)
            ::close(m_send);
        if (m_sniff >= 0)
            ::close(m_sniff);
    }
    bool usable() const { return m_send >= 0 && m_sniff >= 0; }

    void send(int fromPort, int toPort, const uint8_t* payload, size_t size)
    {
        uint8_t packet[sizeof(iphdr) + sizeof(udphdr) + 256] = {};
        auto* ip = reinterpret_cast<iphdr*>(packet);
        auto* udp = reinterpret_cast<udphdr*>(packet + sizeof(iphdr));
        ip->version = 4;
        ip->ihl = 5;
        ip->ttl = 64;
        ip->protocol = IPPROTO_UDP;
        ip->saddr = htonl(INADDR_LOOPBACK);
        ip->daddr = htonl(INADDR_LOOPBACK);
        const size_t total = sizeof(iphdr) + sizeof(udphdr) + size;
        ip->tot_len = htons(static_cast<uint16_t>(total));
        udp->source = htons(static_cast<uint16_t>(fromPort));
        udp->dest = htons(static_cast<uint16_t>(toPort));
        udp->len = htons(static_cast<uint16_t>(sizeof(udphdr) + size));
        udp->check = 0;  // optional over IPv4
        std::memcpy(packet + sizeof(iphdr) + sizeof(udphdr), payload, size);
        const sockaddr_in to = loopback(toPort);
        ::sendto(m_send, packet, total, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    // Datagrams seen since the last call that went from one port to another.
    int countSeen(int fromPort, int toPort)
    {
        int count = 0;
        uint8_t packet[2048];
        for (;;) {
            const ssize_t n = ::recv(m_sniff, packet, sizeof packet, 0);
            if (n < 0)
                break;
            const auto* ip = reinterpret_cast<const iphdr*>(packet);
            const size_t header = static_cast<size_t>(ip->ihl) * 4;
            if (static_cast<size_t>(n) < header + sizeof(udphdr))
                continue;
            const auto* udp = reinterpret_cast<const udphdr*>(packet + header);
            if (ntohs(udp->source) == fromPort && ntohs(udp->dest) == toPort)
                ++count;
        }
        return count;
    }

private:
    int m_send = -1;
    int m_sniff = -1;
};

std::vector<uint8_t> syncRequest(uint16_t sequence, uint64_t identity)
{
    PTPMessage request;
    request.type = PTPMessage::SYNC;
    request.flags = PTPMessage::kTwoStepFlag;
    request.sequenceId = sequence;
    request.clockIdentity = identity;
    request.timestamp = PTPTimeBase::ReadNetworkTime(0);
    std::vector<uint8_t> bytes(PTPMessage::kMaxSize);
    bytes.resize(request.Encode(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

TEST(PTPClockHostile, MasterBindsTheAddressItIsGiven)
{
    PTPClock master;
    const int port = startMaster(master);
    ASSERT_EQ(master.ErrorCode(), 0);
    // Another loopback address at the same port is still free: the master
    // did not take every address of the machine.
    const int other = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in a = loopback(port, "127.0.0.2");
    EXPECT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << "errno " << errno;
    ::close(other);
    EXPECT_EQ(exchange(port, syncRequest(5, 9).data(), PTPMessage::kSize, 2).size(), 2u);
}

TEST(PTPClockHostile, SyncSpoofedFromTheMastersOwnAddressIsNotAnswered)
{
    RawUdp raw;
    if (!raw.usable())
        GTEST_SKIP() << "raw sockets need CAP_NET_RAW";
    PTPClock master;
    const int port = startMaster(master);
    ASSERT_EQ(master.ErrorCode(), 0);
    raw.countSeen(port, port);
    const std::vector<uint8_t> spoof = syncRequest(1, 77);
    raw.send(port, port, spoof.data(), spoof.size());
    // A request of our own is answered after the spoof was read.
    ASSERT_EQ(exchange(port, syncRequest(2, 78).data(), PTPMessage::kSize, 2).size(), 2u);
    EXPECT_EQ(raw.countSeen(port, port), 1) << "only the spoofed datagram itself may go from the port to itself";
    EXPECT_TRUE(master.ExchangeRunning());
}

TEST(PTPClockHostile, GarbageFloodIsDrainedAndSamplingGoesOn)
{
    ScriptedMaster peer;
    PTPClock slave;
    slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", peer.port());
    ASSERT_TRUE(waitFor([&] { return slave.SampleCount() >= 1; }, 5000));
    // Enough junk to fill the slave's receive buffer several times over.
    peer.flood(5000);
    const size_t before = slave.SampleCount();
    EXPECT_TRUE(waitFor([&] { return slave.SampleCount() > before; }, 6000))
        << "no new sample after the flood; samples " << slave.SampleCount();
}

TEST(PTPClockHostile, SlaveWhoseMasterFellSilentIsNotSynced)
{
    ScriptedMaster peer;
    PTPClock slave;
    slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", peer.port());
    ASSERT_TRUE(waitFor([&] { return slave.SampleCount() >= 2; }, 5000));
    EXPECT_TRUE(slave.IsSynced());
    peer.setSilent(true);
    EXPECT_TRUE(waitFor([&] { return !slave.IsSynced(); }, 15000));
    EXPECT_NE(slave.WriteStatistics().find("(0)\r\n"), std::string::npos) << slave.WriteStatistics();
    // The master answers again: synced again.
    peer.setSilent(false);
    EXPECT_TRUE(waitFor([&] { return slave.IsSynced(); }, 5000));
}

TEST(PTPClockHostile, TimeStampsOutOfRangeGiveNoSample)
{
    struct Case {
        const char* label;
        uint64_t seconds;
        uint32_t nanoseconds;
    };
    const Case cases[] = {
        {"largest 48-bit second", 0xFFFFFFFFFFFFull, 0},
        {"nanoseconds of a whole second", 1700000000, 1000000000u},
        {"nanoseconds all ones", 1700000000, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        ScriptedMaster peer([&] {
            PTPTimestamp t;
            t.seconds = c.seconds;
            t.nanoseconds = c.nanoseconds;
            return t;
        });
        PTPClock slave;
        slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", peer.port());
        // Each request follows the handling of the answers to the one before.
        ASSERT_TRUE(waitFor([&] { return peer.requests() >= 4; }, 10000)) << c.label;
        EXPECT_EQ(slave.SampleCount(), 0u) << c.label;
        EXPECT_FALSE(slave.IsSynced()) << c.label;
        EXPECT_EQ(slave.AppliedOffsetNs(), 0) << c.label;
    }
}
