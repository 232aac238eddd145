#pragma once
// The Windows rectangle record (left, top, right, bottom), which both the
// player-core interfaces and the framed dialog's margins are written in.
#include <cstdint>

struct RECT
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
