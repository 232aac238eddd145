#include "remote/websocket/OvSignInThrottle.h"

#include <algorithm>

OvSignInThrottle::OvSignInThrottle()
{
    clock.start();
}

qint64 OvSignInThrottle::waitMs(const QString &address) const
{
    const auto found = records.constFind(address);
    if (found == records.constEnd())
        return 0;
    return std::max<qint64>(0, found->blockedUntilMs - clock.elapsed());
}

void OvSignInThrottle::failed(const QString &address)
{
    // Many addresses each failing a little must not grow the table for
    // ever: the ones not waiting now are let go.
    if (records.size() >= mostAddresses) {
        const qint64 now = clock.elapsed();
        for (auto it = records.begin(); it != records.end();)
            it = it->blockedUntilMs <= now ? records.erase(it) : std::next(it);
    }
    Record &record = records[address];
    ++record.failures;
    if (record.failures < freeFailures)
        return;
    const int doublings = std::min(record.failures - freeFailures, 16);
    const qint64 wait = std::min(longestWaitMs, firstWaitMs << doublings);
    record.blockedUntilMs = clock.elapsed() + wait;
}

void OvSignInThrottle::succeeded(const QString &address)
{
    records.remove(address);
}

int OvSignInThrottle::failures(const QString &address) const
{
    return records.value(address).failures;
}
