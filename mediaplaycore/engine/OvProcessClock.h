#pragma once
// The process clock of the player core: the network play clock by default,
// or the hard clock when the host selects it (the first failed read of the
// hard clock hands back to the network clock for good). Both clocks live from
// player start-up to unload; the first player object creates them.
#include "engine/IBaseClock.h"

#include <cstdint>

class PTPClock;

IBaseClock* GetBaseClock(bool network);
// The network play clock, or null before CreateProcessClocks.
PTPClock* GetNetworkClock();
// The selected clock's time; with a non-null jump it also collects a pending
// clock jump of the network clock (left untouched when there is none).
int64_t ReadProcessClock(int64_t* jump);
bool IsProcessClockSynced();
void SetProcessClockSource(int32_t useNetwork);
int32_t GetProcessClockSource();

// Counted: every create is matched by one destroy; the last destroy deletes.
// The process clock is also registered as the program's synchronised clock.
void CreateProcessClocks();
void DestroyProcessClocks();
