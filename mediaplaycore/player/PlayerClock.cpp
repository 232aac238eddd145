#include "player/PlayerClock.h"

extern "C" {
#include <libavutil/time.h>
}

#include <cmath>

double PlayerClock::now()
{
    return av_gettime_relative() / 1000000.0;
}

void PlayerClock::init(const std::atomic<int>* queueSerial)
{
    m_queueSerial = queueSerial;
    const double time = now();
    m_reading.update([time](Reading& r) {
        r.speed = 1.0;
        r.paused = true;
        setReading(r, NAN, -1, time);
    });
}

double PlayerClock::valueOf(const Reading& r) const
{
    if (m_queueSerial && m_queueSerial->load(std::memory_order_relaxed) != r.serial)
        return NAN;
    if (r.paused)
        return r.pts;
    const double time = now();
    return r.ptsDrift + time - (time - r.lastUpdated) * (1.0 - r.speed);
}

double PlayerClock::get() const
{
    return valueOf(m_reading.read());
}

void PlayerClock::setReading(Reading& r, double value, int newSerial, double time)
{
    r.pts = value;
    r.lastUpdated = time;
    r.ptsDrift = value - time;
    r.serial = newSerial;
}

void PlayerClock::setAt(double value, int newSerial, double time)
{
    m_reading.update([=](Reading& r) { setReading(r, value, newSerial, time); });
}

void PlayerClock::set(double value, int newSerial)
{
    setAt(value, newSerial, now());
}

void PlayerClock::setSpeed(double newSpeed)
{
    // Re-anchored at the reading under the old speed in the same step, so a
    // concurrent setting is neither lost nor mixed with this one.
    m_reading.update([this, newSpeed](Reading& r) {
        setReading(r, valueOf(r), r.serial, now());
        r.speed = newSpeed;
    });
}

void PlayerClock::setPaused(bool paused)
{
    m_reading.update([paused](Reading& r) { r.paused = paused; });
}

void PlayerClock::syncTo(const PlayerClock& other)
{
    const Reading theirs = other.m_reading.read();
    const double otherReading = other.valueOf(theirs);
    if (std::isnan(otherReading))
        return;
    const double time = now();
    m_reading.update([&](Reading& r) {
        const double reading = valueOf(r);
        if (std::isnan(reading) || std::fabs(reading - otherReading) > kNoSyncThreshold)
            setReading(r, otherReading, theirs.serial, time);
    });
}
