#pragma once
// One message of the network play clock protocol over UDP: 44 bytes, or 54 for
// a Delay_Resp. Multi-byte fields travel in network byte order except the
// correction field and the clock identities, which keep the sender's order.
#include "engine/PTPTimeBase.h"

#include <cstddef>
#include <cstdint>

struct PTPMessage {
    enum Type : uint8_t { SYNC = 0, DELAY_REQ = 1, FOLLOW_UP = 8, DELAY_RESP = 9 };
    enum Control : uint8_t { CONTROL_SYNC = 0, CONTROL_DELAY_REQ = 1, CONTROL_FOLLOW_UP = 2, CONTROL_DELAY_RESP = 3 };

    static constexpr size_t kSize = 44;
    static constexpr size_t kDelayRespSize = 54;
    static constexpr size_t kMaxSize = kDelayRespSize;
    static constexpr uint8_t kVersion = 2;
    static constexpr uint8_t kTwoStepFlag = 0x02;
    static constexpr uint8_t kLogInterval = 0x7f;

    uint8_t type = SYNC;
    uint8_t domain = 0;
    uint8_t flags = 0;           // first flag byte
    int64_t correction = 0;      // the sender's counter frequency
    uint64_t clockIdentity = 0;
    uint16_t portNumber = 0;
    uint16_t sequenceId = 0;
    uint8_t control = CONTROL_SYNC;
    PTPTimestamp timestamp;
    uint64_t requestingIdentity = 0;  // Delay_Resp only
    uint16_t requestingPort = 0;      // Delay_Resp only

    // The wire size of a message of this type.
    static size_t SizeOfType(uint8_t type) { return (type & 0x0f) == DELAY_RESP ? kDelayRespSize : kSize; }
    size_t WireSize() const { return SizeOfType(type); }

    // Writes the message; returns the bytes written, 0 when out is too small.
    size_t Encode(uint8_t* out, size_t capacity) const;
    // Reads a datagram; false when it is shorter than the message its type
    // (or its own length field) claims, so nothing is read past its end, or
    // when its nanoseconds are not below one second.
    static bool Decode(const uint8_t* data, size_t size, PTPMessage* out);
};
