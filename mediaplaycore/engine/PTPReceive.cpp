#include "engine/PTPReceive.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {
// The kernel's arrival stamp among a received message's control data; null
// when there is none (stamps off, or the control data was cut short).
const timespec* ptpKernelStamp(msghdr* message, timespec* stamp)
{
    for (cmsghdr* c = CMSG_FIRSTHDR(message); c; c = CMSG_NXTHDR(message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS
            && c->cmsg_len >= CMSG_LEN(sizeof *stamp)) {
            std::memcpy(stamp, CMSG_DATA(c), sizeof *stamp);
            return stamp;
        }
    }
    return nullptr;
}
} // namespace

bool PTPReceive::EnableArrivalStamps(int socket)
{
    const int on = 1;
    return ::setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) == 0;
}

ssize_t PTPReceive::Read(int socket, uint8_t* buffer, size_t size, sockaddr_in* from, int64_t offsetNs,
                         PTPTimestamp* arrivedAt)
{
    iovec data{buffer, size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_name = from;
    message.msg_namelen = from ? sizeof *from : 0;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t read = ::recvmsg(socket, &message, MSG_DONTWAIT);
    if (read < 0)
        return read;
    timespec stamp{};
    if (arrivedAt)
        *arrivedAt = PTPTimeBase::ReadArrivalTime(ptpKernelStamp(&message, &stamp), offsetNs);
    return read;
}
