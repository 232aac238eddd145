#pragma once
// Small stateless helpers shared by sources, renders and outputs: clocks,
// precise sleeps, state texts, frame-grid snapping and free ports.
#include <cstdint>
#include <string>

// Microseconds since 1 January 1970 (wall clock).
int64_t unixTimeMicroseconds();
// Sleeps the given milliseconds with millisecond resolution.
void sleepPrecise(int milliseconds);
// "Ready" ... "Closed" for the play states, "Unknown" for any other number.
std::wstring playerStateText(int32_t state);
// Puts current on the frame grid that repeats every second from base; true
// when current lay within the tolerance of a grid point.
bool snapToFrameGrid(int64_t base, int64_t current, int64_t* snapped, float rate);
// A TCP port that was free a moment ago (bound on port 0 and released); -1 on failure.
int32_t findFreeTcpPort();
