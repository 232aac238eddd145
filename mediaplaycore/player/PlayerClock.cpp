#include "player/PlayerClock.h"

extern "C" {
#include <libavutil/time.h>
}

#include <cmath>

double PlayerClock::now()
{
    return av_gettime_relative() / 1000000.0;
}

void PlayerClock::init(const volatile int* queueSerial)
{
    speed = 1.0;
    paused = 1;
    m_queueSerial = queueSerial ? queueSerial : &serial;
    set(NAN, -1);
}

double PlayerClock::get() const
{
    if (*m_queueSerial != serial)
        return NAN;
    if (paused)
        return pts;
    const double time = now();
    return ptsDrift + time - (time - lastUpdated) * (1.0 - speed);
}

void PlayerClock::setAt(double value, int newSerial, double time)
{
    pts = value;
    lastUpdated = time;
    ptsDrift = value - time;
    serial = newSerial;
}

void PlayerClock::set(double value, int newSerial)
{
    setAt(value, newSerial, now());
}

void PlayerClock::setSpeed(double newSpeed)
{
    set(get(), serial);
    speed = newSpeed;
}

void PlayerClock::syncTo(const PlayerClock& other)
{
    const double reading = get();
    const double otherReading = other.get();
    if (!std::isnan(otherReading) && (std::isnan(reading) || std::fabs(reading - otherReading) > kNoSyncThreshold))
        set(otherReading, other.serial);
}
