#pragma once
// Reading the network play clock's datagrams with the time they arrived. The
// kernel stamps a datagram when it arrives; a stamp taken after the read would
// be late by however long the receiving thread took to wake, and that delay
// would bias the offset a slave works out.
#include "engine/PTPTimeBase.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

struct sockaddr_in;

namespace PTPReceive {
// Asks the kernel to stamp every datagram the socket receives; false when it
// refuses (the reads then stamp at the read, as ReadArrivalTime falls back).
bool EnableArrivalStamps(int socket);
// Reads one waiting datagram without blocking into buffer, its sender into
// from (may be null) and the network time it arrived at, minus offsetNs, into
// arrivedAt. Returns the datagram's size, or -1 with errno as recvmsg sets it.
ssize_t Read(int socket, uint8_t* buffer, size_t size, sockaddr_in* from, int64_t offsetNs,
             PTPTimestamp* arrivedAt);
}
