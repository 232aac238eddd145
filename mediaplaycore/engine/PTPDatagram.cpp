#include "engine/PTPDatagram.h"

bool PTPDatagram::Read(const uint8_t* data, size_t size, const PTPAuthentication& auth,
                       PTPAuthentication::Direction direction, PTPDatagram* out)
{
    PTPDatagram datagram;
    if (!out || !PTPMessage::Decode(data, size, &datagram.message))
        return false;
    if (auth.Enabled()
        && !auth.Open(data, size, datagram.message.WireSize(), direction, &datagram.challenge))
        return false;
    *out = datagram;
    return true;
}

size_t PTPDatagram::Write(const PTPAuthentication& auth, PTPAuthentication::Direction direction, uint8_t* buffer,
                          size_t capacity) const
{
    const size_t size = message.Encode(buffer, capacity);
    if (size == 0 || !auth.Enabled())
        return size;
    return auth.Seal(buffer, size, capacity, direction, challenge);
}
