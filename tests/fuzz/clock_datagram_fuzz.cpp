// Datagrams at the network play clock: the bare message (no station secret)
// and the authenticated form, read as requests and as answers. A datagram
// that reads must write back to the same message, sealed or not, and its time
// stamp must give a span or a refusal, never an overflow.
#include "engine/PTPAuthentication.h"
#include "engine/PTPDatagram.h"
#include "engine/PTPTimeBase.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool sameMessage(const PTPMessage& a, const PTPMessage& b)
{
    return a.type == b.type && a.domain == b.domain && a.flags == b.flags && a.correction == b.correction
        && a.clockIdentity == b.clockIdentity && a.portNumber == b.portNumber && a.sequenceId == b.sequenceId
        && a.control == b.control && a.timestamp.seconds == b.timestamp.seconds
        && a.timestamp.nanoseconds == b.timestamp.nanoseconds
        && (a.type != PTPMessage::DELAY_RESP
            || (a.requestingIdentity == b.requestingIdentity && a.requestingPort == b.requestingPort));
}

void roundTrip(const PTPDatagram& read, const PTPAuthentication& auth, PTPAuthentication::Direction direction)
{
    uint8_t bytes[PTPDatagram::kMaxSize];
    const size_t size = read.Write(auth, direction, bytes, sizeof bytes);
    check(size > 0);
    PTPDatagram again;
    check(PTPDatagram::Read(bytes, size, auth, direction, &again));
    check(sameMessage(read.message, again.message));
    check(again.challenge == read.challenge);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PTPAuthentication none;
    static const PTPAuthentication sealed("fuzz station secret");
    const PTPTimestamp now = PTPTimeBase::ReadNetworkTime(0);
    for (const auto direction : {PTPAuthentication::REQUEST, PTPAuthentication::ANSWER}) {
        PTPDatagram datagram;
        if (PTPDatagram::Read(data, size, none, direction, &datagram)) {
            check(datagram.message.timestamp.Valid());
            int64_t ns = 0;
            PTPTimeBase::Span(now, datagram.message.timestamp, &ns);
            PTPTimeBase::Span(datagram.message.timestamp, now, &ns);
            roundTrip(datagram, none, direction);
            roundTrip(datagram, sealed, direction);
        }
        if (PTPDatagram::Read(data, size, sealed, direction, &datagram))
            roundTrip(datagram, sealed, direction);
    }
    return 0;
}
