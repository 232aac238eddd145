#pragma once
// One datagram of the network play clock: a message and, when the station
// secret is set, its authentication. Without a secret a datagram is the bare
// message; with one, only datagrams sealed with the same secret and of the
// expected direction are read.
#include "engine/PTPAuthentication.h"
#include "engine/PTPMessage.h"

#include <cstddef>
#include <cstdint>

struct PTPDatagram {
    static constexpr size_t kMaxSize = PTPMessage::kMaxSize + PTPAuthentication::kTlvSize;

    PTPMessage message;
    uint32_t challenge = 0;  // 0 without a secret

    // False for anything that is not a whole, valid message (with a valid
    // authentication when `auth` is enabled).
    static bool Read(const uint8_t* data, size_t size, const PTPAuthentication& auth,
                     PTPAuthentication::Direction direction, PTPDatagram* out);
    // The bytes to send; 0 when the buffer is too small.
    size_t Write(const PTPAuthentication& auth, PTPAuthentication::Direction direction, uint8_t* buffer,
                 size_t capacity) const;
};
