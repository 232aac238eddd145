#pragma once
// One of the player engine's three clocks (audio, video, external). A clock
// that follows a packet queue reads as unknown (NaN) once the queue's serial
// has moved on past the one it was set with. The sound callback, the picture
// timing, the read thread and the owner all set and read the clocks: the
// reading (value, drift, time, speed, serial, paused) is behind a sequence
// lock, so no reader sees the value of one setting with the time of another.
#include "clock/OvSeqLocked.h"

#include <atomic>

class PlayerClock {
public:
    // Differences beyond this are not corrected but jumped over.
    static constexpr double kNoSyncThreshold = 10.0;

    // Follows the serial at that address (null: its own serial).
    void init(const std::atomic<int>* queueSerial);
    double get() const;
    void setAt(double pts, int serial, double time);
    void set(double pts, int serial);
    void setSpeed(double speed);
    // Takes the other clock's reading when this one is unknown or far away.
    void syncTo(const PlayerClock& other);
    // A paused clock holds its value; resuming does not move it.
    void setPaused(bool paused);

    double pts() const { return m_reading.read().pts; }
    double lastUpdated() const { return m_reading.read().lastUpdated; }
    double speed() const { return m_reading.read().speed; }
    int serial() const { return m_reading.read().serial; }
    bool paused() const { return m_reading.read().paused; }

    static double now();  // monotonic seconds

private:
    struct Reading {
        double pts = 0;
        double ptsDrift = 0;
        double lastUpdated = 0;
        double speed = 1.0;
        int serial = -1;
        bool paused = true;
    };
    double valueOf(const Reading& reading) const;
    static void setReading(Reading& reading, double pts, int serial, double time);

    OvSeqLocked<Reading> m_reading;
    const std::atomic<int>* m_queueSerial = nullptr;
};
