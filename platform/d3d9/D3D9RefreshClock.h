#pragma once
// Vertical blanks of the software display: one every refresh period on the
// monotonic clock, running free of whoever presents, as a display's own
// timing does. A present with vertical sync waits here for its blank. The
// windows presented within one refresh share that refresh's blank, so that
// the outputs of one frame do not wait a refresh each.
#include <cstdint>

class D3D9RefreshClock {
public:
    // Nanoseconds of the monotonic clock: the time base of the blanks and of
    // the present statistics.
    static int64_t now();

    // A display refreshing hz times a second (60 when hz is not a usable rate).
    explicit D3D9RefreshClock(double hz);
    int64_t periodNs() const { return m_period; }
    // The last blank at or before t, and the time of blank k.
    int64_t blankAt(int64_t t) const;
    int64_t timeOf(int64_t blank) const { return blank * m_period; }

    // The blank a present made at t waits for, when its chain last showed a
    // picture at blank lastShown: the blank that began the running refresh
    // when another chain already waited for it and this chain has shown
    // nothing there, else the next blank. Records the choice.
    int64_t blankForPresent(int64_t t, int64_t lastShown) const;
    // Returns once blank k has come.
    void waitFor(int64_t blank) const;

private:
    int64_t m_period;
};
