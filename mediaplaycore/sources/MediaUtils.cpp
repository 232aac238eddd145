#include "sources/MediaUtils.h"

#include "engine/OvFrameGrid.h"
#include "interfaces/PlayerTypes.h"

#include <QString>

#include <chrono>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int64_t unixTimeMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void sleepPrecise(int milliseconds)
{
    // Linux timers already have sub-millisecond resolution; there is nothing to raise.
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::wstring playerStateText(int32_t state)
{
    return QString::fromLatin1(PlayerStateName(state)).toStdWString();
}

bool snapToFrameGrid(int64_t base, int64_t current, int64_t* snapped, float rate)
{
    return SnapToFrameGrid(base, current, snapped, rate);
}

int32_t findFreeTcpPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int32_t port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
