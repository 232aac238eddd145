#pragma once
// The clock the host may select in place of the network play clock. It cannot
// tell the time: its first read hands the process clock back to the network
// play clock.
#include "engine/IBaseClock.h"

class HardClock final : public IBaseClock {
public:
    int64_t GetTime() override { return -1; }
};
