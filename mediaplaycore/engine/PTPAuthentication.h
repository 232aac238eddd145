#pragma once
// Authentication of the network play clock's messages with the station
// secret: each message carries an AUTHENTICATION TLV (type 0x8009) after its
// fixed part, and the message's length field covers it:
//
//   0  2  tlvType 0x8009          6  4  keyID (from the secret)
//   2  2  lengthField 42          10 4  sequenceNo (the challenge, below)
//   4  1  SPP: 0 request, 1 answer  14 32 ICV: HMAC-SHA-256
//   5  1  secParamIndicator 0x02 (sequenceNo present)
//
// The ICV covers the whole datagram up to the ICV. The key is derived from
// the secret, never the secret itself. A request (a slave's Sync or
// Delay_Req) carries a fresh random challenge; the master's answers carry the
// challenge of the request they answer, so an answer recorded earlier never
// passes for the answer to a later request. SPP tells requests from answers,
// so a master never takes another master's answer for a request.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class PTPAuthentication {
public:
    enum Direction : uint8_t { REQUEST = 0, ANSWER = 1 };

    static constexpr uint16_t kTlvType = 0x8009;
    static constexpr size_t kIcvSize = 32;
    static constexpr size_t kTlvSize = 14 + kIcvSize;

    // An empty secret gives a disabled authentication: nothing is sealed and
    // nothing is accepted.
    explicit PTPAuthentication(const std::string& secret = std::string());
    ~PTPAuthentication();
    PTPAuthentication(const PTPAuthentication& other) = default;
    PTPAuthentication& operator=(const PTPAuthentication& other) = default;

    bool Enabled() const { return m_enabled; }
    uint32_t KeyId() const { return m_keyId; }

    // Appends the TLV to the message of `size` bytes at `buffer` and sets the
    // message's length field; returns the new size, 0 when it does not fit.
    size_t Seal(uint8_t* buffer, size_t size, size_t capacity, Direction direction, uint32_t challenge) const;
    // Checks the TLV that follows the fixed part (`messageSize` bytes) of the
    // datagram: it must end the datagram exactly, match the length field and
    // the direction, and carry a valid ICV. Gives the challenge on success.
    bool Open(const uint8_t* data, size_t size, size_t messageSize, Direction direction, uint32_t* challenge) const;

private:
    void icv(const uint8_t* data, size_t size, uint8_t* out) const;

    bool m_enabled = false;
    uint32_t m_keyId = 0;
    std::array<uint8_t, 32> m_key{};
};
