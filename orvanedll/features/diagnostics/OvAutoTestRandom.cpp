#include "features/diagnostics/OvAutoTestRandom.h"

#include "features/diagnostics/OvAutoTestClock.h"

#include <limits>

namespace {
qint64 drawState = 0;
qint64 draws = 0;

// The first value the C library's generator that the draw was made for
// (the Windows one) gives after being seeded: one step of its linear
// congruence. Taken here rather than from srand and rand, whose process-wide
// state other parts of the program draw from and which this library's
// generator takes some 300 steps to seed.
quint32 firstValueAfterSeed(quint32 seed)
{
    return ((seed * 214013u + 2531011u) >> 16) & 0x7fffu;
}
}

int OvAutoTestRandom::randomIndex(int n)
{
    if (n <= 0)
        return -1;
    ++draws;
    const quint32 seed = quint32(quint64(drawState) & 0xffffffffu);
    const quint32 t = OvAutoTestClock::tickCount() + firstValueAfterSeed(seed);
    // n * 100 / 3 overflows 32 bits for long media (and reaches 0 for some
    // n), so it is taken in 64 bits and kept at least 1; the product is
    // taken in 128 bits and the state kept non-negative.
    const qint64 m = qMax<qint64>(1, qint64(n) * 100 / 3);
    const unsigned __int128 next = (unsigned __int128)(quint64(drawState % m)) * unsigned(n) + t;
    drawState = qint64(quint64(next) & quint64(std::numeric_limits<qint64>::max()));
    return int(drawState % n);
}

qint64 OvAutoTestRandom::state()
{
    return drawState;
}

void OvAutoTestRandom::reset(qint64 state)
{
    drawState = state;
}

qint64 OvAutoTestRandom::drawCount()
{
    return draws;
}
