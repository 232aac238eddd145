#pragma once
// The tester's draw: one process-wide 64-bit state stirred by the clock and
// the first value of a C library generator seeded with it, shared by the
// tick and every operation.
#include <QtGlobal>

class OvAutoTestRandom
{
public:
    // An index from 0 to n - 1, or -1 (state untouched) when n is 0 or less.
    static int randomIndex(int n);
    static qint64 state();
    // Sets the state, so that a run can repeat a sequence of draws.
    static void reset(qint64 state = 0);
    // How many draws were made (those of n > 0), for a run to repeat as many.
    static qint64 drawCount();
};
