#pragma once
// Operating-system id of the calling thread; the engine compares it with the
// render thread's id to decide whether a call may act at once.
#include <cstdint>

uint32_t OvCurrentThreadId();
