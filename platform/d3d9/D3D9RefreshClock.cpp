#include "d3d9/D3D9RefreshClock.h"

#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

namespace {
constexpr double kDefaultRefresh = 60.0;

// Per refresh period: the last blank a present waited for, shared by every
// chain on a display of that period.
struct WaitedBlanks {
    std::mutex mutex;
    std::map<int64_t, int64_t> byPeriod;
};

// Never destroyed: render threads may still present while the process exits.
WaitedBlanks& waitedBlanks()
{
    static WaitedBlanks& blanks = *new WaitedBlanks;
    return blanks;
}
} // namespace

int64_t D3D9RefreshClock::now()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

D3D9RefreshClock::D3D9RefreshClock(double hz)
{
    const double rate = std::isfinite(hz) && hz >= 1.0 && hz <= 1000.0 ? hz : kDefaultRefresh;
    m_period = std::llround(1e9 / rate);
}

int64_t D3D9RefreshClock::blankAt(int64_t t) const
{
    const int64_t k = t / m_period;
    return t < 0 && k * m_period != t ? k - 1 : k;
}

int64_t D3D9RefreshClock::blankForPresent(int64_t t, int64_t lastShown) const
{
    const int64_t running = blankAt(t);
    WaitedBlanks& waited = waitedBlanks();
    std::lock_guard<std::mutex> lock(waited.mutex);
    int64_t& last = waited.byPeriod[m_period];
    if (last == running && lastShown < running)
        return running;
    last = running + 1;
    return last;
}

void D3D9RefreshClock::waitFor(int64_t blank) const
{
    const int64_t at = timeOf(blank);
    for (int64_t t = now(); t < at; t = now())
        std::this_thread::sleep_for(std::chrono::nanoseconds(at - t));
}
