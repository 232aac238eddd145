// Trust of the network play clock: with the station secret only sealed
// messages count; without it the clock stays on the loopback address and its
// messages are exactly the bare protocol.
#include "PTPTestPeers.h"

#include "engine/PTPAuthentication.h"
#include "engine/PTPClock.h"
#include "engine/PTPDatagram.h"
#include "engine/PTPWire.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace PTPTest;

namespace {

const char kSecret[] = "correct horse battery staple";

std::vector<uint8_t> sealedRequest(const PTPAuthentication& auth, uint8_t type, uint16_t sequence, uint32_t challenge,
                                   PTPAuthentication::Direction direction = PTPAuthentication::REQUEST)
{
    PTPDatagram d;
    d.message.type = type;
    d.message.control = type == PTPMessage::DELAY_REQ ? PTPMessage::CONTROL_DELAY_REQ : PTPMessage::CONTROL_SYNC;
    d.message.flags = type == PTPMessage::SYNC ? PTPMessage::kTwoStepFlag : 0;
    d.message.sequenceId = sequence;
    d.message.clockIdentity = 0xabcdef;
    d.message.portNumber = 6;
    d.message.timestamp = PTPTimeBase::ReadNetworkTime(0);
    d.challenge = challenge;
    std::vector<uint8_t> bytes(PTPDatagram::kMaxSize);
    bytes.resize(d.Write(auth, direction, bytes.data(), bytes.size()));
    return bytes;
}

// The challenge a sealed request carries (read without the key, as anyone on
// the wire can).
uint32_t challengeOf(const uint8_t* request, size_t size)
{
    return size >= PTPAuthentication::kTlvSize ? PTPWire::big32(request + size - PTPAuthentication::kTlvSize + 10) : 0;
}

bool canBind(const char* address, int port)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in a = loopback(port, address);
    const bool ok = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// The reference layout of a message without a secret: the given bytes, with
// the time stamp checked for range and the fields that vary left out.
void expectReferenceLayout(const std::vector<uint8_t>& bytes, uint8_t type, uint8_t flags, uint8_t control,
                           uint16_t sequence)
{
    const size_t size = type == PTPMessage::DELAY_RESP ? 54 : 44;
    ASSERT_EQ(bytes.size(), size) << "type " << int(type);
    EXPECT_EQ(bytes[0], type);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(PTPWire::big16(&bytes[2]), size);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], flags);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(PTPWire::little64(&bytes[8]), 1000000000u) << "the counter frequency";
    EXPECT_EQ(PTPWire::big32(&bytes[16]), 0u);
    EXPECT_EQ(PTPWire::big16(&bytes[30]), sequence);
    EXPECT_EQ(bytes[32], control);
    EXPECT_EQ(bytes[33], 0x7f);
    PTPMessage m;
    ASSERT_TRUE(PTPMessage::Decode(bytes.data(), bytes.size(), &m));
    EXPECT_NEAR(double(m.timestamp.seconds), double(PTPTimeBase::ReadNetworkTime(0).seconds), 5.0);
}

} // namespace

TEST(PTPAuthentication, SealedDatagramsReadBackAndAnyChangedByteIsRefused)
{
    const PTPAuthentication auth(kSecret);
    const std::vector<uint8_t> sealed = sealedRequest(auth, PTPMessage::DELAY_REQ, 300, 0xfeedbeef);
    ASSERT_EQ(sealed.size(), PTPMessage::kSize + PTPAuthentication::kTlvSize);
    EXPECT_EQ(PTPWire::big16(&sealed[2]), sealed.size()) << "the length field covers the TLV";
    EXPECT_EQ(PTPWire::big16(&sealed[44]), 0x8009) << "AUTHENTICATION";
    PTPDatagram back;
    ASSERT_TRUE(PTPDatagram::Read(sealed.data(), sealed.size(), auth, PTPAuthentication::REQUEST, &back));
    EXPECT_EQ(back.challenge, 0xfeedbeefu);
    EXPECT_EQ(back.message.sequenceId, 300);
    for (size_t i = 0; i < sealed.size(); ++i) {
        std::vector<uint8_t> changed = sealed;
        changed[i] ^= 0x01;
        EXPECT_FALSE(PTPDatagram::Read(changed.data(), changed.size(), auth, PTPAuthentication::REQUEST, &back))
            << "byte " << i;
    }
}

TEST(PTPAuthentication, WhatASealedReaderRefuses)
{
    const PTPAuthentication auth(kSecret);
    const std::vector<uint8_t> sealed = sealedRequest(auth, PTPMessage::SYNC, 1, 7);
    std::vector<uint8_t> bare(PTPMessage::kMaxSize);
    PTPMessage plain;
    plain.type = PTPMessage::SYNC;
    bare.resize(plain.Encode(bare.data(), bare.size()));
    std::vector<uint8_t> longer = sealed;
    longer.push_back(0);
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const PTPAuthentication& reader;
        PTPAuthentication::Direction direction;
    };
    const PTPAuthentication other("another secret");
    const PTPAuthentication none;
    const Case cases[] = {
        {"no TLV", bare, auth, PTPAuthentication::REQUEST},
        {"another secret", sealed, other, PTPAuthentication::REQUEST},
        {"a request read as an answer", sealed, auth, PTPAuthentication::ANSWER},
        {"one byte more", longer, auth, PTPAuthentication::REQUEST},
        {"cut short", std::vector<uint8_t>(sealed.begin(), sealed.end() - 1), auth, PTPAuthentication::REQUEST},
    };
    PTPDatagram out;
    for (const Case& c : cases)
        EXPECT_FALSE(PTPDatagram::Read(c.bytes.data(), c.bytes.size(), c.reader, c.direction, &out)) << c.label;
    // Without a secret the bare message is what is read, and nothing is sealed.
    EXPECT_TRUE(PTPDatagram::Read(bare.data(), bare.size(), none, PTPAuthentication::REQUEST, &out));
    EXPECT_FALSE(none.Enabled());
    uint8_t buffer[PTPDatagram::kMaxSize];
    PTPDatagram d;
    EXPECT_EQ(d.Write(none, PTPAuthentication::REQUEST, buffer, sizeof buffer), PTPMessage::kSize);
}

TEST(PTPClockTrust, SealedMasterAnswersOnlySealedRequestsAndEchoesTheirChallenge)
{
    PTPClock master;
    const int port = startMaster(master, kSecret);
    ASSERT_EQ(master.ErrorCode(), 0);
    const PTPAuthentication auth(kSecret);

    std::vector<uint8_t> request = sealedRequest(auth, PTPMessage::SYNC, 41, 0x1234567);
    const auto replies = exchange(port, request.data(), request.size(), 2);
    ASSERT_EQ(replies.size(), 2u);
    for (const auto& reply : replies) {
        PTPDatagram answer;
        ASSERT_TRUE(PTPDatagram::Read(reply.data(), reply.size(), auth, PTPAuthentication::ANSWER, &answer));
        EXPECT_EQ(answer.challenge, 0x1234567u);
        EXPECT_EQ(answer.message.sequenceId, 41);
    }

    PTPMessage plain;
    plain.type = PTPMessage::SYNC;
    uint8_t bytes[PTPMessage::kMaxSize];
    EXPECT_TRUE(exchange(port, bytes, plain.Encode(bytes, sizeof bytes), 1).empty()) << "an unsealed request";
    request = sealedRequest(PTPAuthentication("guess"), PTPMessage::SYNC, 42, 1);
    EXPECT_TRUE(exchange(port, request.data(), request.size(), 1).empty()) << "another secret";
    // Another master's answer is never a request: two masters cannot be made
    // to answer each other for ever.
    request = sealedRequest(auth, PTPMessage::SYNC, 43, 1, PTPAuthentication::ANSWER);
    EXPECT_TRUE(exchange(port, request.data(), request.size(), 1).empty()) << "an answer sent back";
}

TEST(PTPClockTrust, OnlyTheTrustedMasterMovesTheSlave)
{
    // The scripted master runs an hour ahead and knows every sequence id (it
    // sees the requests); how it seals its answers decides whether it counts.
    enum Sealing { NONE, OTHER_SECRET, EARLIER_CHALLENGE, RIGHT };
    struct Case {
        const char* label;
        const char* slaveSecret;
        Sealing sealing;
        bool moves;
    };
    const Case cases[] = {
        {"no secret anywhere, loopback", "", NONE, true},
        {"unsealed answers", kSecret, NONE, false},
        {"sealed with another secret", kSecret, OTHER_SECRET, false},
        {"right secret, answers replayed for earlier requests", kSecret, EARLIER_CHALLENGE, false},
        {"right secret, fresh answers", kSecret, RIGHT, true},
    };
    const int64_t hourNs = 3600LL * 1000000000LL;
    for (const Case& c : cases) {
        ScriptedMaster peer([] {
            PTPTimestamp t = PTPTimeBase::ReadNetworkTime(0);
            t.seconds += 3600;
            return t;
        });
        const PTPAuthentication key(c.sealing == OTHER_SECRET ? "not the secret" : kSecret);
        auto earlier = std::make_shared<uint32_t>(0);
        if (c.sealing != NONE) {
            peer.setSeal([&, earlier](uint8_t* bytes, size_t size, size_t capacity, const uint8_t* request,
                                      size_t requestSize) {
                const uint32_t current = challengeOf(request, requestSize);
                const uint32_t challenge = c.sealing == EARLIER_CHALLENGE ? *earlier : current;
                if (bytes[0] != PTPMessage::SYNC)  // after the Follow_Up and the Delay_Resp
                    *earlier = current;
                return key.Seal(bytes, size, capacity, PTPAuthentication::ANSWER, challenge);
            });
        }
        PTPClock slave;
        slave.SetStationSecret(c.slaveSecret);
        slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", peer.port());
        if (c.moves) {
            ASSERT_TRUE(waitFor([&] { return slave.SampleCount() >= 1; }, 5000)) << c.label;
            EXPECT_NEAR(double(slave.AppliedOffsetNs()), double(-hourNs), 1e8) << c.label;
        } else {
            ASSERT_TRUE(waitFor([&] { return peer.requests() >= 4; }, 10000)) << c.label;
            EXPECT_EQ(slave.SampleCount(), 0u) << c.label;
            EXPECT_EQ(slave.AppliedOffsetNs(), 0) << c.label;
            EXPECT_FALSE(slave.IsSynced()) << c.label;
            EXPECT_LT(std::llabs(slave.GetTime() - PTPClock().GetTime()), 1000) << c.label;
        }
    }
}

TEST(PTPClockTrust, WithoutASecretTheReferenceExchangeIsUnchanged)
{
    // The slave's requests, seen by a master played by the test.
    {
        ScriptedMaster peer;
        PTPClock slave;
        slave.SetRunMode(PTPClock::MODE_SLAVE, "127.0.0.1", peer.port());
        ASSERT_TRUE(waitFor([&] { return peer.delayRequests() >= 1; }, 5000));
        const std::vector<uint8_t> sync = peer.lastRequest(PTPMessage::SYNC);
        const std::vector<uint8_t> delay = peer.lastRequest(PTPMessage::DELAY_REQ);
        ASSERT_EQ(sync.size(), 44u);
        expectReferenceLayout(sync, 0, 0x02, 0, PTPWire::big16(&sync[30]));
        expectReferenceLayout(delay, 1, 0, 1, PTPWire::big16(&delay[30]));
    }
    // The master's answers to a request of the reference form.
    PTPClock master;
    const int port = startMaster(master);
    ASSERT_EQ(master.ErrorCode(), 0);
    PTPMessage request;
    request.type = PTPMessage::SYNC;
    request.flags = PTPMessage::kTwoStepFlag;
    request.sequenceId = 0x1234;
    request.clockIdentity = 0x1122334455667788ull;
    request.portNumber = 0x0102;
    request.timestamp = PTPTimeBase::ReadNetworkTime(0);
    uint8_t bytes[PTPMessage::kMaxSize];
    auto replies = exchange(port, bytes, request.Encode(bytes, sizeof bytes), 2);
    ASSERT_EQ(replies.size(), 2u);
    expectReferenceLayout(replies[0], 0, 0x02, 0, 0x1234);
    expectReferenceLayout(replies[1], 8, 0, 2, 0x1234);
    EXPECT_EQ(std::vector<uint8_t>(replies[0].begin() + 20, replies[0].begin() + 30),
              std::vector<uint8_t>(replies[1].begin() + 20, replies[1].begin() + 30))
        << "one identity and port number";
    request.type = PTPMessage::DELAY_REQ;
    request.flags = 0;
    request.control = PTPMessage::CONTROL_DELAY_REQ;
    request.domain = 4;
    replies = exchange(port, bytes, request.Encode(bytes, sizeof bytes), 1);
    ASSERT_EQ(replies.size(), 1u);
    expectReferenceLayout(replies[0], 9, 0, 3, 0x1234);
    EXPECT_EQ(replies[0][4], 4) << "the request's domain";
    const uint8_t requesting[10] = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x01, 0x02};
    EXPECT_EQ(std::vector<uint8_t>(replies[0].begin() + 44, replies[0].end()),
              std::vector<uint8_t>(requesting, requesting + 10));
}

TEST(PTPClockTrust, WithoutASecretOnlyTheLoopbackAddressIsServed)
{
    const int port = freeUdpPort();
    {
        PTPClock master;
        master.SetRunMode(PTPClock::MODE_MASTER, "0.0.0.0", port);
        ASSERT_EQ(master.ErrorCode(), 0);
        EXPECT_TRUE(canBind("127.0.0.2", port)) << "the master took more than 127.0.0.1";
        EXPECT_FALSE(canBind("127.0.0.1", port));
    }
    {
        PTPClock master;
        master.SetStationSecret(kSecret);
        master.SetRunMode(PTPClock::MODE_MASTER, "0.0.0.0", port);
        ASSERT_EQ(master.ErrorCode(), 0);
        EXPECT_FALSE(canBind("127.0.0.2", port)) << "with the secret the master serves the address it is given";
    }
    PTPClock slave;
    slave.SetRunMode(PTPClock::MODE_SLAVE, "192.0.2.1", port);  // an address off this machine
    EXPECT_EQ(slave.ErrorCode(), PTPClock::ERROR_NO_SECRET);
    EXPECT_FALSE(slave.ExchangeRunning());
    EXPECT_NE(slave.WriteStatistics().find("ClockErr        = 9\r\n"), std::string::npos);
}
