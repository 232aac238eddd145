#pragma once
// Every named word-art transition drawn flat out at 1920x200 on one core,
// beside a bare QPainter::drawText of the same line on the same picture.
#include "features/wordart/OvRovivizeRoreInfo.h"

#include <functional>

// Prints one row per transition (or only that of `only` when it is 0 or
// more); returns how many missed the goal of 60 pictures per second and a
// quarter of the bare rate.
int benchWordArtTransitions(int only = -1);

// Calls `draw` (with the call's number) for half a second of the calling
// thread's CPU time; the calls per CPU second.
double callsPerCpuSecond(const std::function<void(int call)> &draw);
// Pictures per CPU second of an engine of `info` inside the switch from its
// first line to its second, one picture every 20 ms of the switch.
double switchRate(const RovivizeRore::OvRovivizeRoreInfo &info);
