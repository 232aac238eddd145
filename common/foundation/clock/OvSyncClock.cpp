#include "clock/OvSyncClock.h"

#include "logging/OvLogging.h"

#include <atomic>
#include <mutex>

namespace {

struct ClockSourceSlot
{
    std::mutex mutex;
    std::shared_ptr<OvClockSource> source;
    std::atomic<bool> failing{false};
};

ClockSourceSlot &clockSourceSlot()
{
    // Never destroyed: clock items may still read the time during exit.
    static ClockSourceSlot *slot = new ClockSourceSlot;
    return *slot;
}

} // namespace

void OvSyncClock::setClockSource(std::shared_ptr<OvClockSource> source)
{
    ClockSourceSlot &slot = clockSourceSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.source = std::move(source);
    slot.failing = false;
}

std::shared_ptr<OvClockSource> OvSyncClock::clockSource()
{
    ClockSourceSlot &slot = clockSourceSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.source;
}

qint64 OvSyncClock::currentMSecsSinceEpoch() const
{
    const std::shared_ptr<OvClockSource> source = clockSource();
    if (source) {
        qint64 msecs = 0;
        const bool read = source->clockTime(&msecs);
        ClockSourceSlot &slot = clockSourceSlot();
        if (read) {
            slot.failing = false;
            return msecs;
        }
        // Warn once per run of failures: clock items read the time many times a second.
        if (!slot.failing.exchange(true))
            qCWarning(lcOrvane, "OvSyncClock: the player clock cannot be read; using the local clock");
    }
    return QDateTime::currentMSecsSinceEpoch();
}

QDateTime OvSyncClock::currentDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(currentMSecsSinceEpoch(), Qt::LocalTime);
}
