#pragma once
// The player core's process clock as the program's synchronised clock: the
// main library's player binding registers one of these with
// OvSyncClock::setClockSource once it holds the player object. (The player
// core registers its clock in its own copy of the foundation library; the main
// library has its own copy and learns the clock through this adapter.)
// Header-only: include it where the foundation's clock library is linked.
#include "clock/OvClockSource.h"
#include "interfaces/IVideoPlayerCOM.h"

class OvPlayerClockSource final : public OvClockSource {
public:
    // The player object is not referenced: it outlives every clock reader.
    explicit OvPlayerClockSource(IVideoPlayerCOM* player) : m_player(player) {}

    bool clockTime(qint64* msecsSinceEpoch) override
    {
        int64_t time = -1;
        if (!m_player || m_player->GetClockTime(&time) != S_OK || time < 0)
            return false;
        *msecsSinceEpoch = time;
        return true;
    }

private:
    IVideoPlayerCOM* m_player;
};
