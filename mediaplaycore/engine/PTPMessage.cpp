#include "engine/PTPMessage.h"

#include "engine/PTPWire.h"

#include <cstring>

using namespace PTPWire;

size_t PTPMessage::Encode(uint8_t* out, size_t capacity) const
{
    const size_t size = WireSize();
    if (!out || capacity < size)
        return 0;
    std::memset(out, 0, size);
    out[0] = type & 0x0f;
    out[1] = kVersion;
    putBig16(out + 2, static_cast<uint16_t>(size));
    out[4] = domain;
    out[6] = flags;
    putLittle64(out + 8, static_cast<uint64_t>(correction));
    putLittle64(out + 20, clockIdentity);
    putBig16(out + 28, portNumber);
    putBig16(out + 30, sequenceId);
    out[32] = control;
    out[33] = kLogInterval;
    putBig16(out + 34, static_cast<uint16_t>(timestamp.seconds >> 32));
    putBig32(out + 36, static_cast<uint32_t>(timestamp.seconds));
    putBig32(out + 40, timestamp.nanoseconds);
    if (size == kDelayRespSize) {
        putLittle64(out + 44, requestingIdentity);
        putBig16(out + 52, requestingPort);
    }
    return size;
}

bool PTPMessage::Decode(const uint8_t* data, size_t size, PTPMessage* out)
{
    if (!data || !out || size < kSize)
        return false;
    const uint8_t type = data[0] & 0x0f;
    const size_t needed = SizeOfType(type);
    if (size < needed || size < big16(data + 2))
        return false;
    PTPMessage m;
    m.type = type;
    m.domain = data[4];
    m.flags = data[6];
    m.correction = static_cast<int64_t>(little64(data + 8));
    m.clockIdentity = little64(data + 20);
    m.portNumber = big16(data + 28);
    m.sequenceId = big16(data + 30);
    m.control = data[32];
    m.timestamp.seconds = (uint64_t(big16(data + 34)) << 32) | big32(data + 36);
    m.timestamp.nanoseconds = big32(data + 40);
    if (!m.timestamp.Valid())
        return false;
    if (needed == kDelayRespSize) {
        m.requestingIdentity = little64(data + 44);
        m.requestingPort = big16(data + 52);
    }
    *out = m;
    return true;
}
