#pragma once
// The loop stall probe lives with the performance figures, where the
// program's own host commands reach it too.
#include "perfinfo/OvLoopStallProbe.h"
