// The network play clock's receive stamps: a datagram is stamped when the
// kernel took it in, not when the thread got round to reading it, and the
// kernel's wall-clock stamp is carried over onto the network time base as the
// datagram's age.
#include "PTPTestPeers.h"

#include "engine/PTPReceive.h"
#include "engine/PTPTimeBase.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

using namespace PTPTest;

namespace {
constexpr int64_t kMillisecondNs = 1000000;

struct ReadCase {
    const char* name;
    bool kernelStamps;
    int64_t offsetNs;
    // Bounds on the arrival stamp: at least this long after the time read
    // before the send, at most this long after the time read once it returned
    // (a loaded machine may hold the sender anywhere in between).
    int64_t lowestAfterSendNs;
    int64_t highestAfterSendReturnedNs;
};

class PTPReceiveRead : public ::testing::TestWithParam<ReadCase> {};

int boundLoopbackSocket(sockaddr_in* address)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    *address = loopback(0);
    ::bind(s, reinterpret_cast<sockaddr*>(address), sizeof *address);
    socklen_t size = sizeof *address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(address), &size);
    return s;
}
void sendTo(int sender, const sockaddr_in& to, const char* payload, size_t size)
{
    ASSERT_EQ(::sendto(sender, payload, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(size));
}

// The kernel turns arrival stamps on for the whole system a moment after the
// first socket asks (until then it stamps at the read): probe until a datagram
// that waited 5 ms reads as that old.
bool kernelStampsArrivals(int receiver, int sender, const sockaddr_in& receiverAddress)
{
    for (int probe = 0; probe < 200; ++probe) {
        sendTo(sender, receiverAddress, "probe", 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        uint8_t buffer[16];
        PTPTimestamp arrivedAt;
        if (PTPReceive::Read(receiver, buffer, sizeof buffer, nullptr, 0, &arrivedAt) < 0)
            continue;
        int64_t waited = 0;
        if (PTPTimeBase::Span(PTPTimeBase::ReadNetworkTime(0), arrivedAt, &waited) && waited >= 4 * kMillisecondNs)
            return true;
    }
    return false;
}
} // namespace

// The datagram waits 50 ms before it is read: the kernel's stamp is its
// arrival, the stamp at the read (no kernel stamps) is 50 ms late.
TEST_P(PTPReceiveRead, StampIsTheArrivalWhenTheKernelStamps)
{
    const ReadCase& c = GetParam();
    sockaddr_in receiverAddress{}, senderAddress{};
    const int receiver = boundLoopbackSocket(&receiverAddress);
    const int sender = boundLoopbackSocket(&senderAddress);
    ASSERT_GE(receiver, 0);
    ASSERT_GE(sender, 0);
    if (c.kernelStamps) {
        ASSERT_TRUE(PTPReceive::EnableArrivalStamps(receiver));
        ASSERT_TRUE(kernelStampsArrivals(receiver, sender, receiverAddress));
    }

    const char payload[] = "arrival";
    const PTPTimestamp sentAt = PTPTimeBase::ReadNetworkTime(c.offsetNs);
    sendTo(sender, receiverAddress, payload, sizeof payload);
    const PTPTimestamp sendReturnedAt = PTPTimeBase::ReadNetworkTime(c.offsetNs);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    uint8_t buffer[64] = {};
    sockaddr_in from{};
    PTPTimestamp arrivedAt;
    const ssize_t size = PTPReceive::Read(receiver, buffer, sizeof buffer, &from, c.offsetNs, &arrivedAt);
    const PTPTimestamp readAt = PTPTimeBase::ReadNetworkTime(c.offsetNs);
    ASSERT_EQ(size, static_cast<ssize_t>(sizeof payload));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer)), payload);
    EXPECT_EQ(from.sin_port, senderAddress.sin_port);
    EXPECT_EQ(from.sin_addr.s_addr, senderAddress.sin_addr.s_addr);

    int64_t lateness = 0, afterReturn = 0, readAfterArrival = 0;
    ASSERT_TRUE(PTPTimeBase::Span(arrivedAt, sentAt, &lateness));
    ASSERT_TRUE(PTPTimeBase::Span(arrivedAt, sendReturnedAt, &afterReturn));
    ASSERT_TRUE(PTPTimeBase::Span(readAt, arrivedAt, &readAfterArrival));
    EXPECT_GE(lateness, c.lowestAfterSendNs) << "arrival stamped " << lateness << " ns after the send";
    EXPECT_LE(afterReturn, c.highestAfterSendReturnedNs)
        << "arrival stamped " << afterReturn << " ns after the send returned";
    EXPECT_GE(readAfterArrival, 0) << "the arrival may not lie after the read";
    std::cout << "[ figure ] " << c.name << ": arrival stamped " << lateness << " ns after the send, read "
              << readAfterArrival << " ns after the arrival\n";

    // Nothing is left: the next read says so instead of waiting.
    EXPECT_EQ(PTPReceive::Read(receiver, buffer, sizeof buffer, nullptr, c.offsetNs, &arrivedAt), -1);
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << errno;
    ::close(sender);
    ::close(receiver);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, PTPReceiveRead,
    ::testing::Values(ReadCase{"KernelStamp", true, 0, 0, 5 * kMillisecondNs},
                      ReadCase{"KernelStampWithOffset", true, 2 * kMillisecondNs, 0, 5 * kMillisecondNs},
                      ReadCase{"StampAtTheRead", false, 0, 50 * kMillisecondNs, 1000 * kMillisecondNs}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(PTPTimeBase, ArrivalAgeAndItsFallBacks)
{
    struct Case {
        const char* name;
        bool stamped;
        timespec kernel;
        timespec now;
        int64_t age;
    };
    const Case cases[] = {
        {"no control message", false, {0, 0}, {1700000000, 200000000}, 0},
        {"five milliseconds", true, {1700000000, 195000000}, {1700000000, 200000000}, 5 * kMillisecondNs},
        {"across a second", true, {1699999999, 998000000}, {1700000000, 3000000}, 5 * kMillisecondNs},
        {"the same instant", true, {1700000000, 200000000}, {1700000000, 200000000}, 0},
        {"at the limit", true, {1700000000, 100000000}, {1700000000, 200000000}, PTPTimeBase::kMaxArrivalAgeNs},
        {"negative", true, {1700000000, 201000000}, {1700000000, 200000000}, 0},
        {"a second ahead", true, {1700000001, 200000000}, {1700000000, 200000000}, 0},
        {"too old", true, {1700000000, 99999999}, {1700000000, 200000000}, 0},
        {"time set back a day", true, {1700086400, 0}, {1700000000, 200000000}, 0},
        {"stamp in 1970", true, {0, 0}, {1700000000, 200000000}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PTPTimeBase::ArrivalAgeNs(c.stamped ? &c.kernel : nullptr, c.now), c.age) << c.name;
}
