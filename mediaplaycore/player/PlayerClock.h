#pragma once
// One of the player engine's three clocks (audio, video, external). A clock
// that follows a packet queue reads as unknown (NaN) once the queue's serial
// has moved on past the one it was set with.
class PlayerClock {
public:
    // Differences beyond this are not corrected but jumped over.
    static constexpr double kNoSyncThreshold = 10.0;

    // Follows the serial at that address (null: its own serial).
    void init(const volatile int* queueSerial);
    double get() const;
    void setAt(double pts, int serial, double time);
    void set(double pts, int serial);
    void setSpeed(double speed);
    // Takes the other clock's reading when this one is unknown or far away.
    void syncTo(const PlayerClock& other);

    static double now();  // monotonic seconds

    double pts = 0;
    double ptsDrift = 0;
    double lastUpdated = 0;
    double speed = 1.0;
    int serial = -1;
    volatile int paused = 1;

private:
    const volatile int* m_queueSerial = nullptr;
};
