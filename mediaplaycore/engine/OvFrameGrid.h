#pragma once
// Snaps a clock value to the nearest point of a frame grid that repeats every
// second from a base time. True when the value lay within the tolerance
// (60 / rate x 3 ms) of a grid point; out (may be null) gets the snapped value.
#include <cstdint>

bool SnapToFrameGrid(int64_t base, int64_t clock, int64_t* out, float rate);
