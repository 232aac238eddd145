#pragma once
// The screen-wall part of the echo bench: the time per screen of a wall of
// SCREENWALL_BENCH_LARGE screens (default 4,000) against one of
// SCREENWALL_BENCH_SMALL (default 1,000), each made through the output
// manager with the editing area and the echo window following it, then
// cleared; the median of SCREENWALL_BENCH_ROUNDS rounds (default 3). Needs
// the player core installed; prints its table.
void runEchoScreenWall();
