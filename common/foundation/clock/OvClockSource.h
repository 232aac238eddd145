#pragma once
// Where the program's "now" comes from: the player core's process clock (the
// local hard clock or the station-synchronised clock, as the clock settings
// choose). The player binding registers its source with OvSyncClock at
// start-up; until then the computer's own clock is used.
#include <QtGlobal>

class OvClockSource
{
public:
    virtual ~OvClockSource() = default;
    // Milliseconds since 1970-01-01 UTC; false when the clock cannot be read.
    // Called from any thread that reads the clock.
    virtual bool clockTime(qint64 *msecsSinceEpoch) = 0;
};
